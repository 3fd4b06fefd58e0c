#pragma once

class QWidget;
namespace dialmap {
class MessagePresenter;
}

// Small helpers the entry dialogs share.

// Shows catalogue message CODE on MESSAGES, or on the installed presenter when there is none.
void ShowEntryMessage(dialmap::MessagePresenter* messages, int code);
// Puts the focus on a refused field and selects its whole text (a line edit) with the caret in
// view.
void FocusAndSelect(QWidget* field);
