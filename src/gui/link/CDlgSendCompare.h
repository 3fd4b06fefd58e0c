#pragma once

#include <QDialog>
#include <memory>
#include <string_view>

namespace Ui {
class CDlgSendCompare;
}
namespace dialmap {
struct EntryDiff;
struct FieldDiff;
struct ImageDiff;
} // namespace dialmap
class QPushButton;

// How the compare window shows search characters: the device's mode and tag style.
struct CompareSearchStyle {
    bool searchCharMode = false;
    int tagMode = 0;
};

// What a send will change on the device: one row per added, removed or changed entry, its
// fields below it, with Send and Cancel. The check box says whether sends of this kind compare
// first; the caller stores it.
class CDlgSendCompare : public QDialog {
    Q_OBJECT
public:
    CDlgSendCompare(const dialmap::ImageDiff& diff, bool sendAll, bool compareChecked, int codePage,
                    CompareSearchStyle style, QWidget* parent = nullptr);
    ~CDlgSendCompare() override;

    static constexpr int kDialogId = 2001;

    bool compareChecked() const;

    // The title the screens give a difference's field ("name", "faxNumber", "permitId3", ...)
    // in the interface language; empty for a field this window does not know.
    static QString FieldTitle(std::string_view field, CompareSearchStyle style = {});
    // One field's line in the interface language: its title, and the values as the screens
    // show them (mode, speed and kind names, ON/OFF, destinations by list and number).
    static QString FieldLine(const dialmap::FieldDiff& f, int codePage,
                             CompareSearchStyle style = {});

    // An entry's row: its list, number, name and kind of change, in the interface language.
    static QStringList EntryColumns(const dialmap::EntryDiff& e, int codePage);

private:
    void Fill(const dialmap::ImageDiff& diff, int codePage, CompareSearchStyle style);

    std::unique_ptr<Ui::CDlgSendCompare> ui;
};
