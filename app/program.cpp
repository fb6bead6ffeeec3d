#include "app/program.h"

#include "toolkit/fonts.h"
#include "windows/clock/mekuri_jikoku.h"
#include "windows/main/mekuri.h"

#include <QApplication>
#include <QStyleHints>

namespace app {

void prepareProcess()
{
    // On X11, Qt flushes a repaint through shared memory and then waits for
    // the server to be done with it: two more wakeups for every second the
    // clock shows, a third more than its timers. Plain requests cost nothing
    // extra for labels this small, and only a few milliseconds on the very
    // first frame.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

int run(char *programName, QObject *watcher)
{
    int argc = 1;
    char *argv[] = {programName, nullptr};
    prepareProcess();
    QApplication application(argc, argv);
    if (watcher)
        application.installEventFilter(watcher);
    QApplication::setApplicationName(QStringLiteral("mekuri"));
    QApplication::setApplicationVersion(QStringLiteral(MEKURI_VERSION));
    tk::installFontSubstitution();

    tk::WidgetPrompter prompter;
    Program program(tk::systemClock(), prompter);
    program.start();
    if (program.hasEnded())
        return 1;
    return QApplication::exec();
}

Program::Program(tk::Clock now, tk::Prompter &prompter)
{
    // On the way back from the clock window no window is loaded for a moment;
    // the program decides itself when it has ended.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A steady text cursor: a blinking one would wake the program twice a
    // second on top of its two clock timers, for nothing the user needs.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    services_.now = std::move(now);
    services_.prompter = &prompter;
    services_.end = [this](int exitCode) { end(exitCode); };
    services_.closedBySystem = [this] {
        if (!main_->isLoaded() && !(clock_ && clock_->isLoaded()))
            end(0);
    };
    main_ = std::make_unique<mekuri>(*this);
}

Program::~Program()
{
    // A window unloaded on the way out is still waiting for the event loop to
    // delete it, and the loop has stopped.
    main_.reset();
    clock_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Program::start()
{
    main_->Show();
}

mekuri_jikoku &Program::clockWindow()
{
    if (!clock_)
        clock_ = std::make_unique<mekuri_jikoku>(*this);
    return *clock_;
}

void Program::end(int exitCode)
{
    ended_ = true;
    main_->Unload();
    if (clock_)
        clock_->Unload();
    QCoreApplication::exit(exitCode);
}

} // namespace app
