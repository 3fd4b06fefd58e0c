#pragma once

#include "core/messages/MessageCatalogue.h"

#include <QString>

class QWidget;

// Small helpers the entry dialogs share.

// Shows catalogue message CODE on MESSAGES, or on the installed presenter when there is none.
void ShowEntryMessage(dialmap::MessagePresenter* messages, dialmap::MessageCode code);
// Puts the focus on a refused field and selects its whole text (a line edit) with the caret in
// view.
void FocusAndSelect(QWidget* field);
// The name of dial mode MODE (normal, encrypted, sub-address) beside the Detail button; empty for
// a value outside the list.
QString DialModeText(int mode);
