// JPEG Korimo: start-up.
#include "platform/app_info.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(korimo::productName());
    QMainWindow window;
    window.setWindowTitle(korimo::applicationTitle());
    window.resize(800, 600);
    window.show();
    return app.exec();
}
