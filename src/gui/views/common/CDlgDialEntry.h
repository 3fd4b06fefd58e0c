#pragma once

#include "core/book/EntryChecks.h"
#include "core/rules/InputRules.h"
#include "gui/views/common/CDlgDialDetail.h"
#include "gui/views/common/EntryEditContext.h"

#include <QDialog>
#include <memory>
#include <optional>

class CSearchCharRow;
class QLineEdit;
namespace dialmap {
class DeviceImage;
class MessagePresenter;
} // namespace dialmap
namespace Ui {
class CDlgDialEntry;
}

// The entry dialog of one abbreviated dial (132) or one one-touch dial (1475): number, name,
// fax number, TX start speed, search character (Japanese interface) and the details behind
// "Detail setting". The twins differ in numbering, detail dialog and help topic. OK checks the
// fields (number, fax number, details); Cancel leaves the caller's values as they were.
class CDlgDialEntry : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAbbrDialogId = 132;
    static constexpr int kOneTouchDialogId = 1475;

    // How the interface shows search characters.
    struct Display {
        bool japaneseInterface = false;
        dialmap::SearchCharStyle style;
        int nameBytes = 20; // dialNameLen - 1
        int faxDigits = 32; // faxNumberDigits - 1
        dialmap::NameRule nameRule = dialmap::NameRule::Extended;
    };
    static Display DisplayOf(const dialmap::DeviceLimits& limits, bool japaneseInterface,
                             int tagMode);

    CDlgDialEntry(const dialmap::EntryDialogContext& context,
                  const dialmap::DialEntryFields& fields, const Display& display,
                  dialmap::MessagePresenter* messages = nullptr, QWidget* parent = nullptr);
    ~CDlgDialEntry() override;

    // The fields after OK (checked; unused detail strings emptied).
    const dialmap::DialEntryFields& fields() const { return m_fields; }
    // Given to the detail dialog's "..." button.
    void setKeyChooser(CDlgDialDetail::KeyChooser chooser) { m_keyChooser = std::move(chooser); }

    void accept() override;

    // Opens the dialog on abbreviated entry / one-touch dial INDEX of the context's book (-1: a
    // new entry at the lowest free number) and stores the result into the book. Answers the
    // index stored, or nothing on Cancel (and when every number is taken).
    static std::optional<int> EditEntry(QWidget* parent, const EntryEditContext& edit,
                                        dialmap::EntryTwin twin, int index);

private:
    void SetUpFields();
    void ShowFields();
    void ShowDetail();
    void OpenDetail();
    QWidget* WidgetOf(dialmap::EntryField field) const;

    std::unique_ptr<Ui::CDlgDialEntry> m_ui;
    dialmap::EntryDialogContext m_context;
    dialmap::DialEntryFields m_fields;
    Display m_display;
    dialmap::MessagePresenter* m_messages;
    CDlgDialDetail::KeyChooser m_keyChooser;
    CSearchCharRow* m_searchChar = nullptr;
};
