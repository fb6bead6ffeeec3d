// The numeric rules every handler relies on: checked 16-bit arithmetic, the
// strict and the lenient number reading, half-even rounding and the checked
// window placement. Every case runs twice, in the C locale and in a German one
// whose decimal mark is a comma, because the readings must not follow the
// user's LC_NUMERIC.

#include "runtime/numeric.h"
#include "runtime/placement.h"

#include "raised.h"

#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>

using runtime::ErrorKind;
using runtime::Int16;
using namespace Qt::StringLiterals;

// Registering the error kind as a metatype lets it serve as a data column in strictRejects_data
// and be fetched with QFETCH.
Q_DECLARE_METATYPE(runtime::ErrorKind)

class TestNumeric : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanupTestCase();
    void int16Arithmetic_data();
    void int16Arithmetic();
    void int16StoreIsChecked();
    void strictReading_data();
    void strictReading();
    void strictRejects_data();
    void strictRejects();
    void lenientReading_data();
    void lenientReading();
    void halfEven_data();
    void halfEven();
    void placement_data();
    void placement();
    void placementStatus();
};

// Global data: every test function runs once for each row here, first in the C locale and then in
// the German one, so each case below is checked in both.
void TestNumeric::initTestCase_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    // scripts/deps.sh test generates this locale; a machine without it fails
    // here rather than quietly testing the C locale twice.
    QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8");
}

// This runs before every test function row. It switches the whole process to the current global
// row's locale. If setlocale returns null, the locale is missing and the message names it.
void TestNumeric::init()
{
    QFETCH_GLOBAL(QByteArray, locale);
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()),
             "locale " + locale + " is not installed (scripts/deps.sh test generates it)");
    // Proof that the locale is the one meant: its decimal mark is a comma.
    if (locale != "C")
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
}

// Putting the C locale back means nothing that runs after the tests in this process inherits the
// comma decimal mark.
void TestNumeric::cleanupTestCase()
{
    std::setlocale(LC_ALL, "C");
}

void TestNumeric::int16Arithmetic_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<char>("op");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("result"); // meaningless when overflow is set
    QTest::addColumn<bool>("overflow");
    // The rows sit on the edges of the range -32768..32767. For example, 32766 + 1 gives 32767 and
    // still fits, while 32767 + 1 would be 32768 and must raise.
    QTest::newRow("sum at the top") << 32766 << '+' << 1 << 32767 << false;
    QTest::newRow("sum past the top") << 32767 << '+' << 1 << 0 << true;
    QTest::newRow("difference at the bottom") << -32767 << '-' << 1 << -32768 << false;
    QTest::newRow("difference past the bottom") << -32768 << '-' << 1 << 0 << true;
    QTest::newRow("product in range") << 16383 << '*' << 2 << 32766 << false;
    QTest::newRow("product past the top") << 16386 << '*' << 2 << 0 << true;
    QTest::newRow("negative product past the bottom") << -16385 << '*' << 2 << 0 << true;
    // -32768 times -1 would be 32768, one past the top. Negation is not symmetric at the bottom of
    // the range.
    QTest::newRow("negating the bottom") << -32768 << '*' << -1 << 0 << true;
}

void TestNumeric::int16Arithmetic()
{
    QFETCH(int, a);
    QFETCH(char, op);
    QFETCH(int, b);
    QFETCH(int, result);
    QFETCH(bool, overflow);
    // Starting from a marker value lets the overflow rows prove that no assignment happened. The
    // error leaves the expression before the result reaches out.
    Int16 out = 12345;
    // raised runs the lambda and yields the error kind it raised, which is compared with nullopt
    // when none is expected.
    const auto error = raised([&] {
        out = op == '+' ? Int16(a) + Int16(b) : op == '-' ? Int16(a) - Int16(b) : Int16(a) * Int16(b);
    });
    if (overflow) {
        QCOMPARE(error, std::optional(ErrorKind::Overflow));
        QCOMPARE(out.value(), 12345); // nothing was stored
    } else {
        QCOMPARE(error, std::nullopt);
        QCOMPARE(out.value(), result);
    }
}

// Building an Int16 from an out-of-range int is checked too, not only arithmetic on it. The bottom
// value -32768 itself is accepted.
void TestNumeric::int16StoreIsChecked()
{
    QCOMPARE(raised([] {
                 Int16 x = 32768;
                 Q_UNUSED(x);
             }),
             std::optional(ErrorKind::Overflow));
    QCOMPARE(raised([] {
                 Int16 x = -32769;
                 Q_UNUSED(x);
             }),
             std::optional(ErrorKind::Overflow));
    QCOMPARE(Int16(-32768).value(), -32768);
}

void TestNumeric::strictReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("digit") << u"7"_s << 7.0;
    // Leading and trailing blanks are trimmed, and the ideographic space U+3000 counts as a blank.
    QTest::newRow("blanks around") << u"  3 \u3000"_s << 3.0;
    QTest::newRow("digit and appended blank") << u"5 "_s << 5.0;
    QTest::newRow("fraction") << u"2.5"_s << 2.5;
    QTest::newRow("negative fraction") << u"-0.5"_s << -0.5;
    QTest::newRow("leading point") << u".5"_s << 0.5;
    QTest::newRow("trailing point") << u"8."_s << 8.0;
    QTest::newRow("negative") << u"-1"_s << -1.0;
    QTest::newRow("plus sign") << u"+9"_s << 9.0;
    QTest::newRow("exponent") << u"1e1"_s << 10.0;
    QTest::newRow("fraction and exponent") << u"2.5E-1"_s << 0.25;
    // A value too small for a double reads as zero without an error, unlike a value too large,
    // which strictRejects expects to overflow.
    QTest::newRow("too small for a double reads as 0") << u"1e-999"_s << 0.0;
    QTest::newRow("too small by its leading zeros") << u"0."_s + QString(400, u'0') + u"1e350"_s << 0.0;
    // 1e-330, just below the smallest double, written with 330 digits after
    // the point: digits behind the point do not make a number larger.
    QTest::newRow("too small with a long fraction") << u"1."_s + QString(330, u'0') + u"e-330"_s << 0.0;
    // Twelve digits lie far outside 16 and 32 bits, yet the reading is an exact double.
    QTest::newRow("long number") << u"123456789012"_s << 123456789012.0;
}

