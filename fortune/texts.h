#pragma once

// The built-in texts of the weekly fortune. Blanks, both U+0020 and the
// ideographic space U+3000, are significant: they decide where the labels
// wrap and are kept exactly.

#include <array>
#include <QStringView>

namespace fortune::texts {

// Fortune messages, entries 0..60 of the message table; each begins with one U+0020.
extern const std::array<QStringView, 61> messages;

// Lucky-colour lines, entries 0..19 (entries 20..60 of that table stay empty).
extern const std::array<QStringView, 20> luckyColours;

// Blood-type personality texts, entries 0..7: A♂, B♂, AB♂, O♂, A♀, B♀, AB♀, O♀.
extern const std::array<QStringView, 8> personalities;

// The eight entries of the blood-type list, in list order ("Ａ型　　男" ...).
extern const std::array<QStringView, 8> bloodTypes;

// 45 U+3000 then one U+0020 (46 code units): blanks the two fortune labels.
extern const QStringView blank;

// Initial text of the personality label: 64 U+3000 then the notice (108 code units).
extern const QStringView personalityNotice;

// Shown when the favourite number is out of range.
extern const QStringView outOfRange;

// Shown when the favourite number box holds no number.
extern const QStringView notANumber;

} // namespace fortune::texts
