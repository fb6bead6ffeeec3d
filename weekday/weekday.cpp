#include "weekday/weekday.h"

#include "runtime/dates.h"
#include "runtime/runtime_error.h"

#include <array>
#include <string_view>

namespace weekday {
namespace {

std::u16string_view units(QStringView s)
{
    return {s.utf16(), static_cast<size_t>(s.size())};
}

constexpr std::array<QStringView, 7> names = {
    u"日曜日", u"月曜日", u"火曜日", u"水曜日", u"木曜日", u"金曜日", u"土曜日",
};

} // namespace

bool inRange(QStringView entry)
{
    // std::u16string_view compares char16_t values, which is exactly the
    // code-unit order wanted here; QString's comparison is not promised to be.
    return units(entry) >= units(lowerBound) && units(entry) <= units(upperBound);
}

QStringView name(int w)
{
    return names.at(static_cast<size_t>(w - 1));
}

QString answer(int w)
{
    QString line = QStringLiteral(u" お探しの日の曜日は\u3000");
    line += name(w);
    line += u"\u3000です";
    return line;
}

Lookup lookup(QStringView entry)
{
    if (!inRange(entry))
        return {Lookup::OutOfRange, {}};
    QString line;
    if (runtime::trap([&] { line = answer(runtime::weekdayOf(runtime::dateValue(entry))); }))
        return {Lookup::NotADate, {}};
    return {Lookup::Answer, line};
}

} // namespace weekday
