// The program as main() runs it: run() makes the application, shows the main
// window and returns when the user closes it. It makes its own application
// object, so this test has none of its own.

#include "app/program.h"
#include "widgets/controls.h"
#include "windows/mekuri/layout.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Sees every event of the application. When the first window is shown it
// notes what the user would see and closes it through the window system.
class Watcher final : public QObject {
public:
    QString title;
    QSize size;
    bool wasVisible = false;
    int windowsShown = 0;
    bool timedOut = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && ++windowsShown == 1) {
            title = widget->windowTitle();
            size = widget->size();
            QMetaObject::invokeMethod(
                widget,
                [widget, this] {
                    wasVisible = widget->isVisible();
                    widget->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

    // Leaves a program that shows no window; called from the watchdog.
    void giveUp()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                timedOut = true;
                QCoreApplication::exit(2);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

class TestRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheMainWindowAndEndsWhenItCloses();
};

void TestRun::showsTheMainWindowAndEndsWhenItCloses()
{
    Watcher watcher;

    // A program that never shows its window would wait for ever: after ten
    // seconds a watchdog asks its event loop to stop.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::seconds(10), [&] { return done; }))
            watcher.giveUp();
    });

    char name[] = "mekuri";
    const int exitCode = app::run(name, &watcher);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();

    QVERIFY2(!watcher.timedOut, "no window was shown");
    QCOMPARE(watcher.windowsShown, 1);
    QVERIFY(watcher.wasVisible);
    // The window shown is the main window as its table makes it
    // (tst_layout_as_designed checks the table against figures of its own).
    QCOMPARE(watcher.title, windows::mainWindow.caption.toString());
    QCOMPARE(watcher.size, QSize(windows::mainWindow.width, windows::mainWindow.height) / widgets::twipsPerPixel);
    QCOMPARE(exitCode, 0);
}

QTEST_APPLESS_MAIN(TestRun)
#include "tst_run.moc"
