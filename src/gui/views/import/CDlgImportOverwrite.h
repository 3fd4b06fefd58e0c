#pragma once

#include "gui/views/import/ImportFlow.h"

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgImportOverwrite;
}

// "Overwrite the dials" (161): every entry of the target list; the one selected is where the
// overwrite starts. OK asks, with the numbers that will be written, before it closes.
class CDlgImportOverwrite : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 161;

    CDlgImportOverwrite(const ImportDialogSession& session, size_t rowCount,
                        QWidget* parent = nullptr);
    ~CDlgImportOverwrite() override;

    // The index of the first entry to write (after OK).
    size_t start() const { return m_start; }
    void accept() override;

private:
    std::unique_ptr<Ui::CDlgImportOverwrite> m_ui;
    const ImportDialogSession& m_session;
    size_t m_rowCount;
    size_t m_start = 0;
};
