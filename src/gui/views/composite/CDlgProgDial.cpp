/*
 * Supplies the program variant of the group dialog by passing a kind to the base class, which does
 * the form work. EditProgram settles the kind first, then loads, shows and stores the entry with
 * it.
 */
#include "gui/views/composite/CDlgProgDial.h"

#include "core/book/DialBook.h"
#include "core/book/EntryChecks.h"

using namespace dialmap;

CDlgProgDial::CDlgProgDial(int kind, const DialBook& book, const CompositeContext& context,
                           const CompositeFields& fields, const Display& display,
                           MessagePresenter* messages, QWidget* parent)
    : CDlgGroupDial(kind, book, context, fields, display, messages, parent) {}

std::optional<int> CDlgProgDial::EditProgram(QWidget* parent, DialBook& book,
                                             const DeviceImage& image, int kind, int index,
                                             int tagMode, MessagePresenter* messages) {
    CompositeContext context;
    context.registered = DialRegisteredFlags(book);
    if (index >= 0 && size_t(index) < book.dials.size()) {
        context.startIndex = index;
        // An existing entry's own kind replaces the argument, so the caller's kind counts only for
        // a new dial.
        kind = book.dials[size_t(index)].kind;
    }
    // Tested after the replacement, so an existing entry that is not a program dial is turned away
    // before a dialog opens.
    if (kind < kWorkProgramFirst || kind > kWorkProgramLast)
        return std::nullopt;
    const CompositeFields fields = CompositeFieldsOf(book, context.startIndex);
    if (fields.loadNotice)
        ShowMessage(messages, *fields.loadNotice);
    CDlgProgDial dialog(kind, book, context, fields, DisplayOf(book, image, tagMode), messages,
                        parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Stores under the same kind the dialog was built with.
    const int stored = StoreProgramDial(book, dialog.fields(), kind, context.startIndex);
    return stored >= 0 ? std::optional<int>(stored) : std::nullopt;
}
