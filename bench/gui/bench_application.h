// The one QApplication of the GUI benchmark binary, made on first use.
#pragma once

#include <QApplication>

#include <new>

namespace korimo::bench {

inline void ensureApplication()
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
