/*
 * Gives the entry dialogs shared helpers for showing a message, returning to a refused field and
 * naming a dial mode.
 */
#include "gui/views/common/EntryDialogSupport.h"

#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include <QLineEdit>

void ShowEntryMessage(dialmap::MessagePresenter* messages, dialmap::MessageCode code) {
    dialmap::ShowMessage(messages, code);
}

// A null field is ignored, and a widget that is not a line edit only gets the focus.
void FocusAndSelect(QWidget* field) {
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

QString DialModeText(int mode) {
    return mode >= 0 && mode <= 2
               ? dialmap::ToUnicode(dialmap::TableRow(dialmap::TableId::DialModeShown, mode))
                     .trimmed()
               : QString();
}
