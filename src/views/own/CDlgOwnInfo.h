#pragma once

#include "frame/FormView.h"
#include "views/own/OwnInfoRecord.h"

#include <memory>

class QLineEdit;
namespace Ui {
class CDlgOwnInfo;
}

// The own-information screen (tree entry 4, dialog 1468): own names, own telephone numbers and
// own ID. Fill takes a working record from the image; Apply writes it back.
class CDlgOwnInfo : public FormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 4;
    static constexpr int kDialogId = 1468;

    explicit CDlgOwnInfo(QWidget* parent = nullptr);
    ~CDlgOwnInfo() override;

    void Fill() override;
    int Apply() override;
    void ReleaseEditArrays() override;

    bool JapaneseLayout() const { return m_japanese; }
    const dialmap::OwnInfoRecord& Record() const { return m_record; }

private:
    void ApplyLayout();
    void SetUpLimits();
    void RecordToControls();
    void ControlsToRecord();
    QLineEdit* EditOf(dialmap::OwnInfoField field) const;
    void OnEdited();

    std::unique_ptr<Ui::CDlgOwnInfo> m_ui;
    dialmap::OwnInfoRecord m_record;
    bool m_japanese;
    bool m_filling = false;
};

// Registers the view with the form pane (call before the main window is created).
void RegisterOwnInfoView();
