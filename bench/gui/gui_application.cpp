#include "bench/gui/gui_application.h"

#include <QApplication>

#include <new>

namespace korimo::bench {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "korimo_gui_bench";
    static char *argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: when static destructors run, Qt's own globals that the application's
    // destructor still needs are already gone.
    alignas(QApplication) static unsigned char storage[sizeof(QApplication)];
    static const bool made = (new (storage) QApplication(argc, argv), true);
    (void)made;
}

} // namespace korimo::bench
