/*
 * Shows the program's modal plain-text message box over the active window, its icon chosen from
 * the style, and sounds the platform's beep.
 */
#include "widgets/prompter.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

void WidgetPrompter::message(QStringView text, int style, QStringView title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title.isEmpty() ? programTitle.toString() : title.toString());
    box.setText(text.toString());
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    // Only the bits of 0x70 pick the icon: 48 shows a warning, 16 a critical icon, and any other
    // value none.
    switch (style & 0x70) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.exec();
}

void WidgetPrompter::beep()
{
    QApplication::beep();
}

} // namespace widgets
