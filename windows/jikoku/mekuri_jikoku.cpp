#include "windows/jikoku/mekuri_jikoku.h"

#include "windows/jikoku/layout.h"

mekuri_jikoku::mekuri_jikoku(tk::Services &services) : tk::Form(windows::clockWindow, services) {}

void mekuri_jikoku::bind(const tk::Controls &c)
{
    timeLines_ = windows::TimeLines(c);
    wire(c.get<tk::CommandButton>("Command1"), &QPushButton::clicked, &mekuri_jikoku::Command1_Click);
    wire(c.get<tk::Timer>("Timer1"), &tk::Timer::tick, &mekuri_jikoku::Timer1_Timer);
}

void mekuri_jikoku::Form_Load()
{
    placeInMiddleOfScreen();
}

void mekuri_jikoku::Command1_Click()
{
    Unload();
    services().showMainWindow();
}

void mekuri_jikoku::Timer1_Timer()
{
    windows::showTime(timeLines_, services().now);
}
