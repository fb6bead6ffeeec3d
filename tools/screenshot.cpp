// Renders the main window offscreen, as at program start but with the clock at
// a fixed moment, and writes it to the PNG file named on the command line.
// Run: QT_QPA_PLATFORM=offscreen build/mekuri_screenshot docs/main-window.png

#include "app/program.h"
#include "app/startup.h"
#include "widgets/prompter.h"
#include "windows/mekuri/mekuri.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// No message box is expected; one would mean the picture shows a failure.
class NoPrompts final : public widgets::Prompter {
public:
    void message(QStringView text, int, QStringView) override
    {
        qFatal("unexpected message: %s", qPrintable(text.toString()));
    }
    void beep() override {}
};

} // namespace

int main(int argc, char **argv)
{
    app::prepareProcess();
    QApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    app::setUpApplication();
    NoPrompts prompter;
    const QDateTime pinned(QDate(2008, 3, 5), QTime(13, 5, 9));
    app::Program program([&] { return pinned; }, prompter);
    program.start();

    mekuri &window = program.mainWindow();
    window.Timer1_Timer();
    window.Timer2_Timer();
    auto *entry = window.surface()->findChild<QLineEdit *>(QStringLiteral("inymd"));
    entry->setText(QStringLiteral("2004/09/18"));
    QTest::mouseClick(window.surface()->findChild<QPushButton *>(QStringLiteral("okﾎﾞﾀﾝ")), Qt::LeftButton);

    const bool saved = window.surface()->grab().save(QString::fromLocal8Bit(argv[1]));
    return saved ? 0 : 1;
}
