/*
 * Runs the clock window: bind makes its time lines and wires the back button and Timer1, each tick
 * rewrites the lines, and the back button unloads before asking for the main window.
 */
#include "windows/jikoku/mekuri_jikoku.h"

#include "windows/jikoku/layout.h"

mekuri_jikoku::mekuri_jikoku(widgets::Services &services) : widgets::Form(windows::clockWindow, services) {}

void mekuri_jikoku::bind(const widgets::Controls &c)
{
    timeLines_ = windows::TimeLines(c);
    wire(c.get<widgets::CommandButton>("Command1"), &QPushButton::clicked, &mekuri_jikoku::Command1_Click);
    wire(c.get<runtime::Timer>("Timer1"), &runtime::Timer::tick, &mekuri_jikoku::Timer1_Timer);
}

void mekuri_jikoku::Form_Load()
{
    placeInMiddleOfScreen();
}

void mekuri_jikoku::Command1_Click()
{
    // The reverse of the main window's Command2_Click, which asks for this window first and
    // unloads after.
    Unload();
    services().showMainWindow();
}

void mekuri_jikoku::Timer1_Timer()
{
    windows::showTime(timeLines_, services().now);
}
