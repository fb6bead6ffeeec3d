/*
 * Drives the main window: a fortune drawn from a favourite number, the blood type and the current
 * second, a weekday lookup for an entered date, and a clock with a seconds bar. bind takes each
 * control by name and wires its events to the handlers here. Form_Load fills the blood-type list
 * and the tables unseimsg, luckycolor and ketsueki, which dspunsei later indexes. wketsu, wsuu and
 * wsec are shared between handlers: Combo1_Click sets wketsu and stop_Click sets wsuu and wsec
 * before dspunsei reads all three. The lookup and the draw run inside trap, which hands back an
 * error instead of letting it escape.
 */
#include "windows/main/mekuri.h"

#include "clock/display.h"
#include "fortune/draw.h"
#include "fortune/texts.h"
#include "weekday/weekday.h"
#include "windows/main/layout.h"

namespace {

// Copies the UTF-16 units of the view into a new QString, so the result does not depend on the
// storage behind the view.
QString text(std::u16string_view s) { return QStringView(s.data(), qsizetype(s.size())).toString(); }

// The keyAscii value of Enter, a carriage return.
constexpr qint16 enterKey = 13;

} // namespace

mekuri::mekuri(tk::Services &services) : tk::Form(windows::mainWindow, services) {}

void mekuri::bind(const tk::Controls &c)
{
    Combo1 = c.get<tk::ComboBox>("Combo1");
    Command1 = c.get<tk::CommandButton>("Command1");
    Command2 = c.get<tk::CommandButton>("Command2");
    insuu = c.get<tk::TextBox>("insuu");
    inymd = c.get<tk::TextBox>("inymd");
    okﾎﾞﾀﾝ = c.get<tk::CommandButton>("okﾎﾞﾀﾝ");
    noﾎﾞﾀﾝ = c.get<tk::CommandButton>("noﾎﾞﾀﾝ");
    secdisp = c.get<tk::Label>("secdisp");
    secdisp2 = c.get<tk::Label>("secdisp2");
    stop = c.get<tk::Label>("stop");
    outyoubi = c.get<tk::Label>("outyoubi");
    shpscale = c.get<tk::Shape>("shpscale");
    shpwaku = c.get<tk::Shape>("shpwaku");
    // Element 0 of outtime is the option the clock reads as the 12-hour choice.
    clock_ = {c.get<QLabel>("dspdate"), c.get<QLabel>("dsptime"), c.get<tk::OptionButton>("outtime", 0)};

    wire(Command1, &QPushButton::clicked, &mekuri::Command1_Click);
    wire(Command2, &QPushButton::clicked, &mekuri::Command2_Click);
    // The lookup and the draw trap their own errors, so none reaches the report.
    wire(okﾎﾞﾀﾝ, &QPushButton::clicked, &mekuri::okﾎﾞﾀﾝ_Click);
    wire(stop, &tk::Label::clicked, &mekuri::stop_Click);
    wire(noﾎﾞﾀﾝ, &QPushButton::clicked, &mekuri::noﾎﾞﾀﾝ_Click);
    wire(inymd, &QLineEdit::textChanged, &mekuri::inymd_Change);
    wire(inymd, &tk::TextBox::clicked, &mekuri::inymd_Click);
    wire(inymd, &tk::TextBox::keyPress, &mekuri::inymd_KeyPress);
    wire(Combo1, &tk::ComboBox::clicked, &mekuri::Combo1_Click);
    wire(insuu, &tk::TextBox::clicked, &mekuri::insuu_Click);
    wire(insuu, &tk::TextBox::keyPress, &mekuri::insuu_KeyPress);
    wire(c.get<QTimer>("Timer1"), &QTimer::timeout, &mekuri::Timer1_Timer);
    wire(c.get<QTimer>("Timer2"), &QTimer::timeout, &mekuri::Timer2_Timer);
}

void mekuri::Form_Load()
{
    placeInMiddleOfScreen();
    for (std::u16string_view entry : fortune::texts::bloodTypes)
        Combo1->AddItem(entry);
    Combo1->setListIndex(0);
    secdisp->setText(text(fortune::texts::blank));
    secdisp2->setText(text(fortune::texts::personalityNotice));
    // The tables must be filled before any draw, since dspunsei picks its lines from them by
    // position.
    setunsei();
}

void mekuri::setunsei()
{
    fortune::setunsei(unseimsg, luckycolor, ketsueki);
}

