// The yardstick of the start-up comparison: a Qt program that shows one empty main
// window and ends as soon as it has been painted, as `korimo` does under
// KORIMO_QUIT_AFTER_PAINT=1.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    QuitAfterFirstPaint watcher;
    window.installEventFilter(&watcher);
    window.resize(934, 600);
    window.show();
    return app.exec();
}
