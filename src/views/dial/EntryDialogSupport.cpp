/*
 * Gives the entry dialogs a common way to show a message, return to a refused field and name a
 * dial mode.
 */
#include "views/dial/EntryDialogSupport.h"

#include "platform/CodePage.h"
#include "rules/messages/MessageCatalogue.h"
#include "strings/StringLibrary.h"

#include <QLineEdit>

void ShowEntryMessage(dialmap::MessagePresenter* messages, dialmap::MessageCode code) {
    if (messages)
        dialmap::ShowMessage(messages, code);
    else
        dialmap::ShowMessage(code);
}

void FocusAndSelect(QWidget* field) {
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

// Modes 0 to 2 are looked up in the string table and trimmed; any other value gives an empty
// string instead of reading outside those rows.
QString DialModeText(int mode) {
    return mode >= 0 && mode <= 2
               ? dialmap::ToUnicode(dialmap::TableRow(dialmap::TableId::q_dialmode, mode)).trimmed()
               : QString();
}
