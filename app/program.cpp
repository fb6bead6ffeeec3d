#include "app/program.h"

#include "app/startup.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QApplication>

namespace app {

int run(char *programName, QObject *watcher)
{
    int argc = 1;
    char *argv[] = {programName, nullptr};
    prepareProcess();
    QApplication application(argc, argv);
    if (watcher)
        application.installEventFilter(watcher);
    setUpApplication();

    widgets::WidgetPrompter prompter;
    Program program(runtime::systemClock(), prompter);
    program.start();
    if (program.hasEnded())
        return 1;
    return QApplication::exec();
}

Program::Program(runtime::Clock now, widgets::Prompter &prompter)
{
    // On the way back from the clock window no window is loaded for a moment;
    // the program decides itself when it has ended.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    services_.now = std::move(now);
    services_.wallClockSet = &wallClock_;
    services_.prompter = &prompter;
    services_.showClockWindow = [this] { clockWindow().Show(); };
    services_.showMainWindow = [this] { main_->Show(); };
    services_.end = [this](int exitCode) { end(exitCode); };
    services_.closedBySystem = [this] {
        if (!main_->isLoaded() && !(clock_ && clock_->isLoaded()))
            end(0);
    };
    main_ = std::make_unique<mekuri>(services_);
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
        clock_ = std::make_unique<mekuri_jikoku>(services_);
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
