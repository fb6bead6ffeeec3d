// The fortune draw without a window: reading the favourite number, the odd
// step, the draw number, the colour index, the texts of a draw, the growing
// steps of out-of-range draws up to their overflow, and the tables it reads.

#include "fortune/draw.h"
#include "fortune/fortune.h"
#include "fortune/tables.h"
#include "runtime/runtime_error.h"

#include <QList>
#include "raised.h"

#include <QTest>

#include <climits>
#include <optional>
#include <set>

using fortune::Table;
using runtime::ErrorKind;
using runtime::Int16;
using namespace Qt::StringLiterals;

namespace {

// The fortune of a freshly loaded main window with the list at a position.
fortune::Fortune loaded(int position)
{
    fortune::Fortune f;
    f.setunsei();
    f.select(position);
    return f;
}

} // namespace

class TestFortuneDraw : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void workedDraws_data();
    void workedDraws();
    void stepOfEachDigit_data();
    void stepOfEachDigit();

    void readingTheNumber_data();
    void readingTheNumber();

    void colourIndexesOfEachPosition_data();
    void colourIndexesOfEachPosition();
    void drawNumbersFromDigits();

    void growingSteps_data();
    void growingSteps();

    void filledTables();
    void tableBounds_data();
    void tableBounds();

private:
    Table unseimsg, luckycolor, ketsueki;
};

void TestFortuneDraw::initTestCase()
{
    fortune::setunsei(unseimsg, luckycolor, ketsueki);
}

void TestFortuneDraw::workedDraws_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("drawNumber");
    QTest::addColumn<int>("colour");
    // Another entry of the lucky colours that must show the same colour, or -1.
    QTest::addColumn<int>("sameColourAs");

    QTest::newRow("31 reduced to its last digit") << 0 << u"0"_s << 30 << 1 << 31 << 1 << -1;
    QTest::newRow("9 is not reduced") << 0 << u"5"_s << 0 << 9 << 9 << 9 << -1;
    QTest::newRow("11 is not reduced") << 0 << u"1"_s << 10 << 1 << 11 << 11 << 0;
    QTest::newRow("20 reduced to 0") << 0 << u"3"_s << 15 << 5 << 20 << 0 << 11;
    QTest::newRow("76 wraps to 17, k 24 gives 11") << 7 << u"9"_s << 59 << 17 << 17 << 11 << 0;
    QTest::newRow("highest colour index") << 7 << u"2"_s << 19 << 3 << 22 << 16 << 7;
    QTest::newRow("59 is not wrapped, k 62 gives 5") << 3 << u"9"_s << 42 << 17 << 59 << 5 << -1;
}

void TestFortuneDraw::workedDraws()
{
    QFETCH(int, position);
    QFETCH(QString, number);
    QFETCH(int, second);
    QFETCH(int, step);
    QFETCH(int, drawNumber);
    QFETCH(int, colour);
    QFETCH(int, sameColourAs);

    fortune::Fortune f = loaded(position);
    QCOMPARE(f.takeNumber(number), fortune::Number::InRange);
    const fortune::Result r = f.draw(second);
    QCOMPARE(r.error, std::nullopt);
    QCOMPARE(f.wsuu.value(), step);
    QCOMPARE(f.wsec.value(), drawNumber);
    QCOMPARE(r.secdisp, unseimsg.at(drawNumber) + luckycolor.at(colour));
    QCOMPARE(r.secdisp2, ketsueki.at(position));
    if (sameColourAs >= 0)
        QCOMPARE(luckycolor.at(colour), luckycolor.at(sameColourAs));
}

void TestFortuneDraw::stepOfEachDigit_data()
{
    QTest::addColumn<QString>("digit");
    QTest::addColumn<int>("step");
    const int steps[10] = {1, 1, 3, 5, 7, 9, 11, 13, 15, 17};
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("%d", digit) << QString::number(digit) << steps[digit];
}

