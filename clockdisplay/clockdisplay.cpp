#include "clockdisplay/clockdisplay.h"

#include "runtime/floating.h"
#include "weekday/weekday.h"
#include "runtime/dates.h"

namespace clockdisplay {
namespace {

constexpr QStringView spacer = u"  ";

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString spaced(const QString &line)
{
    QString text;
    text.reserve(line.size() + 2 * spacer.size());
    text += spacer;
    text += line;
    text += spacer;
    return text;
}

} // namespace

QString dateLine(QDate date)
{
    // Built by hand rather than with QLocale: the year is always four digits
    // and the weekday name must not depend on the user's locale settings.
    QString line = QString::number(date.year()).rightJustified(4, u'0');
    line += u'年';
    line += twoDigits(date.month());
    line += u'月';
    line += twoDigits(date.day());
    line += u"日(";
    line += weekday::name(tk::weekdayOf(date));
    line += u')';
    return spaced(line);
}

QString timeLine(QTime time, bool twelveHour)
{
    const int hour = time.hour();
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    QString line = twoDigits(shownHour);
    line += u':';
    line += twoDigits(time.minute());
    line += u':';
    line += twoDigits(time.second());
    if (twelveHour)
        line += hour < 12 ? u" (AM)" : u" (PM)";
    return spaced(line);
}

float barWidth(float frameWidth, int second)
{
    const float perSecond = tk::checkedFloat([&] {
        volatile float width = frameWidth;
        return width / 60.0f;
    });
    return perSecond * static_cast<float>(second);
}

} // namespace clockdisplay
