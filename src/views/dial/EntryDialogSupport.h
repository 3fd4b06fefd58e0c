#pragma once

#include "rules/messages/MessageCatalogue.h"

class QWidget;

// Small helpers the entry dialogs share.

// Shows catalogue message CODE on MESSAGES, or on the installed presenter when there is none.
void ShowEntryMessage(dialmap::MessagePresenter* messages, dialmap::MessageCode code);
// Puts the focus on a refused field and selects its whole text (a line edit) with the caret in
// view.
void FocusAndSelect(QWidget* field);
