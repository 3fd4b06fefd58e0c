/*
 * Turns the result of a field check into what the user sees: a sentence on the broken rule, the
 * message box and the focus on the refused field. The two rule functions do not repeat the whole
 * check; they pick a sentence from the field the check points to and, for dial entries, from the
 * values as well. They must therefore be given the same fields and context that were checked.
 */
#include "gui/views/common/EntryDialogSupport.h"

#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"

#include "core/rules/InputCheck.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// The texts of the rules, in the translation context "EntryRules".
struct EntryRules {
    // Supplies a static tr() to functions that belong to no QObject class.
    Q_DECLARE_TR_FUNCTIONS(EntryRules)
};

QString NumberRange(dialmap::EntryTwin twin, size_t capacity) {
    // Without entries there is no last number, and capacity - 1 would give index -1. With 200
    // entries the range runs from the text of index 0 to that of index 199.
    if (capacity == 0)
        return {};
    return EntryRules::tr("The number must be %1 to %2.")
        .arg(QString::fromStdString(dialmap::EntryNumberTextOf(0, twin)),
             QString::fromStdString(dialmap::EntryNumberTextOf(int(capacity) - 1, twin)));
}

} // namespace

QString EntryRuleText(const dialmap::EntryCheck& check, const dialmap::DialEntryFields& fields,
                      const dialmap::EntryDialogContext& context) {
    using dialmap::EntryField;
    // Other message codes, or no message, get no sentence.
    if (check.message != dialmap::MessageCode::DataInvalid)
        return {};
    const dialmap::DialDetail& detail = fields.detail;
    switch (check.focus) {
    case EntryField::Number:
        return NumberRange(context.twin, context.registered.size());
    case EntryField::FaxNumber:
        return fields.faxNumber.empty()
                   ? EntryRules::tr("The fax number is empty.")
                   : EntryRules::tr("The fax number may hold digits, spaces and - * # only, and "
                                    "does not begin with a space or -.");
    case EntryField::Detail:
    case EntryField::EncKeyNo:
    case EntryField::EncBoxNo:
    case EntryField::SubAddress:
        // The four detail fields share one branch, since the dial mode decides which rule applies.
        // In mode 1 the key number is tested first, so a key in range leaves the box number as the
        // cause; mode 2 leaves the subaddress.
        if (detail.dialMode == 1 &&
            !dialmap::IsEncKeyNoInRange(detail.encKeyNo, context.keys.first, context.keys.count))
            return EntryRules::tr("Encrypted TX needs a registered key number (Detail setting).");
        if (detail.dialMode == 1)
            return EntryRules::tr("Encrypted TX needs a four-digit box number (Detail setting).");
        if (detail.dialMode == 2)
            return EntryRules::tr("Subaddress TX needs a subaddress (Detail setting).");
        return {};
    default:
        return {};
    }
}

QString CompositeRuleText(const dialmap::CompositeCheck& check,
                          const dialmap::CompositeContext& context) {
    using dialmap::CompositeField;
    if (check.message != dialmap::MessageCode::DataInvalid)
        return {};
    switch (check.focus) {
    case CompositeField::Number:
        // Composite dials are numbered as one-touch dials, with one registered flag for each
        // number.
        return NumberRange(dialmap::EntryTwin::OneTouch, context.registered.size());
    case CompositeField::List:
        return EntryRules::tr("Add at least one destination.");
    case CompositeField::Hour:
        return EntryRules::tr("The hour must be 0 to 23.");
    case CompositeField::Minute:
        return EntryRules::tr("The minute must be 0 to 59.");
    case CompositeField::ChainNumber:
        return EntryRules::tr("Enter the chain number.");
    default:
        return {};
    }
}

void ShowEntryMessage(dialmap::MessagePresenter* messages, dialmap::MessageCode code,
                      const QString& detail) {
    // The presenter takes code-page bytes, so the sentence is converted from Unicode here.
    dialmap::ShowMessageWithDetail(messages, code, dialmap::FromUnicode(detail));
}

void FocusAndSelect(QWidget* field) {
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // Widgets other than line edits just receive the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

QString DialModeText(int mode) {
    // The range is tested before the table is read: modes 0 to 2 have a row, while -1 or 3 gives
    // an empty text.
    return mode >= 0 && mode <= 2
               ? dialmap::ToUnicode(dialmap::TableRow(dialmap::TableId::DialModeShown, mode))
                     .trimmed()
               : QString();
}
