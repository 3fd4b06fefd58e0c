/*
 * Runs the fixed Fill and Apply sequences of a single-record view, with m_filling keeping the
 * program's own widget changes from counting as edits.
 */
#include "gui/shell/RecordFormView.h"

#include "gui/widgets/FormFields.h"

void RecordFormView::Fill() {
    form::FillingGuard filling(m_filling);
    ClearViewEdited();
    LoadRecord();
    SetUpLimits();
    RecordToControls();
    AfterFill();
}

int RecordFormView::Apply() {
    ControlsToRecord();
    if (const std::optional<Refusal> refusal = CheckRecord()) {
        ShowMessage(refusal->message);
        if (refusal->focus)
            refusal->focus->setFocus();
        return -1;
    }
    ClearViewEdited();
    StoreRecord();
    // Showing the stored record again changes widgets, which must not raise the flag just cleared.
    form::FillingGuard filling(m_filling);
    RecordToControls();
    return 0;
}

bool RecordFormView::NoteEdit() {
    if (m_filling)
        return false;
    MarkEdited();
    return true;
}
