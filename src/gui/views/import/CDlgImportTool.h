#pragma once

#include "gui/views/import/ImportFlow.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgImportTool;
}

// "Import Tool" (1550): the kind of file to import, CSV file first, or the company directory.
class CDlgImportTool : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1550;

    explicit CDlgImportTool(QWidget* parent = nullptr);
    ~CDlgImportTool() override;

    ImportKind kind() const { return m_kind; }
    void accept() override;

private:
    std::unique_ptr<Ui::CDlgImportTool> m_ui;
    ImportKind m_kind = ImportKind::Csv;
};