void TestFortuneDraw::stepOfEachDigit()
{
    QFETCH(QString, digit);
    QFETCH(int, step);
    // At second 0 the draw number is the step itself.
    fortune::Fortune f = loaded(0);
    f.takeNumber(digit);
    f.draw(0);
    QCOMPARE(f.wsuu.value(), step);
    QCOMPARE(f.wsec.value(), step);
}

void TestFortuneDraw::readingTheNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<fortune::Number>("reading");
    // What wsuu holds afterwards; a reading that is not in range leaves the 4 it held.
    QTest::addColumn<int>("wsuu");
    const auto in = fortune::Number::InRange;
    const auto out = fortune::Number::OutOfRange;
    const auto none = fortune::Number::NotANumber;

    QTest::newRow("0") << u"0"_s << in << 0;
    QTest::newRow("9") << u"9"_s << in << 9;
    QTest::newRow("2.5 to the even 2") << u"2.5"_s << in << 2;
    QTest::newRow("8.5 to the even 8") << u"8.5"_s << in << 8;
    QTest::newRow("0.5 to the even 0") << u"0.5"_s << in << 0;
    QTest::newRow("1.5 to the even 2") << u"1.5"_s << in << 2;
    QTest::newRow("8.6 rounds up to 9") << u"8.6"_s << in << 9;
    QTest::newRow("minus zero is not below 0") << u"-0"_s << in << 0;
    QTest::newRow("blank appended by Enter") << u"5 "_s << in << 5;
    QTest::newRow("blanks around") << u" 7\u3000"_s << in << 7;

    QTest::newRow("-1") << u"-1"_s << out << 4;
    QTest::newRow("10") << u"10"_s << out << 4;
    QTest::newRow("9.5 is above 9 before rounding") << u"9.5"_s << out << 4;
    QTest::newRow("-0.5 is below 0 before rounding") << u"-0.5"_s << out << 4;
    QTest::newRow("1e5") << u"1e5"_s << out << 4;
    // Would overflow a 16-bit store if it were read before the range test.
    QTest::newRow("40000") << u"40000"_s << out << 4;

    QTest::newRow("empty") << QString() << none << 4;
    QTest::newRow("one blank") << u" "_s << none << 4;
    QTest::newRow("letter") << u"a"_s << none << 4;
    QTest::newRow("full-width digit") << u"５"_s << none << 4;
    QTest::newRow("minus alone") << u"-"_s << none << 4;
    QTest::newRow("plus alone") << u"+"_s << none << 4;
    QTest::newRow("digit then letter") << u"5a"_s << none << 4;
    QTest::newRow("1 MB of x") << QString(1 << 20, u'x') << none << 4;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << none << 4;
}

void TestFortuneDraw::readingTheNumber()
{
    QFETCH(QString, text);
    QFETCH(fortune::Number, reading);
    QFETCH(int, wsuu);
    fortune::Fortune f = loaded(0);
    f.wsuu = 4;
    QCOMPARE(f.takeNumber(text), reading);
    QCOMPARE(f.wsuu.value(), wsuu);
}

void TestFortuneDraw::colourIndexesOfEachPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    const int ranges[8][2] = {{0, 11}, {1, 11}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 15}, {7, 16}};
    for (int position = 0; position < 8; ++position)
        QTest::addRow("position %d", position) << position << ranges[position][0] << ranges[position][1];
}

// Every index of the range occurs and no other, over every digit and second.
void TestFortuneDraw::colourIndexesOfEachPosition()
{
    QFETCH(int, position);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    std::set<int> seen;
    for (int digit = 0; digit <= 9; ++digit) {
        for (int second = 0; second <= 59; ++second) {
            Int16 wsuu = digit;
            Int16 wsec = second;
            fortune::advance(wsec, wsuu);
            seen.insert(fortune::colourIndex(wsec, position).value());
        }
    }

    QList<int> expected;
    for (int k = lowest; k <= highest; ++k)
        expected.append(k);
    QCOMPARE(QList<int>(seen.begin(), seen.end()), expected);
}

