// The weekday lookup without a window: the string range test, reading a typed
// date, the weekday count and the answer line.

#include "runtime/dates.h"
#include "runtime/runtime_error.h"
#include "weekday/weekday.h"
#include "raised.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Tests the weekday lookup's pieces on their own, with no window and no clock: each slot pair
// below feeds one table of entries through one function and compares with the expected result.
class TestWeekday : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rangeTest_data();
    void rangeTest();
    void dateValueAccepts_data();
    void dateValueAccepts();
    void dateValueRejects_data();
    void dateValueRejects();
    void knownWeekdays_data();
    void knownWeekdays();
    void lookup_data();
    void lookup();
    void answerLine();
};

// The rows expect `inRange` to compare the entry as a string, code unit by code unit, against
// "0100/01/01" and "9999/01/01" with both bounds included, not to read it as a date.
void TestWeekday::rangeTest_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("passes");
    QTest::newRow("lower bound") << u"0100/01/01"_s << true;
    QTest::newRow("upper bound") << u"9999/01/01"_s << true;
    QTest::newRow("ordinary date") << u"2004/09/18"_s << true;
    QTest::newRow("short month and day") << u"2004/9/18"_s << true;
    // "1abc" passes because its first unit '1' already sorts above the lower bound's '0' and below
    // the upper bound's '9', so nothing after it matters.
    QTest::newRow("1 to 8 pass whatever follows") << u"1abc"_s << true;
    // "10000/01/01" passes the string test even though it is no date; the lookup rows later show
    // `dateValue` rejecting it.
    QTest::newRow("five-digit year") << u"10000/01/01"_s << true;
    QTest::newRow("9000/12/31") << u"9000/12/31"_s << true;
    QTest::newRow("0999/12/31") << u"0999/12/31"_s << true;
    // Equal to the upper bound up to "9999/", then '1' is above '0', so it sorts past
    // "9999/01/01".
    QTest::newRow("9999/12/31") << u"9999/12/31"_s << false;
    QTest::newRow("9999/01/02") << u"9999/01/02"_s << false;
    QTest::newRow("9999/1/1") << u"9999/1/1"_s << false;
    // A longer string that has the upper bound as its prefix sorts after it, so one trailing blank
    // fails here even though `dateValue` accepts trailing blanks.
    QTest::newRow("upper bound and a blank") << u"9999/01/01 "_s << false;
    QTest::newRow("0099/12/31") << u"0099/12/31"_s << false;
    QTest::newRow("01") << u"01"_s << false;
    // A proper prefix of the lower bound sorts before it, so it fails just as "01" does.
    QTest::newRow("proper prefix of the lower bound") << u"0100/01/0"_s << false;
    QTest::newRow("leading blank") << u" 2004/09/18"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("letters") << u"abc"_s << false;
    // Full-width digits sort above '9' and fail. '/' (0x2F) and the blank sort below '0', which is
    // why "slash first", "leading blank" and "twelve blanks" fail too.
    QTest::newRow("full-width digits") << u"２００４/０９/１８"_s << false;
    QTest::newRow("slash first") << u"/2004"_s << false;
    QTest::newRow("twelve blanks") << QString(12, u' ') << false;
    // A surrogate (0xD800..0xDFFF) sorts above "9" by code unit, although the
    // code point it stands for may not.
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << false;
    // The first unit '5' already falls between the bounds, so the surrogate after it is never
    // compared.
    QTest::newRow("digit then surrogate") << u"5"_s + QChar(0xD800) << true;
}

void TestWeekday::rangeTest()
{
    QFETCH(QString, entry);
    QFETCH(bool, passes);
    QCOMPARE(weekday::inRange(entry), passes);
}

// `dateValue` accepts a year of three or four digits from 100 up, month and day with or without a
// leading zero, '/' or '-' used throughout, and trailing ASCII blanks.
void TestWeekday::dateValueAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("slashes") << u"2004/09/18"_s << QDate(2004, 9, 18);
    QTest::newRow("one-digit month and day") << u"2004/9/8"_s << QDate(2004, 9, 8);
    QTest::newRow("dashes") << u"2004-09-18"_s << QDate(2004, 9, 18);
    QTest::newRow("three-digit year") << u"100/1/1"_s << QDate(100, 1, 1);
    QTest::newRow("zero-padded year") << u"0100/01/01"_s << QDate(100, 1, 1);
    QTest::newRow("blanks after") << u"2004/09/18  "_s << QDate(2004, 9, 18);
    QTest::newRow("leap day 2000") << u"2000/02/29"_s << QDate(2000, 2, 29);
    QTest::newRow("leap day 2004") << u"2004/02/29"_s << QDate(2004, 2, 29);
    QTest::newRow("last day") << u"9999/12/31"_s << QDate(9999, 12, 31);
}

void TestWeekday::dateValueAccepts()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(runtime::dateValue(text), date);
}

// Each row must raise `InvalidDate`. Only ASCII blanks may trail, so a tab or an ideographic space
// fails, and mixing separators fails.
void TestWeekday::dateValueRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("five-digit year") << u"10000/01/01"_s;
    QTest::newRow("two-digit year") << u"04/09/18"_s;
    QTest::newRow("year 99 in four digits") << u"0099/12/31"_s;
    QTest::newRow("1900 is no leap year") << u"1900/02/29"_s;
    QTest::newRow("30 February") << u"2004/02/30"_s;
    QTest::newRow("month 13") << u"2004/13/01"_s;
    QTest::newRow("day 0") << u"2004/01/00"_s;
    QTest::newRow("three-digit day") << u"2004/01/001"_s;
    QTest::newRow("mixed separators") << u"2004/09-18"_s;
    QTest::newRow("missing day") << u"2004/09"_s;
    QTest::newRow("trailing garbage") << u"2004/09/18x"_s;
    QTest::newRow("trailing ideographic space") << u"2004/09/18\u3000"_s;
    QTest::newRow("control character") << u"2004/09/18\t"_s;
    QTest::newRow("full-width digits") << u"２００４/０９/１８"_s;
    QTest::newRow("lone surrogate") << u"2004/09/1"_s + QChar(0xD800);
    // A megabyte-long run of digits must still end in the same error.
    QTest::newRow("one megabyte of digits") << QString(1 << 20, u'1');
}

