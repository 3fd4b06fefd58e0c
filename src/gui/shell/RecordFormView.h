#pragma once

#include "core/messages/MessageCatalogue.h"
#include "gui/shell/FormView.h"

#include <optional>

// A form view on one working record: the Fill and Apply steps every such view takes, with the
// record-specific parts left to the view.
//
// Fill: clear the pending-edit flag, load the record from the image, set up the field limits,
// show the record, then AfterFill (enabling that follows the record) - all without counting as
// edits. Apply: read the controls into the record and check it; a refusal shows its message and
// focuses its field (-1, nothing written); otherwise store the record and show it again (0).
class RecordFormView : public FormView {
    Q_OBJECT
public:
    using FormView::FormView;

    void Fill() final;
    int Apply() final;

protected:
    // Why Apply refuses: the catalogue message and the field to focus.
    struct Refusal {
        dialmap::MessageCode message;
        QWidget* focus;
    };

    virtual void LoadRecord() = 0;
    virtual void SetUpLimits() = 0;
    virtual void RecordToControls() = 0;
    virtual void AfterFill() {}
    virtual void ControlsToRecord() = 0;
    virtual std::optional<Refusal> CheckRecord() = 0;
    virtual void StoreRecord() = 0;

    // A change of a widget: an edit unless the view is filling. True when it counted.
    bool NoteEdit();

private:
    bool m_filling = false;
};
