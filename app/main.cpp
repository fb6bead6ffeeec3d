// mekuri: the weekday of a date, a weekly fortune and a live clock.

#include "app/program.h"
#include "toolkit/fonts.h"
#include "toolkit/prompter.h"

#include <QApplication>

int main(int, char **argv)
{
    // The program takes no command line: not even Qt's own options reach it.
    int argc = 1;
    app::prepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mekuri"));
    QApplication::setApplicationVersion(QStringLiteral(MEKURI_VERSION));
    tk::installFontSubstitution();

    tk::WidgetPrompter prompter;
    app::Program program(tk::systemClock(), prompter);
    program.start();
    if (program.hasEnded())
        return 1;
    return QApplication::exec();
}
