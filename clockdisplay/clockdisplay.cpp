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
    line += weekday::name(runtime::weekdayOf(date));
    line += u')';
    return spaced(line);
}

QString timeLine(QTime time, bool twelveHour)
{
    // Written into place, one character at a time: the line is made every
    // second, and numbers turned into strings, padded and joined cost many
    // times that.
    const int hour = time.hour();
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    QString text(int(2 * spacer.size() + 8 + (twelveHour ? 5 : 0)), u' ');
    QChar *out = text.data() + spacer.size();
    auto put = [&out](int n) {
        *out++ = QChar(u'0' + n / 10);
        *out++ = QChar(u'0' + n % 10);
    };
    put(shownHour);
    *out++ = u':';
    put(time.minute());
    *out++ = u':';
    put(time.second());
    if (twelveHour) {
        for (const QChar c : QStringView(hour < 12 ? u" (AM)" : u" (PM)"))
            *out++ = c;
    }
    return text;
}

float barWidth(float frameWidth, int second)
{
    const float perSecond = runtime::checkedFloat([&] {
        volatile float width = frameWidth;
        return width / 60.0f;
    });
    return perSecond * static_cast<float>(second);
}

} // namespace clockdisplay