void mekuri::Command1_Click()
{
    // Ending unloads this window first, then any other.
    services().end(0);
}

void mekuri::Command2_Click()
{
    services().showClockWindow();
    // The clock window is asked for while this one is still loaded; unloading comes second.
    Unload();
}

void mekuri::okﾎﾞﾀﾝ_Click()
{
    tk::Prompter &prompter = *services().prompter;
    // The range is checked on the raw text first; only text that passes goes on to dateValue and
    // the weekday lookup.
    const auto error = trap([&] {
        if (!weekday::inRange(inymd->text())) {
            prompter.beep();
            prompter.message(weekday::outOfRangeMessage, tk::OkOnly);
            resetEntry();
            return;
        }
        const QDate date = tk::dateValue(inymd->text());
        outyoubi->setText(weekday::answer(tk::weekdayOf(date)));
    });
    // Any error raised by the conversion or the lookup lands here: the message comes before the
    // beep, the reverse of the out-of-range order above.
    if (error) {
        prompter.message(weekday::notADateMessage, tk::Exclamation, weekday::notADateTitle);
        prompter.beep();
        resetEntry();
    }
}

void mekuri::resetEntry()
{
    // After a failed lookup the entry holds two spaces, where Cancel leaves twelve.
    inymd->setText(QStringLiteral("  "));
    inymd->setFocus();
}

void mekuri::noﾎﾞﾀﾝ_Click()
{
    inymd->setText(QString(12, u' '));
    inymd->setFocus();
}

void mekuri::inymd_Change()
{
    inymd->setFocus();
}

void mekuri::inymd_Click()
{
    outyoubi->setText(QStringLiteral(" "));
}

// The text is read before anything else; on Enter one blank is appended to it, and keyAscii is
// left as it came.
void mekuri::inymd_KeyPress(qint16 &keyAscii)
{
    const QString entry = inymd->text();
    if (keyAscii == enterKey)
        inymd->setText(entry + u' ');
}

void mekuri::Combo1_Click()
{
    // The list position is kept as wketsu, which later picks the ketsueki line and takes part in
    // colourIndex.
    wketsu = Combo1->ListIndex();
}

void mekuri::insuu_Click()
{
    secdisp->setText(text(fortune::texts::blank));
    secdisp2->setText(text(fortune::texts::blank));
}

void mekuri::insuu_KeyPress(qint16 &keyAscii)
{
    const QString number = insuu->text();
    if (keyAscii == enterKey)
        insuu->setText(number + u' ');
}

void mekuri::stop_Click()
{
    tk::Prompter &prompter = *services().prompter;
    const auto error = trap([&] {
        // An empty result means out of range; wsuu then keeps the value of the last accepted
        // number.
        if (const std::optional<tk::Int16> number = fortune::favouriteNumber(insuu->text())) {
            wsuu = *number;
        } else {
            // Out of range: say so, then draw anyway with the previous step.
            prompter.message(text(fortune::texts::outOfRange), tk::OkOnly);
            insuu->setText(QStringLiteral(" "));
            insuu->setFocus();
        }
        // The current second, 0 to 59, seeds the draw together with wsuu.
        wsec = services().now().time().second();
        dspunsei();
        // The box is cleared only when the draw ran without an error; on an error it keeps its
        // text and takes the focus.
        insuu->setText(QString());
    });
    if (error) {
        prompter.message(text(fortune::texts::notANumber), tk::OkOnly);
        insuu->setFocus();
    }
}

void mekuri::dspunsei()
{
    // advance must run first: it updates wsec from wsec and wsuu, and both indexes below are taken
    // from that new wsec.
    fortune::advance(wsec, wsuu);
    secdisp->setText(unseimsg.at(fortune::messageIndex(wsec)));
    const tk::Int16 k = fortune::colourIndex(wsec, wketsu);
    // The lucky colour is appended to the fortune line written just above, so secdisp ends as
    // message followed by colour.
    secdisp->setText(secdisp->text() + luckycolor.at(k.value()));
    secdisp2->setText(ketsueki.at(wketsu.value()));
}

void mekuri::Timer1_Timer()
{
    windows::Timer1_Timer(clock_, services().now);
}

void mekuri::Timer2_Timer()
{
    // The bar's width is worked out from the frame shape's width and the current second, so it
    // grows through the minute inside shpwaku.
    const float perSecondTimesSecond = clockdisplay::barWidth(shpwaku->Width(), services().now().time().second());
    shpscale->setWidth(perSecondTimesSecond);
}
