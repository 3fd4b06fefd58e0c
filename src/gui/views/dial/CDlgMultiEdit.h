#pragma once

#include "core/book/BulkEdit.h"
#include "core/rules/InputRules.h"
#include "gui/views/common/CDlgDialDetail.h"
#include "gui/views/common/EntryEditContext.h"

#include <QDialog>
#include <memory>
#include <span>

class CSearchCharRow;

namespace Ui {
class CDlgMultiEdit;
}

// "Edit multiple Dials" (1561 for abbreviated entries, 1551 for dial entries): a check box per
// field; only the ticked fields are written into every selected entry. The dialog only collects
// the values; EditEntries applies them to the book.
class CDlgMultiEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAbbrDialogId = 1561;
    static constexpr int kDialDialogId = 1551;

    struct Display {
        bool japaneseInterface = false;
        dialmap::SearchCharStyle style;
        int nameBytes = 20;
        int faxDigits = 32;
        dialmap::NameRule nameRule = dialmap::NameRule::Extended;
    };

    CDlgMultiEdit(dialmap::EntryTwin twin, const dialmap::MultiEditValues& values,
                  const dialmap::MultiEditAvailability& available, const Display& display,
                  const dialmap::EncKeyRange& keys, dialmap::MessagePresenter* messages = nullptr,
                  QWidget* parent = nullptr);
    ~CDlgMultiEdit() override;

    const dialmap::MultiEditValues& values() const { return m_values; }
    const dialmap::MultiEditFields& fields() const { return m_fields; }
    void setKeyChooser(CDlgDialDetail::KeyChooser chooser) { m_keyChooser = std::move(chooser); }

    void accept() override;

    // Opens the dialog on the registered entries of INDEXES (abbreviated numbers or dial
    // indexes) and applies it to the context's book on OK. Answers whether the book changed.
    static bool EditEntries(QWidget* parent, const EntryEditContext& edit, dialmap::EntryTwin twin,
                            std::span<const int> indexes);

private:
    void UpdateEnabling();
    void ShowDetail();
    void OpenDetail();

    std::unique_ptr<Ui::CDlgMultiEdit> m_ui;
    CSearchCharRow* m_searchChar = nullptr;
    dialmap::EntryTwin m_twin;
    dialmap::MultiEditValues m_values;
    dialmap::MultiEditFields m_fields;
    dialmap::MultiEditAvailability m_available;
    Display m_display;
    dialmap::EncKeyRange m_keys;
    dialmap::MessagePresenter* m_messages;
    CDlgDialDetail::KeyChooser m_keyChooser;
};
