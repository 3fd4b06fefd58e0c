#pragma once

#include "frame/FormView.h"
#include "views/dial/DialBook.h"

#include <QStringList>
#include <memory>

namespace Ui {
class CDlgAbbr;
}

// The abbreviated dial list (tree entry 12, dialog 1035): one row per registered abbreviated
// entry. It keeps the dial book of the image while it is shown, so that deleting an entry can
// repair the group and program dials and relay boxes that list it; Apply writes the whole book
// back.
//
// New, Edit (one entry) and Copy open the entry dialogs; Edit of several entries the multi-edit
// dialog, Replace and Sort their dialogs. Import opens dialogs that are added with their own
// screens: its handler says that the function is not available yet.
class CDlgAbbr : public FormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 12;
    static constexpr int kDialogId = 1035;

    explicit CDlgAbbr(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlgAbbr() override;

    void Fill() override;
    int Apply() override;
    void ReleaseEditArrays() override;

    const dialmap::DialBook& Book() const { return m_book; }

private:
    void FillList();
    void UpdateButtons();
    // The entry numbers of the selected rows, in row order.
    std::vector<int> SelectedNumbers() const;
    void SayNotYetAvailable(const QString& function);
    QStringList RowTexts(const dialmap::AbbrWorkRecord& record) const;
    void OpenEntryDialog(int number);
    void ShowEntryRow(int number);
    // After a bulk change: the rows rebuilt, those of NUMBERS selected.
    void ShowChangedRows(const std::vector<int>& numbers);

    void OnNew();
    void OnEdit();
    void OnCopy();
    void OnDelete();
    void OnReplace();
    void OnSort();
    void OnImport();

    std::unique_ptr<Ui::CDlgAbbr> m_ui;
    dialmap::DialBook m_book;
    // What the deletes since the last apply repaired in other screens' items.
    dialmap::RepairResult m_repaired;
    bool m_japanese;
};
