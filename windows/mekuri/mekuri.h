#pragma once
// The main window. What happens where:
//
//   Form_Load           centre on the screen, fill the blood-type list and
//                       select its first entry, blank the fortune labels,
//                       fill the fortune tables (setunsei).
//   okﾎﾞﾀﾝ_Click        the weekday lookup (weekday::lookup); each failure
//                       with its own message, the answer announced to
//                       screen readers.
//   noﾎﾞﾀﾝ_Click, inymd_Change, inymd_Click, inymd_KeyPress
//                       keep the entry box in hand.
//   Combo1_Click, insuu_Click, insuu_KeyPress
//                       blood type, and the favourite-number box.
//   stop_Click          the fortune draw (fortune::Fortune); messages for a
//                       number out of range and for no number; a finished
//                       draw announced to screen readers.
//   Timer1_Timer        date and time lines: 100 ms after the load, then as
//                       each second begins, and at once when the 12/24-hour
//                       choice changes or the clock is set.
//   Timer2_Timer        the seconds bar, every 2 s from the load.
//   Command2_Click      switch to the clock window.
//   Command1_Click      end the program.
//
// The fortune's working values and tables belong to the instance (unsei) and
// outlive an unload; every load fills the tables and selects position 0 again.

#include "fortune/fortune.h"
#include "widgets/form.h"
#include "windows/time_lines.h"

class mekuri final : public widgets::Form {
public:
    explicit mekuri(widgets::Services &services);

    void Command1_Click();
    void Command2_Click();
    void okﾎﾞﾀﾝ_Click();
    void noﾎﾞﾀﾝ_Click();
    void inymd_Change();
    void inymd_Click();
    void inymd_KeyPress(qint16 &keyAscii);
    void Combo1_Click();
    void insuu_Click();
    void insuu_KeyPress(qint16 &keyAscii);
    void stop_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // Window-level values of the fortune: wsec, wsuu, wketsu and the tables.
    fortune::Fortune unsei;

protected:
    void bind(const widgets::Controls &controls) override;
    void Form_Load() override;

private:
    // After a failed lookup: the entry is blanked to two spaces and takes the focus.
    void resetEntry();

    // Controls, valid while the window is loaded.
    widgets::ComboBox *Combo1 = nullptr;
    widgets::CommandButton *Command1 = nullptr;
    widgets::CommandButton *Command2 = nullptr;
    widgets::TextBox *insuu = nullptr;
    widgets::TextBox *inymd = nullptr;
    widgets::CommandButton *okﾎﾞﾀﾝ = nullptr;
    widgets::CommandButton *noﾎﾞﾀﾝ = nullptr;
    widgets::Label *secdisp = nullptr;
    widgets::Label *secdisp2 = nullptr;
    widgets::Label *stop = nullptr;
    widgets::Label *outyoubi = nullptr;
    widgets::Shape *shpscale = nullptr;
    widgets::Shape *shpwaku = nullptr;
    windows::TimeLines timeLines_;
};
