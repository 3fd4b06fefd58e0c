#pragma once

#include "core/book/CompositeDials.h"
#include "core/book/EntryChecks.h"
#include "core/messages/MessageCatalogue.h"

#include <QString>

class QWidget;

// Small helpers the entry dialogs share.

// Shows catalogue message CODE on MESSAGES, or on the installed presenter when there is none,
// with DETAIL (which field, which rule) after it when given.
void ShowEntryMessage(dialmap::MessagePresenter* messages, dialmap::MessageCode code,
                      const QString& detail = {});
// The rule a refused field of an entry dialog broke, in a sentence that names the field ("The fax
// number is empty."); empty where the message says it all.
QString EntryRuleText(const dialmap::EntryCheck& check, const dialmap::DialEntryFields& fields,
                      const dialmap::EntryDialogContext& context);
// The same for the group, program and chain dialogs.
QString CompositeRuleText(const dialmap::CompositeCheck& check,
                          const dialmap::CompositeContext& context);
// Puts the focus on a refused field and selects its whole text (a line edit) with the caret in
// view.
void FocusAndSelect(QWidget* field);
// The name of dial mode MODE (normal, encrypted, sub-address) beside the Detail button; empty for
// a value outside the list.
QString DialModeText(int mode);
