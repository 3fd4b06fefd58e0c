#pragma once

#include "core/format/CsvImport.h"
#include "gui/views/import/ImportFlow.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
namespace Ui {
class CDlgDialImport;
}

// "Dial Import" (145): which column of a CSV file holds which address field. OK opens the
// confirmation; its Return brings the operator back here to change the map, and its Add or
// Overwrite closes this dialog too.
class CDlgDialImport : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 145;

    CDlgDialImport(const QString& path, ImportDialogSession& session, QWidget* parent = nullptr);
    ~CDlgDialImport() override;

    // The map and the flag the choices give.
    dialmap::CsvColumnMap columnMap() const;
    bool asIs() const;

    void accept() override;

private:
    std::array<QComboBox*, dialmap::kCsvFieldCount> Combos() const;

    std::unique_ptr<Ui::CDlgDialImport> m_ui;
    QString m_path;
    ImportDialogSession& m_session;
};