void TestNumeric::strictReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Every text here goes through both readers, so the strict result also pins down the lenient
    // one.
    QCOMPARE(runtime::toDouble(text), value);
    // For any text the strict reading takes, the lenient one agrees.
    QCOMPARE(runtime::leadingNumber(text), value);
}

void TestNumeric::strictRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<runtime::ErrorKind>("kind");
    QTest::newRow("empty") << QString() << ErrorKind::TypeMismatch;
    QTest::newRow("blanks only") << u"  \u3000"_s << ErrorKind::TypeMismatch;
    QTest::newRow("letter") << u"a"_s << ErrorKind::TypeMismatch;
    // Only ASCII digits count, so a full-width digit is not a number.
    QTest::newRow("full-width digit") << u"５"_s << ErrorKind::TypeMismatch;
    QTest::newRow("sign alone") << u"-"_s << ErrorKind::TypeMismatch;
    QTest::newRow("point alone") << u"."_s << ErrorKind::TypeMismatch;
    QTest::newRow("trailing garbage") << u"3x"_s << ErrorKind::TypeMismatch;
    QTest::newRow("two numbers") << u"1 2"_s << ErrorKind::TypeMismatch;
    QTest::newRow("dangling exponent") << u"2e"_s << ErrorKind::TypeMismatch;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << ErrorKind::TypeMismatch;
    // The comma is rejected in both locales, because the decimal mark is always the point.
    QTest::newRow("comma as decimal mark") << u"2,5"_s << ErrorKind::TypeMismatch;
    QTest::newRow("too large for a double") << u"1e999"_s << ErrorKind::Overflow;
    // The exponent alone does not fit a 64-bit integer. The magnitude overflows whatever the sign
    // of the mantissa.
    QTest::newRow("too large by a long exponent") << u"-0.001e99999999999999999999"_s << ErrorKind::Overflow;
    // One followed by 400 zeros, times 1e-5, is 1e395, still past the largest double.
    QTest::newRow("too large by its digits") << u"1"_s + QString(400, u'0') + u"e-5"_s << ErrorKind::Overflow;
}

void TestNumeric::strictRejects()
{
    QFETCH(QString, text);
    QFETCH(runtime::ErrorKind, kind);
    QCOMPARE(raised([&] { runtime::toDouble(text); }), std::optional(kind));
}

// The lenient reading takes the longest number at the start of the text and ignores the rest. With
// no number at the start, the result is 0. For example, "1,5" stops at the comma and gives 1 even
// in the German locale.
void TestNumeric::lenientReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("letter first") << u"x5"_s << 0.0;
    QTest::newRow("number then garbage") << u" 42abc"_s << 42.0;
    QTest::newRow("dangling exponent ignored") << u"2e"_s << 2.0;
    QTest::newRow("fraction then text") << u"8.5 points"_s << 8.5;
    QTest::newRow("comma ends the number") << u"1,5"_s << 1.0;
}

void TestNumeric::lenientReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(runtime::leadingNumber(text), value);
}

// Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 8.5 gives 8. A value
// just above a tie, such as 2.500001, rounds up to 3.
void TestNumeric::halfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("8.5") << 8.5 << 8;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.500001") << 2.500001 << 3;
    QTest::newRow("top") << 32767.49 << 32767;
    // -32768.5 is a tie whose even neighbour, -32768, lies inside the range, so it rounds without
    // overflow.
    QTest::newRow("bottom") << -32768.5 << -32768;
}

void TestNumeric::halfEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(runtime::toInt16(value).value(), rounded);
}

// The expected position is half the difference. For example, (19200 - 18595) / 2 gives 302.5,
// which keeps the half twip. A window larger than the screen gives a negative position, -500.
void TestNumeric::placement_data()
{
    QTest::addColumn<float>("screen");
    QTest::addColumn<float>("window");
    QTest::addColumn<float>("position");
    QTest::newRow("600 narrower") << 19200.0f << 18600.0f << 300.0f;
    QTest::newRow("480 lower") << 14400.0f << 13920.0f << 240.0f;
    QTest::newRow("odd difference keeps the half twip") << 19200.0f << 18595.0f << 302.5f;
    QTest::newRow("larger than the screen") << 12000.0f << 13000.0f << -500.0f;
}

void TestNumeric::placement()
{
    QFETCH(float, screen);
    QFETCH(float, window);
    QFETCH(float, position);
    QCOMPARE(runtime::centred(screen, window), position);
}

// Infinity minus infinity has no value, and the float maximum minus its negation exceeds the float
// range. Both raise FloatingPoint, while an ordinary pair such as 100 and 50 raises nothing.
void TestNumeric::placementStatus()
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float big = std::numeric_limits<float>::max();
    QCOMPARE(raised([&] { runtime::centred(inf, inf); }), std::optional(ErrorKind::FloatingPoint));
    QCOMPARE(raised([&] { runtime::centred(big, -big); }), std::optional(ErrorKind::FloatingPoint));
    QCOMPARE(raised([&] { runtime::centred(100, 50); }), std::nullopt);
}

// These are pure functions with no widgets, so the runner needs no application object.
QTEST_APPLESS_MAIN(TestNumeric)
#include "tst_numeric.moc"
