#pragma once
// The texts and the bar of the live clock, shared by both windows.
//
// Each line is put between two ASCII spaces on either side:
//   date     "  2008年03月05日(水曜日)  "
//   12-hour  "  01:05:09 (PM)  "   (hours 0 and 12 both show as 12)
//   24-hour  "  13:05:09  "

#include <QDate>
#include <QString>
#include <QTime>

namespace clockdisplay {

QString dateLine(QDate date);
QString timeLine(QTime time, bool twelveHour);

// Width of the seconds bar in twips: (frame width / 60) * second, each step in
// single precision, the quotient taken first. The floating-point status is
// tested after the division, as for the window placement.
float barWidth(float frameWidth, int second);

} // namespace clockdisplay