void TestWeekday::dateValueRejects()
{
    QFETCH(QString, text);
    QCOMPARE(raised([&] { runtime::dateValue(text); }), std::optional(runtime::ErrorKind::InvalidDate));
}

// By the row names, the count runs from 1 for Sunday to 7 for Saturday. For example, 2008/03/05 is
// a Wednesday, so it gives 4.
void TestWeekday::knownWeekdays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekday");
    QTest::newRow("2004/09/18 Saturday") << QDate(2004, 9, 18) << 7;
    QTest::newRow("0100/01/01 Friday") << QDate(100, 1, 1) << 6;
    QTest::newRow("9999/01/01 Friday") << QDate(9999, 1, 1) << 6;
    QTest::newRow("1970/01/01 Thursday") << QDate(1970, 1, 1) << 5;
    QTest::newRow("2008/03/05 Wednesday") << QDate(2008, 3, 5) << 4;
    QTest::newRow("2026/12/13 Sunday") << QDate(2026, 12, 13) << 1;
    // 1582/10/04 is counted on the Gregorian calendar carried back before its adoption, so it
    // gives Monday (2).
    QTest::newRow("1582/10/04 Monday, proleptic") << QDate(1582, 10, 4) << 2;
}

void TestWeekday::knownWeekdays()
{
    QFETCH(QDate, date);
    QFETCH(int, weekday);
    QCOMPARE(runtime::weekdayOf(date), weekday);
}

// The rows show the order of the checks: the string range test first (`OutOfRange`), then reading
// the date (`NotADate`), and only then the answer.
void TestWeekday::lookup_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<weekday::Lookup::Outcome>("outcome");
    QTest::addColumn<QString>("day"); // the weekday named in the answer
    const auto answer = weekday::Lookup::Answer;
    const auto outOfRange = weekday::Lookup::OutOfRange;
    const auto notADate = weekday::Lookup::NotADate;

    QTest::newRow("2004/09/18") << u"2004/09/18"_s << answer << u"土曜日"_s;
    QTest::newRow("2004/9/18") << u"2004/9/18"_s << answer << u"土曜日"_s;
    QTest::newRow("after Enter") << u"2004/09/18 "_s << answer << u"土曜日"_s;
    QTest::newRow("lower bound") << u"0100/01/01"_s << answer << u"金曜日"_s;
    QTest::newRow("upper bound") << u"9999/01/01"_s << answer << u"金曜日"_s;
    QTest::newRow("leap day 2000") << u"2000/02/29"_s << answer << u"火曜日"_s;
    // This passes the range test because its first ten units already lie between the bounds, and
    // `dateValue` drops the trailing blanks.
    QTest::newRow("a valid date and a megabyte of blanks")
        << u"2004/09/18"_s + QString(1 << 20, u' ') << answer << u"土曜日"_s;
    QTest::newRow("9999/12/31") << u"9999/12/31"_s << outOfRange << QString();
    QTest::newRow("upper bound and a blank") << u"9999/01/01 "_s << outOfRange << QString();
    QTest::newRow("leading blank") << u" 2004/09/18"_s << outOfRange << QString();
    QTest::newRow("abc") << u"abc"_s << outOfRange << QString();
    QTest::newRow("empty") << QString() << outOfRange << QString();
    QTest::newRow("full-width digits") << u"２００４/０９/１８"_s << outOfRange << QString();
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << outOfRange << QString();
    // These entries pass the string test but are not valid dates, so the outcome is `NotADate`
    // rather than `OutOfRange`.
    QTest::newRow("10000/01/01") << u"10000/01/01"_s << notADate << QString();
    QTest::newRow("1900/02/29") << u"1900/02/29"_s << notADate << QString();
    QTest::newRow("2004/02/30") << u"2004/02/30"_s << notADate << QString();
    QTest::newRow("control characters") << u"2004/09/18\t\r\n"_s << notADate << QString();
    QTest::newRow("one megabyte pasted") << QString(1 << 20, u'7') << notADate << QString();
}

void TestWeekday::lookup()
{
    QFETCH(QString, entry);
    QFETCH(weekday::Lookup::Outcome, outcome);
    QFETCH(QString, day);
    const weekday::Lookup result = weekday::lookup(entry);
    QCOMPARE(result.outcome, outcome);
    // A failed lookup leaves `answer` empty. On success the weekday name is set between the fixed
    // prefix and suffix.
    const QString expected = day.isEmpty() ? QString() : u" お探しの日の曜日は\u3000"_s + day + u"\u3000です"_s;
    QCOMPARE(result.answer, expected);
}

void TestWeekday::answerLine()
{
    const QString line = weekday::answer(7);
    QCOMPARE(line, u" お探しの日の曜日は\u3000土曜日\u3000です"_s);
    // The prefix is one blank, nine characters and one ideographic space, which is 11 units. So
    // the three-character weekday name starts at index 11, and `answer(1)` must name Sunday there.
    QCOMPARE(weekday::answer(1).mid(11, 3), u"日曜日"_s);
}

QTEST_APPLESS_MAIN(TestWeekday)
#include "tst_weekday.moc"
