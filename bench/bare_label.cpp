// The baseline the benchmark holds mekuri against: a Qt Widgets program that
// shows one short label and waits.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("mekuri"));
    label.show();
    return QApplication::exec();
}
