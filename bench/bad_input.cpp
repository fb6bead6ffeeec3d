// How long a user waits for the message after clicking ＯＫ or ＧＯ with a
// bad entry in the box: from the mouse press to the moment the message box
// is asked for, with each entry already in the box and drawn. Prints one line
// per entry and the slowest, in milliseconds.

#include "app/program.h"
#include "app/startup.h"
#include "widgets/prompter.h"
#include "windows/mekuri/mekuri.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

class Stopwatch final : public widgets::Prompter {
public:
    QElapsedTimer clock;
    qint64 shownAfterNs = -1;
    void message(QStringView, int, QStringView) override
    {
        if (shownAfterNs < 0)
            shownAfterNs = clock.nsecsElapsed();
    }
    void beep() override {}
};

} // namespace

int main(int argc, char **argv)
{
    app::prepareProcess();
    QApplication app(argc, argv);
    app::setUpApplication();
    Stopwatch prompter;
    app::Program program(runtime::systemClock(), prompter);
    program.start();
    mekuri &window = program.mainWindow();
    QWidget *surface = window.surface();
    if (!QTest::qWaitForWindowExposed(surface))
        return 1;

    const struct {
        const char *label;
        const char *box;
        const char *button;
        QString text;
    } cases[] = {
        {"date box, empty", "inymd", "okﾎﾞﾀﾝ", QString()},
        {"date box, 1 MB pasted", "inymd", "okﾎﾞﾀﾝ", QString(1 << 20, u'7')},
        {"date box, control characters", "inymd", "okﾎﾞﾀﾝ", QStringLiteral("2004/09/18\x01\x02\x1b")},
        {"date box, full-width digits", "inymd", "okﾎﾞﾀﾝ", QStringLiteral(u"２００４/０９/１８")},
        {"date box, lone surrogate", "inymd", "okﾎﾞﾀﾝ", QString(QChar(0xD800))},
        {"date box, 10000/01/01", "inymd", "okﾎﾞﾀﾝ", QStringLiteral("10000/01/01")},
        {"date box, 2004/02/30", "inymd", "okﾎﾞﾀﾝ", QStringLiteral("2004/02/30")},
        {"number box, 1 MB", "insuu", "stop", QString(1 << 20, u'z')},
        {"number box, out of range", "insuu", "stop", QStringLiteral("12")},
    };
    double slowest = 0;
    for (const auto &c : cases) {
        auto *box = surface->findChild<QLineEdit *>(QString::fromUtf8(c.box));
        auto *button = surface->findChild<QWidget *>(QString::fromUtf8(c.button));
        box->setFocus();
        box->setText(c.text);
        QTest::qWait(200); // the entry as the user sees it, drawn
        prompter.shownAfterNs = -1;
        prompter.clock.start();
        QTest::mouseClick(button, Qt::LeftButton);
        const double ms = prompter.shownAfterNs / 1e6;
        slowest = std::max(slowest, ms);
        std::printf("%-32s %7.2f ms\n", c.label, ms);
    }
    std::printf("slowest %.2f\n", slowest);
    return 0;
}
