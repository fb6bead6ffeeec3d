#pragma once
// The program from start to end. It owns the one instance of each window, the
// main window from the start and the clock window from the first switch on,
// and ends the event loop when no window is left.

#include "widgets/form.h"

#include <memory>

class QObject;

class mekuri;
class mekuri_jikoku;

namespace app {

// The whole program: the application object, the main window and the event
// loop, until the program ends; returns the exit code. The program takes no
// command line, so only its name is passed. A watcher, when given, filters
// every event of the application (the benchmark uses one to see the first
// frame).
int run(char *programName, QObject *watcher = nullptr);

class Program {
public:
    Program(runtime::Clock now, widgets::Prompter &prompter);
    ~Program();

    // Loads and shows the main window.
    void start();
    // Unloads every window and leaves the event loop at once.
    void end(int exitCode);
    bool hasEnded() const { return ended_; }

    mekuri &mainWindow() { return *main_; }
    // Created the first time it is asked for.
    mekuri_jikoku &clockWindow();

    widgets::Services &services() { return services_; }

private:
    runtime::WallClockWatch wallClock_;
    widgets::Services services_;
    std::unique_ptr<mekuri> main_;
    std::unique_ptr<mekuri_jikoku> clock_;
    bool ended_ = false;
};

} // namespace app
