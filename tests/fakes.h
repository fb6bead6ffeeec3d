#pragma once
// Stand-ins for the outside world in window tests: a clock that tells pinned
// times, and a prompter that writes down every message box and beep in order
// instead of showing or sounding them.

#include "app/program.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"
#include "toolkit/prompter.h"

#include <QApplication>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

class RecordingPrompter final : public tk::Prompter {
public:
    // "beep", or "box|text|style|title" (title empty when none was given).
    QStringList events;
    // Runs while a box is "open", to look at the window at that moment.
    std::function<void()> whileOpen;

    void message(QStringView text, int style, QStringView title) override
    {
        events << QStringLiteral("box|%1|%2|%3").arg(text.toString()).arg(style).arg(title.toString());
        if (whileOpen)
            whileOpen();
    }
    void beep() override { events << QStringLiteral("beep"); }
};

// Tells the pinned time; queued readings come first, one per reading, so a
// test can make the two readings of one tick differ.
struct PinnedClock {
    QDateTime now = QDateTime(QDate(2008, 3, 5), QTime(13, 5, 9));
    QList<QDateTime> queued;

    QDateTime read() { return queued.isEmpty() ? now : queued.takeFirst(); }
};

// A program with faked seams, started the way main() starts it.
struct Harness {
    PinnedClock clock;
    RecordingPrompter prompter;
    app::Program program{[this] { return clock.read(); }, prompter};

    Harness() { program.start(); }
};

// Finds a control of a loaded window by its name (and index, for arrays).
template<class T>
T *control(const tk::Form &form, const char *name, int index = -1)
{
    const QString objectName = QString::fromUtf8(name);
    for (T *candidate : form.surface()->findChildren<T *>(objectName)) {
        if (index < 0 || candidate->property("index").toInt() == index)
            return candidate;
    }
    qFatal("no control %s(%d)", name, index);
    return nullptr;
}

// Lets deferred deletions of unloaded windows happen.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every window test starts from the same application set-up as the program.
#define MEKURI_WINDOW_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        tk::installFontSubstitution();                                                                       \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
