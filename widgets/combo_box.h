#pragma once
// The blood-type list.

#include <QComboBox>

namespace widgets {

// A drop-down combo: an editable text field over an unsorted list. Typing in
// the field never selects or adds an entry.
class ComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent);
    void AddItem(QStringView text);
    int ListIndex() const { return currentIndex(); }
    // Selects an entry; raises clicked() like a selection by the user.
    void setListIndex(int index);

Q_SIGNALS:
    // An entry became selected, by the user or by code.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace widgets