// Over every digit and second the draw number stays in 1..59, every one of
// them occurs, and the message shown is the one of that number.
void TestFortuneDraw::drawNumbersFromDigits()
{
    std::set<int> seen;
    for (int digit = 0; digit <= 9; ++digit) {
        for (int second = 0; second <= 59; ++second) {
            Int16 wsuu = digit;
            Int16 wsec = second;
            fortune::advance(wsec, wsuu);
            const int n = wsec.value();
            QVERIFY2(n >= 1 && n <= 59, qPrintable(u"digit %1, second %2 gives %3"_s.arg(digit).arg(second).arg(n)));
            QCOMPARE(fortune::messageIndex(n), n);
            seen.insert(n);
        }
    }
    QCOMPARE(seen.size(), size_t(59));
}

void TestFortuneDraw::growingSteps_data()
{
    QTest::addColumn<int>("number");
    // The steps of the first draw and of every out-of-range draw after it.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("overflows");

    QTest::newRow("from 2") << 2 << QList<int>{3, 5, 9, 17, 33, 65, 129, 257, 513, 1025, 2049, 4097, 8193, 16385}
                            << true;
    QTest::newRow("from 4") << 4 << QList<int>{7, 13, 25, 49, 97, 193, 385, 769, 1537, 3073, 6145, 12289, 24577}
                            << true;
    // 28673 is the largest step any digit can lead to.
    QTest::newRow("from 8") << 8 << QList<int>{15, 29, 57, 113, 225, 449, 897, 1793, 3585, 7169, 14337, 28673}
                            << true;
    QTest::newRow("step 1 stays 1") << 0 << QList<int>(20, 1) << false;
}

void TestFortuneDraw::growingSteps()
{
    QFETCH(int, number);
    QFETCH(QList<int>, steps);
    QFETCH(bool, overflows);

    fortune::Fortune f = loaded(7);
    f.takeNumber(QString::number(number));
    for (const int step : steps) {
        // At second 59 the sum always passes 59 and loses 59 once, so the draw
        // number is the step itself, however large; the draw still finds a
        // message and a colour in the tables.
        const fortune::Result r = f.draw(59);
        QCOMPARE(r.error, std::nullopt);
        QCOMPARE(f.wsuu.value(), step);
        QCOMPARE(f.wsec.value(), step);
        QVERIFY(r.secdisp && r.secdisp->contains(u"ﾗｯｷｰｶﾗｰは"_s));
        QCOMPARE(f.takeNumber(u"-1"_s), fortune::Number::OutOfRange);
    }

    // One more out-of-range draw: it fails before setting any text, wsuu
    // keeps its last step and wsec holds the second of the draw.
    const fortune::Result r = f.draw(42);
    QCOMPARE(f.wsuu.value(), steps.last());
    if (overflows) {
        QCOMPARE(r.error, std::optional(ErrorKind::Overflow));
        QCOMPARE(r.secdisp, std::nullopt);
        QCOMPARE(r.secdisp2, std::nullopt);
        QCOMPARE(f.wsec.value(), 42);
    } else {
        QCOMPARE(r.error, std::nullopt);
    }
}

void TestFortuneDraw::filledTables()
{
    for (int i = 0; i <= 60; ++i) {
        QVERIFY2(!unseimsg.at(i).isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(luckycolor.at(i).isEmpty(), i >= 20);
        QCOMPARE(ketsueki.at(i).isEmpty(), i >= 8);
    }
}

void TestFortuneDraw::tableBounds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inside");
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("60") << 60 << true;
    QTest::newRow("61") << 61 << false;
    QTest::newRow("INT_MIN") << INT_MIN << false;
    QTest::newRow("INT_MAX") << INT_MAX << false;
}

void TestFortuneDraw::tableBounds()
{
    QFETCH(int, index);
    QFETCH(bool, inside);
    const auto expected = inside ? std::nullopt : std::optional(ErrorKind::SubscriptOutOfRange);
    QCOMPARE(raised([&] { unseimsg.at(index); }), expected);
    Table scratch;
    QCOMPARE(raised([&] { scratch.store(index, u"x"); }), expected);
}

QTEST_APPLESS_MAIN(TestFortuneDraw)
#include "tst_fortune_draw.moc"
