#pragma once

#include "core/records/OwnInfoRecord.h"
#include "gui/shell/RecordFormView.h"

#include <memory>

class QLineEdit;
namespace Ui {
class CDlgOwnInfo;
}

// The own-information screen (tree entry 4, dialog 1468): own names, own telephone numbers and
// own ID. Fill takes a working record from the image; Apply writes it back.
class CDlgOwnInfo : public RecordFormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 4;
    static constexpr int kDialogId = 1468;

    explicit CDlgOwnInfo(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlgOwnInfo() override;

    void ReleaseEditArrays() override;

    bool JapaneseLayout() const { return m_japanese; }
    const dialmap::OwnInfoRecord& Record() const { return m_record; }

private:
    void ApplyLayout();
    void LoadRecord() override;
    void SetUpLimits() override;
    void RecordToControls() override;
    void AfterFill() override;
    void ControlsToRecord() override;
    std::optional<Refusal> CheckRecord() override;
    void StoreRecord() override;
    QLineEdit* EditOf(dialmap::OwnInfoField field) const;

    std::unique_ptr<Ui::CDlgOwnInfo> m_ui;
    dialmap::OwnInfoRecord m_record;
    bool m_japanese;
};
