#pragma once
// The clock window: the date and time alone, larger, and the way back.
//
//   Form_Load        centre on the screen.
//   Timer1_Timer     date and time lines, as on the main window (time_lines.h).
//   Command1_Click   back to the main window, which loads afresh.

#include "widgets/form.h"
#include "windows/time_lines.h"

class mekuri_jikoku final : public widgets::Form {
public:
    explicit mekuri_jikoku(widgets::Services &services);

    void Command1_Click();
    void Timer1_Timer();

protected:
    void bind(const widgets::Controls &controls) override;
    void Form_Load() override;

private:
    windows::TimeLines timeLines_;
};
