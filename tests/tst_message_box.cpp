// The real message box, as the user meets it: it blocks the whole program
// until it is closed, shows its text as written, offers one OK button, the
// icon of its style and the program's title when it has none of its own.
// The window tests use a recording stand-in; this is the one the program shows.

#include "fakes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

class TestMessageBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void boxAsShown_data();
    void boxAsShown();
};

void TestMessageBox::init()
{
    // Any warning fails, except the headless platform's note that it cannot
    // pass a dialog's size hints on to a window manager it does not have.
    QTest::failOnWarning(QRegularExpression(u"^(?!This plugin does not support propagateSizeHints)"_s));
}

void TestMessageBox::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestMessageBox::boxAsShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("icon");
    QTest::newRow("out of range: style 0, no title")
        << u"入力間違いです"_s << 0 << QString() << u"mekuri"_s << int(QMessageBox::NoIcon);
    QTest::newRow("not a date: style 48, its own title")
        << u"年月日等の不正です。\u3000再入力して下さい"_s << 48 << u"ERR 情報"_s << u"ERR 情報"_s
        << int(QMessageBox::Warning);
    QTest::newRow("fortune message: style 0, no title")
        << u"入力間違いです！\u3000数字は１桁です！"_s << 0 << QString() << u"mekuri"_s << int(QMessageBox::NoIcon);
    QTest::newRow("error report: critical")
        << u"オーバーフローしました。"_s << 16 << QString() << u"mekuri"_s << int(QMessageBox::Critical);
    QTest::newRow("markup shows as written")
        << u"<b>太字</b> & <i>x</i>"_s << 0 << QString() << u"mekuri"_s << int(QMessageBox::NoIcon);
}

void TestMessageBox::boxAsShown()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(int, icon);

    // A window of the program behind the box, which the box must block.
    QWidget behind;
    QPushButton reach(u"reach"_s, &behind);
    reach.setGeometry(0, 0, 200, 100);
    int reached = 0;
    QObject::connect(&reach, &QPushButton::clicked, qApp, [&] { ++reached; });
    behind.resize(200, 100);
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));
    behind.activateWindow();
    // A click on the window as the window system delivers it.
    auto clickBehind = [&] { QTest::mouseClick(behind.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50)); };

    struct Seen {
        QString text, title;
        int icon = -1;
        Qt::WindowModality modality = Qt::NonModal;
        bool isActiveModal = false;
        int reachedBehind = -1;
        Qt::TextFormat format = Qt::AutoText;
        QString labelText;
        Qt::TextFormat labelFormat = Qt::AutoText;
        QList<QMessageBox::StandardButton> buttons;
    };
    QList<Seen> seen;

    // Armed before the blocking call: it looks at the box while it is open,
    // then closes it with its OK button as a user would.
    QTimer poller;
    pollForBoxes(poller, [&](QMessageBox *box) {
        Seen s;
        s.text = box->text();
        s.title = box->windowTitle();
        s.icon = int(box->icon());
        s.modality = box->windowModality();
        s.isActiveModal = QApplication::activeModalWidget() == box;
        clickBehind();
        s.reachedBehind = reached;
        s.format = box->textFormat();
        if (auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s)) {
            s.labelText = label->text();
            s.labelFormat = label->textFormat();
        }
        for (QAbstractButton *b : box->buttons())
            s.buttons << box->standardButton(b);
        seen << s;
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->done(0);
    });
    poller.start();
    widgets::WidgetPrompter prompter;
    prompter.message(text, style, title);
    poller.stop();

    // The call returned only after the box had been open and was closed.
    QCOMPARE(seen.size(), 1);
    const Seen &s = seen.first();
    QCOMPARE(s.modality, Qt::ApplicationModal);
    QVERIFY(s.isActiveModal);
    QCOMPARE(s.reachedBehind, 0);
    QCOMPARE(s.text, text);
    QCOMPARE(s.format, Qt::PlainText);
    QCOMPARE(s.labelText, text);
    QCOMPARE(s.labelFormat, Qt::PlainText);
    QCOMPARE(s.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(s.icon, icon);
    QCOMPARE(s.title, shownTitle);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // With the box gone, the same click reaches the window.
    clickBehind();
    QCOMPARE(reached, 1);
}

MEKURI_WINDOW_TEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
