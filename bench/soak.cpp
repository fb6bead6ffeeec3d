// Switches between the main window and the clock window a thousand times on
// the offscreen platform and reports what is alive afterwards: widgets, every
// QObject, timers and the resident size. All of it should stay flat.

#include "app/program.h"
#include "app/startup.h"
#include "widgets/prompter.h"
#include "windows/jikoku/mekuri_jikoku.h"
#include "windows/mekuri/mekuri.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

// Qt calls the hooks in this exported table whenever a QObject is made or
// destroyed; the slots are fixed: 3 for construction, 4 for destruction.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

std::atomic<long> liveObjects{0};
void objectAdded(QObject *)
{
    ++liveObjects;
}
void objectRemoved(QObject *)
{
    --liveObjects;
}

// Message boxes would stop the loop; they are counted instead.
class Recorder final : public widgets::Prompter {
public:
    void message(QStringView, int, QStringView) override { ++messages; }
    void beep() override {}
    int messages = 0;
};

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long liveTimers()
{
    long n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->findChildren<QTimer *>().size();
    return n + qApp->findChildren<QTimer *>().size();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void switchOnce(app::Program &program)
{
    program.mainWindow().Command2_Click();
    settle();
    program.clockWindow().Command1_Click();
    settle();
}

void report(const char *when, int switches)
{
    std::printf("%s switches=%d widgets=%lld qobjects=%ld timers=%ld rss_kib=%ld\n", when, switches,
                static_cast<long long>(QApplication::allWidgets().size()), liveObjects.load(), liveTimers(),
                residentKiB());
}

} // namespace

int main(int argc, char **argv)
{
    qtHookData[3] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[4] = reinterpret_cast<quintptr>(&objectRemoved);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;

    app::prepareProcess();
    QApplication app(argc, argv);
    app::setUpApplication();
    Recorder prompter;
    app::Program program(runtime::systemClock(), prompter);
    program.start();
    settle();

    switchOnce(program);
    report("warm", 1);
    for (int i = 0; i < rounds; ++i)
        switchOnce(program);
    report("after", rounds + 1);

    if (prompter.messages != 0 || program.hasEnded()) {
        std::fprintf(stderr, "soak: the program showed %d message(s)%s\n", prompter.messages,
                     program.hasEnded() ? " and ended" : "");
        return 1;
    }
    return 0;
}
