#pragma once

#include "core/book/AbbrList.h"
#include "core/book/CompositeDials.h"
#include "core/rules/InputRules.h"

#include <QDialog>
#include <memory>
#include <optional>

class CSearchCharRow;
class QLineEdit;
namespace dialmap {
class DeviceImage;
class DialBook;
class MessagePresenter;
} // namespace dialmap
namespace Ui {
class CDlgGroupDial;
}

// The group dial dialog (1466): number, group name, tag or search character (Japanese
// interface) and the destination list, whose Add opens the destination picker. The program dial
// dialog is the same form with a start time. OK checks the fields; Cancel changes nothing.
class CDlgGroupDial : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1466;
    static constexpr int kProgramDialogId = 148;

    struct Display {
        bool japaneseInterface = false;
        dialmap::SearchCharStyle style;
        int nameBytes = 20; // dialNameLen - 1
        bool autoName = true;
        bool abbreviatedTab = true; // the picker offers the abbreviated dials
        dialmap::NameRule nameRule = dialmap::NameRule::Extended;
    };
    static Display DisplayOf(const dialmap::DialBook& book, const dialmap::DeviceImage& image,
                             int tagMode);

    CDlgGroupDial(const dialmap::DialBook& book, const dialmap::CompositeContext& context,
                  const dialmap::CompositeFields& fields, const Display& display,
                  dialmap::MessagePresenter* messages = nullptr, QWidget* parent = nullptr);
    ~CDlgGroupDial() override;

    // The fields after OK (checked, a waiting chain removed, the automatic name given).
    const dialmap::CompositeFields& fields() const { return m_fields; }

    void accept() override;

    // Opens the dialog on dial entry INDEX of BOOK (-1: a new group at the lowest free number)
    // and stores the result. Answers the index stored, or nothing on Cancel.
    static std::optional<int> EditGroup(QWidget* parent, dialmap::DialBook& book,
                                        const dialmap::DeviceImage& image, int index, int tagMode,
                                        dialmap::MessagePresenter* messages);

protected:
    // A program dial of KIND (4 to 11): the start-time row and the program's purpose.
    CDlgGroupDial(int programKind, const dialmap::DialBook& book,
                  const dialmap::CompositeContext& context, const dialmap::CompositeFields& fields,
                  const Display& display, dialmap::MessagePresenter* messages, QWidget* parent);

private:
    bool IsProgram() const { return m_programKind != 0; }
    void SetUp(const dialmap::DialBook& book);
    void ShowFields();
    void ShowTimer();
    // The line edits of the start-time spin boxes.
    QLineEdit* HourEdit() const;
    QLineEdit* MinuteEdit() const;
    QWidget* WidgetOf(dialmap::CompositeField field) const;

    std::unique_ptr<Ui::CDlgGroupDial> m_ui;
    int m_programKind = 0;
    dialmap::CompositeContext m_context;
    dialmap::CompositeFields m_fields;
    Display m_display;
    dialmap::MessagePresenter* m_messages;
    CSearchCharRow* m_searchChar = nullptr;
};
