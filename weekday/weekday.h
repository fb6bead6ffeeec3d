#pragma once
// The weekday lookup: which entries it accepts and the answer it gives.
//
// An entry is first tested as a plain string against two fixed bounds and only
// then read as a date (runtime::dateValue); the two failures have messages of their
// own, which the window shows. lookup() does all of it and says what happened.

#include <QString>
#include <QStringView>

namespace weekday {

inline constexpr QStringView lowerBound = u"0100/01/01";
inline constexpr QStringView upperBound = u"9999/01/01";

// The entry passes when lowerBound <= entry <= upperBound, compared one UTF-16
// code unit after the other, a proper prefix sorting first; no trimming.
bool inRange(QStringView entry);

// Name of the weekday w, 1 (Sunday) to 7 (Saturday): "日曜日" ... "土曜日".
QStringView name(int w);

// The answer line for weekday w: " お探しの日の曜日は　" + name + "　です".
QString answer(int w);

// What one lookup came to. Only an answer carries a text.
struct Lookup {
    enum Outcome { Answer, OutOfRange, NotADate };
    Outcome outcome;
    QString answer;

    friend bool operator==(const Lookup &, const Lookup &) = default;
};

// The whole lookup of a typed entry: the range test first, then the date. Any
// run-time error while the date is read or named counts as not a date.
Lookup lookup(QStringView entry);

// Messages of the two failures.
inline constexpr QStringView outOfRangeMessage = u"入力間違いです";
inline constexpr QStringView notADateMessage = u"年月日等の不正です。\u3000再入力して下さい";
inline constexpr QStringView notADateTitle = u"ERR 情報";

} // namespace weekday
