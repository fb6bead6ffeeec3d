#include "windows/mekuri/mekuri.h"

#include "clockdisplay/clockdisplay.h"
#include "fortune/texts.h"
#include "weekday/weekday.h"
#include "widgets/announce.h"
#include "windows/mekuri/layout.h"

namespace {

// Enter in either text box appends one blank to the text the box held before
// the key; the key itself then reaches the box as usual.
void appendBlankOnEnter(QLineEdit &box, qint16 keyAscii)
{
    constexpr qint16 enterKey = 13;
    const QString before = box.text();
    if (keyAscii == enterKey)
        box.setText(before + u' ');
}

} // namespace

mekuri::mekuri(widgets::Services &services) : widgets::Form(windows::mainWindow, services) {}

void mekuri::bind(const widgets::Controls &c)
{
    Combo1 = c.get<widgets::ComboBox>("Combo1");
    Command1 = c.get<widgets::CommandButton>("Command1");
    Command2 = c.get<widgets::CommandButton>("Command2");
    insuu = c.get<widgets::TextBox>("insuu");
    inymd = c.get<widgets::TextBox>("inymd");
    okﾎﾞﾀﾝ = c.get<widgets::CommandButton>("okﾎﾞﾀﾝ");
    noﾎﾞﾀﾝ = c.get<widgets::CommandButton>("noﾎﾞﾀﾝ");
    secdisp = c.get<widgets::Label>("secdisp");
    secdisp2 = c.get<widgets::Label>("secdisp2");
    stop = c.get<widgets::Label>("stop");
    outyoubi = c.get<widgets::Label>("outyoubi");
    shpscale = c.get<widgets::Shape>("shpscale");
    shpwaku = c.get<widgets::Shape>("shpwaku");
    timeLines_ = windows::TimeLines(c);

    wire(Command1, &QPushButton::clicked, &mekuri::Command1_Click);
    wire(Command2, &QPushButton::clicked, &mekuri::Command2_Click);
    // The lookup and the draw trap their own errors, so none reaches the report.
    wire(okﾎﾞﾀﾝ, &QPushButton::clicked, &mekuri::okﾎﾞﾀﾝ_Click);
    wire(stop, &widgets::Label::clicked, &mekuri::stop_Click);
    wire(noﾎﾞﾀﾝ, &QPushButton::clicked, &mekuri::noﾎﾞﾀﾝ_Click);
    wire(inymd, &QLineEdit::textChanged, &mekuri::inymd_Change);
    wire(inymd, &widgets::TextBox::clicked, &mekuri::inymd_Click);
    wire(inymd, &widgets::TextBox::keyPress, &mekuri::inymd_KeyPress);
    wire(Combo1, &widgets::ComboBox::clicked, &mekuri::Combo1_Click);
    wire(insuu, &widgets::TextBox::clicked, &mekuri::insuu_Click);
    wire(insuu, &widgets::TextBox::keyPress, &mekuri::insuu_KeyPress);
    wire(c.get<runtime::Timer>("Timer1"), &runtime::Timer::tick, &mekuri::Timer1_Timer);
    wire(c.get<runtime::Timer>("Timer2"), &runtime::Timer::tick, &mekuri::Timer2_Timer);
}

void mekuri::Form_Load()
{
    placeInMiddleOfScreen();
    for (QStringView entry : fortune::texts::bloodTypes)
        Combo1->AddItem(entry);
    Combo1->setListIndex(0);
    secdisp->setCaption(fortune::texts::blank.toString());
    secdisp2->setCaption(fortune::texts::personalityNotice.toString());
    unsei.setunsei();
}

void mekuri::Command1_Click()
{
    // Ending unloads this window first, then any other.
    services().end(0);
}

void mekuri::Command2_Click()
{
    services().showClockWindow();
    Unload();
}

void mekuri::okﾎﾞﾀﾝ_Click()
{
    widgets::Prompter &prompter = *services().prompter;
    const weekday::Lookup result = weekday::lookup(inymd->text());
    switch (result.outcome) {
    case weekday::Lookup::Answer:
        outyoubi->setCaption(result.answer);
        widgets::announce({outyoubi});
        return;
    case weekday::Lookup::OutOfRange:
        prompter.beep();
        prompter.message(weekday::outOfRangeMessage, widgets::OkOnly);
        break;
    case weekday::Lookup::NotADate:
        // Here the message comes before the beep.
        prompter.message(weekday::notADateMessage, widgets::Exclamation, weekday::notADateTitle);
        prompter.beep();
        break;
    }
    resetEntry();
}

void mekuri::resetEntry()
{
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
    outyoubi->setCaption(QStringLiteral(" "));
}

void mekuri::inymd_KeyPress(qint16 &keyAscii)
{
    appendBlankOnEnter(*inymd, keyAscii);
}

void mekuri::Combo1_Click()
{
    unsei.select(Combo1->ListIndex());
}

void mekuri::insuu_Click()
{
    secdisp->setCaption(fortune::texts::blank.toString());
    secdisp2->setCaption(fortune::texts::blank.toString());
}

void mekuri::insuu_KeyPress(qint16 &keyAscii)
{
    appendBlankOnEnter(*insuu, keyAscii);
}

void mekuri::stop_Click()
{
    widgets::Prompter &prompter = *services().prompter;
    const fortune::Number number = unsei.takeNumber(insuu->text());
    if (number == fortune::Number::OutOfRange) {
        // Say so, then draw anyway with the previous step.
        prompter.message(fortune::texts::outOfRange, widgets::OkOnly);
        insuu->setText(QStringLiteral(" "));
        insuu->setFocus();
    }
    // No number, no draw; the second of a draw is read once that message
    // has been closed.
    fortune::Result result;
    if (number != fortune::Number::NotANumber)
        result = unsei.draw(services().now().time().second());
    // What a draw set stays, also when it went no further.
    if (result.secdisp)
        secdisp->setCaption(*result.secdisp);
    if (result.secdisp2)
        secdisp2->setCaption(*result.secdisp2);
    switch (result.outcome()) {
    case fortune::Outcome::Drawn:
        insuu->setText(QString());
        widgets::announce({secdisp, secdisp2});
        break;
    case fortune::Outcome::Failed:
        // No number, or a draw that failed: the box keeps its text.
        prompter.message(fortune::texts::notANumber, widgets::OkOnly);
        insuu->setFocus();
        break;
    }
}

void mekuri::Timer1_Timer()
{
    windows::showTime(timeLines_, services().now);
}

void mekuri::Timer2_Timer()
{
    const float perSecondTimesSecond = clockdisplay::barWidth(shpwaku->Width(), services().now().time().second());
    shpscale->setWidth(perSecondTimesSecond);
}
