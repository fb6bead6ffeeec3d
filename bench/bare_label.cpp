// The baseline the benchmark holds mekuri against: a Qt Widgets program that
// shows one short label and waits. With the argument "seconds" it also runs
// an empty timer that wakes at the start of each second of the wall clock,
// and with "bar" an empty 2 s timer: the fewest wakeups a clock window and a
// main window with its seconds bar can get by with, to show what those alone
// cost on the machine at hand.

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("mekuri"));
    label.show();
    const QStringList arguments = QApplication::arguments();
    QTimer seconds;
    seconds.setTimerType(Qt::PreciseTimer);
    seconds.setSingleShot(true);
    QObject::connect(&seconds, &QTimer::timeout, &app,
                     [&seconds] { seconds.start(int(1000 - QDateTime::currentMSecsSinceEpoch() % 1000)); });
    QTimer bar;
    bar.setTimerType(Qt::PreciseTimer);
    if (arguments.contains(QStringLiteral("seconds")))
        seconds.start(0);
    if (arguments.contains(QStringLiteral("bar")))
        bar.start(2000);
    return QApplication::exec();
}
