#pragma once

#include "frame/FormView.h"
#include "views/dial/DialBook.h"

#include <memory>

namespace Ui {
class CDlg1Tch;
}

// The dial list (tree entry 13, dialog 1521): one row per registered one-touch, chain, group or
// program dial. Like the abbreviated list it keeps the dial book of the image while it is shown,
// so that deleting a dial repairs the group and program dials and relay boxes that list it;
// Apply writes the whole book back.
//
// New and Edit go through OpenByKind, which opens the dialog of the entry's kind; Edit of several
// dials opens the multi-edit dialog, Replace and Sort their dialogs. The group, program and chain
// dialogs and Import are added with their own screens; until then their handlers say that the
// function is not available yet.
class CDlg1Tch : public FormView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 13;
    static constexpr int kDialogId = 1521;

    explicit CDlg1Tch(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlg1Tch() override;

    void Fill() override;
    int Apply() override;
    void ReleaseEditArrays() override;

    const dialmap::DialBook& Book() const { return m_book; }

private:
    void FillList();
    void UpdateButtons();
    // Inserts or rewrites the row of dial INDEX and selects it.
    void ShowRow(int index);
    // After a bulk change: the rows rebuilt, those of dial INDEXES selected.
    void ShowChangedRows(const std::vector<int>& indexes);
    // The dial indexes of the selected rows, in row order.
    std::vector<int> SelectedIndexes() const;
    void SayNotYetAvailable(const QString& function);
    // Opens the dialog for an entry of KIND (INDEX -1: a new entry).
    void OpenByKind(int kind, int index);

    void OnNew();
    void OnEdit();
    void OnCopy();
    void OnDelete();
    void OnReplace();
    void OnSort();
    void OnImport();

    std::unique_ptr<Ui::CDlg1Tch> m_ui;
    dialmap::DialBook m_book;
    dialmap::RepairResult m_repaired;
    bool m_japanese;
};
