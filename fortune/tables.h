#pragma once
// The three text tables of the weekly fortune and the operation that fills them.
//
// Each table has 61 entries, indexes 0 to 60, all empty until filled. A read at
// a computed index is tested against the bounds: outside them it raises the
// subscript-out-of-range error, which the draw's error trap turns into its
// message instead of reading past the end.

#include <QString>
#include <QStringView>
#include <array>

namespace fortune {

class Table {
public:
    static constexpr int lowerBound = 0;
    static constexpr int upperBound = 60;

    const QString &at(int index) const;
    void store(int index, QStringView text);

    friend bool operator==(const Table &, const Table &) = default;

private:
    std::array<QString, upperBound + 1> entries_;
};

// Fills the fortune messages (entries 0..60), the lucky-colour lines (0..19)
// and the personality texts (0..7, indexed by the blood-type list position);
// every other entry is left as it was.
void setunsei(Table &unseimsg, Table &luckycolor, Table &ketsueki);

} // namespace fortune
