// The baseline the benchmark holds mekuri against: a Qt Widgets program that
// shows one short label and waits. With the argument "timers" it also runs an
// empty 100 ms and an empty 2 s timer, the wakeups mekuri's main window is
// built around, to show what those alone cost on the machine at hand.

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("mekuri"));
    label.show();
    QTimer fast;
    QTimer slow;
    if (argc > 1 && qstrcmp(argv[1], "timers") == 0) {
        fast.start(100);
        slow.start(2000);
    }
    return QApplication::exec();
}
