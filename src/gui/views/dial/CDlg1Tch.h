#pragma once

#include "gui/views/dial/DialListView.h"

#include <memory>

namespace Ui {
class CDlg1Tch;
}

// The dial list (tree entry 13, dialog 1521): one row per registered one-touch, chain, group or
// program dial, numbered from 0001. New and Edit go through OpenByKind, which opens the dialog
// of the entry's kind (the entry dialog, or the group, program or chain dialog).
class CDlg1Tch : public DialListView {
    Q_OBJECT
public:
    static constexpr int kEntryIndex = 13;
    static constexpr int kDialogId = 1521;

    explicit CDlg1Tch(const ViewServices& services, QWidget* parent = nullptr);
    ~CDlg1Tch() override;

protected:
    std::vector<dialmap::ListColumn> Columns(bool searchCharMode) const override;
    size_t Capacity() const override;
    bool HasRow(size_t index) const override;
    QStringList RowTexts(size_t index) const override;
    QString RowIcon(size_t index) const override;
    std::vector<size_t> DeleteEntries(const std::vector<int>& indexes) override;

    void OnNew() override;
    void OnEdit() override;
    void OnCopy() override;

private:
    // Opens the dialog for an entry of KIND (INDEX -1: a new entry).
    void OpenByKind(int kind, int index);

    std::unique_ptr<Ui::CDlg1Tch> m_ui;
};
