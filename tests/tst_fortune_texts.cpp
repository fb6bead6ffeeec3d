// The fortune texts must survive exactly, blanks included. The texts are not
// repeated here; their UTF-16 lengths, counted independently, catch a lost or
// added character, and the edge checks catch a blank of the wrong kind.

#include <QMap>
#include <QTest>

#include <algorithm>
#include <array>

#include "fortune/texts.h"

namespace {

using namespace fortune::texts;

constexpr QChar kWide(0x3000);
constexpr QChar kNarrow(0x0020);

bool isBlank(QChar c)
{
    return c == kWide || c == kNarrow;
}

constexpr std::array<int, 61> kMessageLengths = {
    29, 27, 22, 32, 27, 29, 25, 20, 24, 22, // 0..9
    20, 20, 31, 26, 24, 22, 24, 22, 24, 22, // 10..19
    24, 24, 22, 25, 25, 27, 20, 27, 21, 24, // 20..29
    22, 33, 35, 23, 23, 23, 31, 29, 24, 32, // 30..39
    26, 31, 26, 29, 32, 24, 23, 27, 33, 24, // 40..49
    24, 26, 24, 24, 27, 24, 21, 26, 25, 28, // 50..59
    23,                                     // 60
};
constexpr std::array<int, 20> kLuckyColourLengths = {
    12, 12, 12, 12, 12, 12, 12, 12, 13, 12, // 0..9
    14, 12, 13, 12, 13, 12, 12, 12, 12, 12, // 10..19
};
constexpr std::array<int, 8> kPersonalityLengths = {130, 163, 112, 167, 166, 156, 131, 154};

} // namespace

class TestFortuneTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lengths_data();
    void lengths();
    void edges_data();
    void edges();
    void luckyColourRepeats();
};

void TestFortuneTexts::lengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    for (int i = 0; i < int(messages.size()); ++i)
        QTest::addRow("messages[%d]", i) << messages[i].toString() << kMessageLengths[i];
    for (int i = 0; i < int(luckyColours.size()); ++i)
        QTest::addRow("luckyColours[%d]", i) << luckyColours[i].toString() << kLuckyColourLengths[i];
    for (int i = 0; i < int(personalities.size()); ++i)
        QTest::addRow("personalities[%d]", i) << personalities[i].toString() << kPersonalityLengths[i];
    for (int i = 0; i < int(bloodTypes.size()); ++i)
        QTest::addRow("bloodTypes[%d]", i) << bloodTypes[i].toString() << 5;
    QTest::newRow("blank") << blank.toString() << 46;
    QTest::newRow("personalityNotice") << personalityNotice.toString() << 108;
    QTest::newRow("outOfRange") << outOfRange.toString() << 17;
    QTest::newRow("notANumber") << notANumber.toString() << 26;
}

void TestFortuneTexts::lengths()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(text.size(), length);
}

// A text starts (or ends) with exactly `piece`: the piece is there, and the
// character just inside it is not another blank, so a run of blanks that grew
// or shrank by one is caught too.
void TestFortuneTexts::edges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("atEnd");

    const QString narrow(kNarrow);
    const QString wide(kWide);

    for (int i = 0; i < int(messages.size()); ++i)
        QTest::addRow("messages[%d] start", i) << messages[i].toString() << narrow << false;

    const QString colourPrefix = QStringLiteral("ﾗｯｷｰｶﾗｰは") + wide;
    for (int i = 0; i < int(luckyColours.size()); ++i) {
        QTest::addRow("luckyColours[%d] start", i) << luckyColours[i].toString() << colourPrefix << false;
        QTest::addRow("luckyColours[%d] end", i) << luckyColours[i].toString() << wide << true;
    }

    QTest::newRow("messages[32] end") << messages[32].toString() << wide << true;
    QTest::newRow("messages[51] end") << messages[51].toString() << QStringLiteral("。") << true;
    QTest::newRow("personalities[0] end")
        << personalities[0].toString() << QStringLiteral("｡") + QString(3, kNarrow) << true;
    QTest::newRow("personalities[5] start") << personalities[5].toString() << wide << false;
    QTest::newRow("personalityNotice start") << personalityNotice.toString() << QString(64, kWide) << false;
}

void TestFortuneTexts::edges()
{
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QFETCH(bool, atEnd);

    QVERIFY(text.size() > piece.size());
    if (atEnd) {
        QVERIFY2(text.endsWith(piece), qPrintable(text));
        QVERIFY2(!isBlank(text.at(text.size() - piece.size() - 1)), qPrintable(text));
    } else {
        QVERIFY2(text.startsWith(piece), qPrintable(text));
        QVERIFY2(!isBlank(text.at(piece.size())), qPrintable(text));
    }
}

// Some colours are listed more than once: lines 0, 11 and 19 are one colour,
// and so are 3 and 18, 7 and 16, 15 and 17; every other line is a colour of
// its own.
void TestFortuneTexts::luckyColourRepeats()
{
    QMap<QString, QList<int>> linesOfText;
    for (int i = 0; i < int(luckyColours.size()); ++i)
        linesOfText[luckyColours[i].toString()].append(i);
    QList<QList<int>> repeated;
    for (const QList<int> &lines : std::as_const(linesOfText)) {
        if (lines.size() > 1)
            repeated.append(lines);
    }
    std::sort(repeated.begin(), repeated.end());
    const QList<QList<int>> expected = {{0, 11, 19}, {3, 18}, {7, 16}, {15, 17}};
    QCOMPARE(repeated, expected);
}

QTEST_APPLESS_MAIN(TestFortuneTexts)
#include "tst_fortune_texts.moc"
