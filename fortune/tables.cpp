/*
 * Bounds-checked storage for the three fortune tables, and the routine that fills them from the
 * built-in texts. Both at and store reject any index outside 0..60 with the subscript-out-of-range
 * error before touching the array, so a computed index never reaches past entries_.
 */
#include "fortune/tables.h"

#include "fortune/texts.h"
#include "runtime/runtime_error.h"

namespace fortune {

const QString &Table::at(int index) const
{
    if (index < lowerBound || index > upperBound)
        throw runtime::RuntimeError(runtime::ErrorKind::SubscriptOutOfRange);
    // The test above keeps index in 0..60, so the cast to size_t cannot wrap.
    return entries_[static_cast<size_t>(index)];
}

void Table::store(int index, QStringView text)
{
    if (index < lowerBound || index > upperBound)
        throw runtime::RuntimeError(runtime::ErrorKind::SubscriptOutOfRange);
    entries_[static_cast<size_t>(index)] = text.toString();
}

void setunsei(Table &unseimsg, Table &luckycolor, Table &ketsueki)
{
    for (size_t i = 0; i < texts::messages.size(); ++i)
        unseimsg.store(int(i), texts::messages[i]);
    for (size_t i = 0; i < texts::luckyColours.size(); ++i)
        luckycolor.store(int(i), texts::luckyColours[i]);
    for (size_t i = 0; i < texts::personalities.size(); ++i)
        ketsueki.store(int(i), texts::personalities[i]);
}

} // namespace fortune
