#pragma once

#include "core/records/NetfaxRecord.h"
#include "gui/shell/RecordFormView.h"

#include <memory>

class QButtonGroup;
class QLineEdit;
namespace Ui {
class CDlgPcFax;
}

// The network fax settings screen (tree entry 10, dialog 1548): words 1 to 4 of IMG_NETWORK and
// the IMG_NETFAX record. Fill takes a working record from the image; Apply writes it back.
class CDlgPcFax : public RecordFormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 10;
    static constexpr int kDialogId = 1548;

    explicit CDlgPcFax(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlgPcFax() override;

    bool JapaneseLayout() const { return m_japanese; }
    const dialmap::NetfaxRecord& Record() const { return m_record; }

private:
    void ApplyLayout();
    void LoadRecord() override;
    void SetUpLimits() override;
    void RecordToControls() override;
    void AfterFill() override { UpdateEnabling(); }
    void ControlsToRecord() override;
    std::optional<Refusal> CheckRecord() override;
    void StoreRecord() override;
    void UpdateEnabling();
    QLineEdit* EditOf(dialmap::NetfaxField field) const;
    void OnEdited();
    void OnFileTypeChanged();

    std::unique_ptr<Ui::CDlgPcFax> m_ui;
    QButtonGroup* m_orvexRx;
    QButtonGroup* m_printHere;
    QButtonGroup* m_saveTxOriginal;
    dialmap::NetfaxRecord m_record;
    // What the image held at the last fill or store: a host or address the device already holds
    // is not checked again.
    dialmap::NetfaxRecord m_stored;
    bool m_japanese;
    bool m_port2Editable = false;
};
