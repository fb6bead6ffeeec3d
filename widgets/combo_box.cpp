#include "widgets/combo_box.h"

#include "widgets/style_palette.h"
#include "widgets/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace widgets {
namespace {

// The list's text field: a plain line edit that forgets its edits when the
// user moves on, as the text boxes do.
class ListField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        forgetEditsOnLeaving(this, event);
    }
};

} // namespace

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    // The field is handed in before the combo box is made editable, which
    // would build a field of its own only for it to be replaced.
    auto *field = new ListField(this);
    field->setPalette(palette());
    setLineEdit(field);
    // Typed text must neither become an entry nor select one. NoInsert keeps
    // Enter from adding it; without a completer nothing is completed; and the
    // combo box's own lookup of the typed text when editing finishes, which
    // would select a matching entry, is cut off.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(this, &QComboBox::activated, this, &ComboBox::clicked);
}

void ComboBox::AddItem(QStringView text)
{
    // The first entry added to an empty list becomes current without a
    // selection event; the windows select explicitly with setListIndex.
    addItem(text.toString());
}

void ComboBox::setListIndex(int index)
{
    setCurrentIndex(index);
    Q_EMIT clicked();
}

namespace {

// Selects the whole text of a field with the caret at its start.
void selectWithCaretAtStart(QLineEdit *field)
{
    field->setSelection(int(field->text().size()), -int(field->text().size()));
}

} // namespace

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    // An arrow or page key in the closed list puts another entry into the
    // field. Screen readers read it out as the list's new entry, not as
    // typing to be echoed, when it comes in selected, whether or not they saw
    // the key; and they take the old entry's going for the user deleting
    // what was selected unless the caret moves first. So an entry stands
    // selected with the caret at its start, and a new entry moves the caret
    // to its end.
    const int key = event->key();
    const bool stepsThroughList =
        !(event->modifiers() & Qt::AltModifier)
        && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown);
    QLineEdit *field = lineEdit();
    if (stepsThroughList && field->selectedText() == field->text() && field->cursorPosition() != 0)
        selectWithCaretAtStart(field);
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before)
        selectWithCaretAtStart(field);
}

void ComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox draws itself, with a shared palette; the list has no
    // placeholder text.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.palette = sharedPalette(option.palette);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace widgets
