#pragma once
// The weekly fortune of the main window without the window: its working
// values, its three tables, and the two steps of one press of ＧＯ.
//
//   takeNumber(box text)  the favourite number: stored in wsuu when it lies in
//                         0..9; out of range and no number are told apart.
//   draw(second)          step, draw number and colour index (the arithmetic in
//                         draw.h), and the texts of the two result labels.
//
// The window shows what each step returns, in this order: the out-of-range
// message between the two steps, the texts, and the error message last. The
// steps are two because the second of the draw is read after that message has
// been closed.

#include "fortune/tables.h"
#include "runtime/int16.h"
#include "runtime/runtime_error.h"

#include <QString>
#include <optional>

namespace fortune {

enum class Number { InRange, OutOfRange, NotANumber };

// What a press of ＧＯ came to: the draw shown, or the error message, for no
// number or for a draw that raised an error.
enum class Outcome { Drawn, Failed };

// What a draw came to. The label texts are there when the draw got as far as
// setting them; an error ends the draw where it was raised. No draw at all,
// for no number, is the empty result.
struct Result {
    std::optional<QString> secdisp;
    std::optional<QString> secdisp2;
    std::optional<runtime::ErrorKind> error;

    // The personality text is the draw's last step.
    Outcome outcome() const { return secdisp2 && !error ? Outcome::Drawn : Outcome::Failed; }
};

class Fortune {
public:
    // Fills the three tables (setunsei); every load of the window does.
    void setunsei();
    // The list's selection: the blood type and sex of the next draw.
    void select(int listIndex) { wketsu = listIndex; }

    // Reads the favourite-number box. In range, the number is stored in wsuu;
    // out of range, wsuu keeps the previous step and the draw still runs.
    Number takeNumber(QStringView boxText);
    // One draw at the given second of the minute.
    Result draw(int second);

    // The main window's working values and tables; they outlive an unload of
    // the window, and each load fills the tables and selects position 0 again.
    Table unseimsg;
    Table luckycolor;
    Table ketsueki;
    runtime::Int16 wsec;
    runtime::Int16 wsuu;
    runtime::Int16 wketsu;
};

} // namespace fortune
