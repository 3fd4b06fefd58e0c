/*
 * Drives imports from a list view's Import button through the tool, the file chooser, the column
 * map, the confirmation and the add or overwrite dialog, and checks the book, the messages and the
 * summary text. Each dialog runs inside the call that opens it, so a test registers its handler
 * with WhenShown before that call, and the handlers nest in the order the dialogs appear.
 * ViewFixture supplies the scripted answers and records what the view reports. The later tests
 * mostly skip the view and give rows straight to CDlgImportConfirm on a small book built by
 * AbbrBook.
 */
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"

#include "core/book/DemoBook.h"
#include "core/document/FileChooser.h"
#include "core/format/ImageFile.h"
#include "core/format/ImportPlacement.h"
#include "core/image/ItemIds.h"
#include "core/platform/CodePage.h"
#include "core/strings/StringLibrary.h"
#include "gui/views/import/CDlgImportConfirm.h"
#include "gui/views/import/ImportRowModel.h"
#include "gui/views/import/ImportSummary.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include "support/ViewTestWidgets.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::SelectRows;
using dialmap::testing::TestImage;
using dialmap::testing::WhenShown;

namespace {

// Answers the open-file dialog with one path.
struct ScriptedChooser : FileChooser {
    QString path;
    int asked = 0;
    // Gives back the path without looking at it, so a test can hand the import a missing file or a
    // directory. It does not play a cancelled choice, since it returns a value in every case.
    std::optional<QString> ChooseOpenFile(const Request&) override {
        ++asked;
        return path;
    }
    std::optional<QString> ChooseSaveFile(const Request&) override { return std::nullopt; }
};

// Writes the bytes without text translation, so the line ends in the test data reach the parser
// unchanged. The file is closed when the function returns, so its content is complete before the
// import opens it. A failed open is reported as a test failure, yet the path still comes back.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Picks KIND in the Import Tool once it shows.
void ChooseKind(int kind, std::function<void()> next = {}) {
    // The handler runs after ChooseKind has returned, so it captures KIND and NEXT by value. NEXT
    // registers the handlers for the dialogs that follow, and therefore must run before accept
    // lets the import go on.
    WhenShown<QDialog>("importToolDialog", [=](QDialog* tool) {
        Child<QListWidget>(tool, "kindList")->setCurrentRow(kind);
        if (next)
            next();
        tool->accept();
    });
}

// Reads the display text in the model's row order, so the result also shows how the rows are
// sorted. Rows that a table merely hides are still included.
QStringList Column(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts.push_back(model->index(r, column).data().toString());
    return texts;
}

// An abbreviated list of COUNT free entries with ENTRIES (index, name, fax number) registered.
DialBook AbbrBook(size_t count,
                  const std::vector<std::tuple<size_t, const char*, const char*>>& entries) {
    DialBook book;
    for (size_t i = 0; i < count; ++i)
        book.abbr.push_back(FreeAbbrRecord(int32_t(i)));
    // The class list is given one element for each abbreviated entry, so both can be used with the
    // same index.
    book.classes.assign(book.abbr.size(), kClassNone);
    for (const auto& [index, name, fax] : entries) {
        // The index goes in unchecked, so callers must keep it below COUNT. Entries not named stay
        // free, which is what lets tests predict the first free number.
        book.abbr[index].registered = 1;
        book.abbr[index].name = name;
        book.abbr[index].faxNumber = fax;
    }
    return book;
}

// Everything a list view needs around it. The services point at the members of this object, and
// the status callback captures its address, so a fixture must stay where it is and outlive the
// views made from it; the tests get this by declaring the view after it.
struct ViewFixture {
    TestImage data{3};
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    ScriptedChooser chooser;
    QTemporaryDir dir;
    QStringList status; // what the view said in the status bar
    ViewServices Services() {
        ViewServices services = flags.Services(data.Context(), &messages);
        services.files = &chooser;
        services.status = [this](const QString& text) { status << text; };
        return services;
    }
};

// CSV, column map, confirmation with one invalid row corrected, overwrite from 0005: the list
// shows the rows in their new places and Apply puts them into the image.
TEST(ImportDialogsTest, CsvOverwriteFromAnEntryAfterCorrectingARow) {
    ViewFixture f;
    SeedDemoBook(f.data.image(), false);
    CDlgAbbr view(f.Services());
    view.show();
    view.Fill();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");
    // Smith is a plain row. Brown has a letter in the number and gets the "!" mark. Adams tests
    // the quoting: the quotes around the name and the apostrophe before the number must both be
    // gone in the book.
    f.chooser.path = WriteFile(
        f.dir, "book.csv", "Name,Fax\r\nSmith,012345\r\nBrown,03-x\r\n\"Adams\",'0311112222\r\n");

    QStringList marks, names, marksAfterEdit;
    QString overwriteText;
    ChooseKind(0, [&] {
        WhenShown<QDialog>("dialImportDialog", [&](QDialog* map) {
            // The header names are matched to the fields without any choice by the user, and the
            // combos show them with their quotes. The file has no column for speed, so that combo
            // stays at index 0.
            EXPECT_EQ(Child<QComboBox>(map, "nameCombo")->currentText(), "\"Name\"");
            EXPECT_EQ(Child<QComboBox>(map, "faxCombo")->currentText(), "\"Fax\"");
            EXPECT_EQ(Child<QComboBox>(map, "speedCombo")->currentIndex(), 0);
            WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
                auto* table = Child<QTableView>(confirm, "rowTable");
                const QAbstractItemModel* model = table->model();
                marks = Column(model, 0);
                names = Column(model, 1);
                // Overwrite refuses while a row is invalid.
                QTest::mouseClick(Child<QPushButton>(confirm, "overwriteButton"), Qt::LeftButton);
                // The row is found by name because the confirmation sorts: Brown is second in the
                // file and at index 1 here too, but Smith and Adams have changed places.
                const int brown = names.indexOf("Brown");
                table->selectRow(brown);
                WhenShown<QDialog>("dialEntryDialog", [](QDialog* entry) {
                    EXPECT_FALSE(Child<QLineEdit>(entry, "numberEdit")->isEnabled());
                    auto* fax = Child<QLineEdit>(entry, "faxEdit");
                    // keyClicks types into the existing text, so the invalid number has to be
                    // cleared first.
                    fax->clear();
                    QTest::keyClicks(fax, "0399990000");
                    entry->accept();
                });
                QTest::mouseClick(Child<QPushButton>(confirm, "editButton"), Qt::LeftButton);
                // Read again through the same model, which shows that the correction removed the
                // mark without a new list being set.
                marksAfterEdit = Column(model, 0);
                WhenShown<QDialog>("importOverwriteDialog", [](QDialog* choose) {
                    auto* entries = Child<QTreeWidget>(choose, "entryList");
                    // The first free number is proposed; another one is chosen.
                    ASSERT_EQ(entries->selectedItems().size(), 1);
                    EXPECT_EQ(entries->selectedItems()[0], entries->currentItem());
                    // Entry 5 becomes the start, so the three rows go to 5, 6 and 7 in sorted
                    // order: Adams, Brown, Smith.
                    entries->setCurrentItem(entries->topLevelItem(5));
                    choose->accept();
                });
                QTest::mouseClick(Child<QPushButton>(confirm, "overwriteButton"), Qt::LeftButton);
            });
            map->accept();
        });
    });
    // The refusal while a row is invalid, the question before the overwrite, the summary.
    f.messages.Script({MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok});
    // The click returns only when the whole chain of dialogs has closed, so the checks below see
    // the final state and the local variables captured by reference are still alive in the
    // handlers.
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);

    EXPECT_EQ(names, (QStringList{"Adams", "Brown", "Smith"})); // sorted by name
    EXPECT_EQ(marks, (QStringList{"", "!", ""}));
    EXPECT_EQ(marksAfterEdit, (QStringList{"", "", ""}));
    ASSERT_EQ(f.messages.Requests().size(), 3u);
    EXPECT_EQ(f.messages.Requests()[0].code, int(MessageCode::ImportFullMemberData));
    const MessageRequest& box = f.messages.Requests()[1];
    EXPECT_EQ(box.kind, MessageKind::Formatted);
    // The range follows from the start and the row count: 5 to 5 + 3 - 1 = 7.
    EXPECT_EQ(box.text, "Numbers 5 to 7 will be overwritten. Continue?");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    const MessageRequest& summary = f.messages.Requests()[2];
    EXPECT_EQ(summary.code, int(StrId::stImportDone));
    // The dash between the numbers is not ASCII, so the message bytes are converted from code page
    // 1252 before they are compared with the Unicode text.
    EXPECT_EQ(ToUnicode(summary.text, 1252),
              QString::fromUtf8("The import is finished.\n3 entries overwritten, numbers "
                                "0005–0007."));

    for (const auto& [number, name] :
         std::vector<std::pair<int, QString>>{{5, "Adams"}, {6, "Brown"}, {7, "Smith"}}) {
        // A row position is not the entry number, so the row is looked up by number; -1 means that
        // the number is not in the list.
        const int row = list->FindRowByNumber(number);
        ASSERT_GE(row, 0) << number;
        EXPECT_EQ(list->RowText(row, 1), name);
        EXPECT_TRUE(list->IsRowSelected(row)) << number;
    }
    EXPECT_EQ(f.flags.viewEdited, 1);
    EXPECT_EQ(Child<QLineEdit>(&view, "registrationCountEdit")->text(),
              QString::number(list->RowCount()));
    // The book is loaded again from the image after Apply, so the checks below read what was
    // really stored and not the view's working copy.
    EXPECT_EQ(view.Apply(), 0);
    DialBook book;
    LoadDialBook(f.data.image(), book, false);
    EXPECT_EQ(book.abbr[5].name, "Adams");
    EXPECT_EQ(book.abbr[5].faxNumber, "0311112222");
    EXPECT_EQ(book.abbr[6].faxNumber, "0399990000");
    EXPECT_EQ(book.abbr[7].faxNumber, "012345");
}

// Return keeps the column map open; a refusal of the file or of its kind opens no dialog.
TEST(ImportDialogsTest, FileChecksAndReturnToTheColumnMap) {
    ViewFixture f;
    SeedDemoBook(f.data.image(), false);
    CDlg1Tch view(f.Services());
    view.show();
    view.Fill();
    const QString csv = WriteFile(f.dir, "UPPER.CSV", "Name,Fax\nSmith,012345\n");
    const QString text = WriteFile(f.dir, "book.txt", "Name,Fax\nSmith,012345\n");
    // The cases tell the two refusals apart. The directory has no .csv ending either, yet the open
    // failure is expected for it, so that check wins over the type. The last case uses a valid CSV
    // file under a kind that does not take it.
    struct Case {
        int kind;
        QString path;
        std::vector<int> codes;
    } cases[] = {
        {0, f.dir.filePath("missing.csv"), {int(MessageCode::FileOpenFailed)}},
        {0, f.dir.path(), {int(MessageCode::FileOpenFailed)}},
        {0, text, {int(MessageCode::FileWrongType)}},
        {1, csv, {int(MessageCode::FileWrongType)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Codes are collected over the life of the fixture, so they are cleared to leave each case
        // with its own.
        f.messages.Clear();
        f.chooser.path = c.path;
        // No follow-up handler is given, because a refused file must not lead to another dialog.
        ChooseKind(c.kind);
        QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
        EXPECT_EQ(f.messages.Codes(), c.codes);
    }

    // An upper-case extension is accepted; Return from the confirmation comes back to the map
    // with the operator's choice, and Cancel there leaves the list as it was.
    f.messages.Clear();
    f.chooser.path = csv;
    int confirmations = 0;
    // Starts at -1, which no choice made here can give, so the check fails if the code after the
    // confirmation was never reached.
    int keptChoice = -1;
    ChooseKind(0, [&] {
        WhenShown<QDialog>("dialImportDialog", [&](QDialog* map) {
            Child<QComboBox>(map, "speedCombo")->setCurrentIndex(2);
            WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
                ++confirmations;
                QTest::mouseClick(Child<QPushButton>(confirm, "returnButton"), Qt::LeftButton);
            });
            // The confirmation opens and closes inside this call. After Return the call comes back
            // with the map still open, so the lines below examine it in that state.
            map->accept();
            EXPECT_TRUE(map->isVisible());
            keptChoice = Child<QComboBox>(map, "speedCombo")->currentIndex();
            // The map must be closed here, as the click that started the import does not return
            // while it is open.
            map->reject();
        });
    });
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(keptChoice, 2);
    EXPECT_TRUE(f.messages.Empty());
    EXPECT_EQ(f.flags.viewEdited, 0);
}

// Data files: one of another device class is refused with nothing changed, an unapplied edit
// included; one of the same class replaces the dials.
TEST(ImportDialogsTest, DataFileOfAnotherClassChangesNothing) {
    ViewFixture f;
    SeedDemoBook(f.data.image(), false);
    CDlgAbbr view(f.Services());
    view.show();
    view.Fill();
    auto* list = Child<CSortListCtrl>(&view, "abbrList");

    // Builds a data file from a separate image of the given PROFILE: 3 matches the fixture's image
    // and 4 does not. Entry 3 is registered under ENTRYNAME, so an accepted import can be
    // recognised by one known row.
    const auto dataFile = [&](int profile, const QString& name, const char* entryName) {
        dialmap::testing::LocalImage other(profile);
        // A profile without abbreviated dials has no entry 3 to write to, so its file goes out
        // without the name.
        if (other.limits.abbrCount > 0) {
            auto e = other.image.abbr(3);
            e.setRegistered(1);
            // Copies the characters without a terminating zero and without a length check, so the
            // name has to fit the field.
            std::copy_n(entryName, std::strlen(entryName), e.name().begin());
        }
        for (ItemSlot& slot : other.image.items)
            slot.toSend = 1;
        return WriteFile(f.dir, name, ImageBytes(other.image, false, 0));
    };

    // An unapplied delete, then a refused file.
    const int rowsBefore = list->RowCount();
    list->SelectRow(0);
    f.messages.Script({MessageAnswer::Yes});
    QTest::mouseClick(Child<QPushButton>(&view, "deleteButton"), Qt::LeftButton);
    ASSERT_EQ(list->RowCount(), rowsBefore - 1);
    // The delete raised these flags itself. They are reset so that the zero and false expected
    // further down speak for the refused import alone.
    f.flags.viewEdited = 0;
    f.flags.modified = false;
    // Taken after the delete, so the comparison shows what the import did to the item and not what
    // the delete did.
    const std::vector<uint8_t> abbrBefore = f.data.Item(IMG_ABBR);

    f.messages.Clear();
    f.chooser.path = dataFile(4, "other.kvb", "OTHER");
    f.messages.Script({MessageAnswer::Ok});
    ChooseKind(2);
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
    // The order matters: the question comes first, and the file's class is reported only after the
    // user has said OK.
    EXPECT_EQ(f.messages.Codes(), (std::vector<int>{int(MessageCode::ConfirmOneTouchOverImport),
                                                    int(MessageCode::ImportFileVersionMismatch)}));
    EXPECT_EQ(f.flags.viewEdited, 0);
    EXPECT_FALSE(f.flags.modified);
    EXPECT_EQ(f.data.Item(IMG_ABBR), abbrBefore);
    EXPECT_EQ(list->RowCount(), rowsBefore - 1); // the delete is still there

    // Cancel at the question changes nothing either; OK with a file of this class imports.
    f.messages.Clear();
    f.chooser.path = dataFile(3, "same.kvb", "SAME");
    f.messages.Script({MessageAnswer::Cancel});
    ChooseKind(2);
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
    EXPECT_EQ(f.data.Item(IMG_ABBR), abbrBefore);
    f.messages.Script({MessageAnswer::Ok});
    ChooseKind(2);
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
    EXPECT_EQ(f.flags.viewEdited, 1);
    // The file replaces the list and does not merge into it: of all the earlier rows none is left,
    // only the one entry that the data file registers.
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->RowText(0, 1), "SAME");
}

// Add: rows marked "!" are left out after the question; the selected rows pair with the chosen
// free entry and those below it; a deleted pairing leaves its entry free.
// Rows of an address file that the device would misdial (a number longer than the device
// dials, letters in a number, a subaddress too long) carry their "!" mark in the confirmation
// and are not added.
TEST(ImportDialogsTest, AddressFileRowsWithErrorsAreMarkedAndLeftOut) {
    ViewFixture f;
    CDlg1Tch view(f.Services());
    view.show();
    view.Fill();
    const DialBook& book = view.Book();
    const std::vector<size_t> free = FreeEntries(book, ImportTarget::Dial);
    // Five free entries are enough for all five rows of the file, so a lack of space cannot be the
    // reason why some are left out.
    ASSERT_GE(free.size(), 5u);
    // Two rows are good. The others each have one error: a number of 40 digits, letters inside a
    // number, and a subaddress of 30 digits.
    const QByteArray fdt = "// This is VeltrinDovo Dialmap Utility Data.\r\n"
                           "[VERSION]=2\r\n"
                           "[FAX_ADDR]=1,1,,Good,012345,,\r\n"
                           "[FAX_ADDR]=1,2,,Long,0123456789012345678901234567890123456789,,\r\n"
                           "[FAX_ADDR]=1,3,,Letters,03ab45,,\r\n"
                           "[FAX_ADDR]=1,4,,Sub,0444,123456789012345678901234567890,\r\n"
                           "[FAX_ADDR]=1,5,,Fine,0555,,\r\n";
    f.chooser.path = WriteFile(f.dir, "book.fdt", fdt);

    QStringList marks;
    QStringList reasons;
    // Stays -1 if the add dialog never opens, which then differs from a dialog that opens with an
    // empty list.
    int offered = -1;
    ChooseKind(1, [&] {
        WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
            const QAbstractItemModel* model = Child<QTableView>(confirm, "rowTable")->model();
            // Each mark is joined to its row's name, so the lists can be sorted later and compared
            // without relying on the order in the model.
            for (int r = 0; r < model->rowCount(); ++r) {
                marks << model->index(r, 1).data().toString() + "=" +
                             model->index(r, 0).data().toString();
                reasons << model->index(r, 1).data().toString() + ": " +
                               model->index(r, 0).data(Qt::ToolTipRole).toString();
            }
            // Registered before the click on Add. Both dialogs are then rejected, because this
            // test needs only the number of rows offered and must place nothing.
            WhenShown<QDialog>("importAddDialog", [&](QDialog* add) {
                offered = Child<QTreeWidget>(add, "rowList")->topLevelItemCount();
                add->reject();
            });
            QTest::mouseClick(Child<QPushButton>(confirm, "addButton"), Qt::LeftButton);
            confirm->reject();
        });
    });
    f.messages.Script({MessageAnswer::Ok}); // the marked rows are left out
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);

    marks.sort();
    EXPECT_EQ(marks, (QStringList{"Fine=", "Good=", "Letters=!", "Long=!", "Sub=!"}));
    // A marked row says why in its tool tip; a clean one says nothing.
    reasons.sort();
    EXPECT_EQ(reasons[0], "Fine: ");
    EXPECT_EQ(reasons[2], "Letters: characters in the fax number that the device does not dial");
    // Only the start is compared, so the test does not depend on the length limit that the reason
    // goes on to name.
    EXPECT_TRUE(reasons[3].startsWith("Long: fax number longer than ")) << reasons[3].toStdString();
    EXPECT_TRUE(reasons[4].startsWith("Sub: subaddress")) << reasons[4].toStdString();
    // Five rows less the three marked ones.
    EXPECT_EQ(offered, 2);
}

// Follows pairings through the add dialog: ten rows are read, two are invalid, the remaining eight
// are paired in advance, three are paired a second time and two pairings are removed. Nine entries
// are written, because one row may fill more than one entry.
TEST(ImportDialogsTest, AddPairsRowsWithFreeEntries) {
    ViewFixture f;
    SeedDemoBook(f.data.image(), false);
    CDlg1Tch view(f.Services());
    view.show();
    view.Fill();
    const DialBook& book = view.Book();
    const std::vector<size_t> free = FreeEntries(book, ImportTarget::Dial);
    ASSERT_GE(free.size(), 8u);
    QByteArray csv = "Name,Fax\n";
    for (int i = 0; i < 10; ++i)
        csv +=
            QByteArray("Row") + char('A' + i) +
            (i == 3 || i == 7 ? QByteArray(",bad\n") : ",0123450" + QByteArray::number(i) + "\n");
    f.chooser.path = WriteFile(f.dir, "ten.csv", csv);

    int offered = -1;
    QString hint;
    std::vector<QString> proposed;
    ChooseKind(0, [&] {
        WhenShown<QDialog>("dialImportDialog", [&](QDialog* map) {
            WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
                WhenShown<QDialog>("importAddDialog", [&](QDialog* add) {
                    auto* rows = Child<QTreeWidget>(add, "rowList");
                    auto* entries = Child<QTreeWidget>(add, "dialEntryList");
                    offered = rows->topLevelItemCount();
                    // The rows start paired with the free numbers from the first on.
                    hint = Child<QLabel>(add, "hintLabel")->text();
                    // Copied before anything is changed. The eight valid rows fill entries 0 to 7,
                    // so RowJ is at 7 and entry 8 is empty.
                    for (int e = 0; e < entries->topLevelItemCount(); ++e)
                        proposed.push_back(entries->topLevelItem(e)->text(1));
                    // Another place for the first three rows.
                    rows->clearSelection();
                    // Both lists come with rows already selected from the proposal; without
                    // clearing them, Add would act on more than the rows picked below.
                    entries->clearSelection();
                    for (int r : {0, 1, 2})
                        rows->topLevelItem(r)->setSelected(true);
                    // One selected entry is enough as a start: the three rows go to 8, 9 and 10.
                    // Their first pairings at 0, 1 and 2 remain, so RowA, RowB and RowC now stand
                    // in two places each.
                    entries->topLevelItem(8)->setSelected(true);
                    QTest::mouseClick(Child<QPushButton>(add, "addButton"), Qt::LeftButton);
                    EXPECT_EQ(entries->selectedItems().size(), 3);
                    EXPECT_EQ(entries->topLevelItem(10)->text(1), "RowC");
                    // Undo two pairings.
                    entries->clearSelection();
                    // Frees the first places of RowA and RowB. RowC keeps both of its places, 2
                    // and 10, and that is checked in the book at the end.
                    for (int e : {0, 1})
                        entries->topLevelItem(e)->setSelected(true);
                    QTest::mouseClick(Child<QPushButton>(add, "deleteButton"), Qt::LeftButton);
                    EXPECT_EQ(entries->topLevelItem(1)->text(1), "");
                    add->accept();
                });
                QTest::mouseClick(Child<QPushButton>(confirm, "addButton"), Qt::LeftButton);
            });
            map->accept();
        });
    });
    f.messages.Script({MessageAnswer::Ok, MessageAnswer::Ok}); // the marked rows are left out
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);

    EXPECT_EQ(f.messages.Codes(), (std::vector<int>{int(MessageCode::ImportMemberDataSpace),
                                                    int(StrId::stImportDone)}));
    EXPECT_EQ(offered, 8);
    ASSERT_GE(proposed.size(), 9u);
    EXPECT_EQ(proposed[0], "RowA");
    EXPECT_EQ(proposed[7], "RowJ");
    EXPECT_EQ(proposed[8], "");
    const auto number = [&](size_t k) {
        // Dial numbers start at 1 while the book's index starts at 0, so index 6 is shown as
        // "0007".
        return QStringLiteral("%1").arg(free[k] + 1, 4, 10, QLatin1Char('0'));
    };
    EXPECT_TRUE(hint.contains(number(0))) << hint.toStdString();
    // The status bar and the summary say what was written and what was left out.
    ASSERT_EQ(f.status.size(), 1);
    // Eight proposed pairings plus three new ones less two deleted give nine. The numbers start at
    // the third free one, since the first two were freed again.
    EXPECT_TRUE(
        f.status[0].startsWith(QStringLiteral("9 entries added, numbers %1").arg(number(2))))
        << f.status[0].toStdString();
    EXPECT_TRUE(f.status[0].endsWith(
        "2 rows skipped: characters in the fax number that the device does not dial."))
        << f.status[0].toStdString();
    EXPECT_EQ(book.dials[free[0]].registered, 0);
    EXPECT_EQ(book.dials[free[1]].registered, 0);
    EXPECT_EQ(book.dials[free[2]].name, "RowC");
    EXPECT_EQ(book.dials[free[8]].name, "RowA");
    EXPECT_EQ(book.dials[free[10]].name, "RowC");
    // An added dial also gets its kind set, not just the name and the number.
    EXPECT_EQ(book.dials[free[10]].kind, kWorkOneTouch);
    EXPECT_EQ(f.flags.viewEdited, 1);
    auto* list = Child<CSortListCtrl>(&view, "dialList");
    // The view selects what was added, so the user finds the new entries after the dialogs have
    // closed.
    EXPECT_TRUE(list->IsRowSelected(list->FindRowByNumber(int(free[10]) + 1)));
}

// The demo book and a file with three new rows, two the book holds and one that moved: the
// counts, the match column and the default choices; Add gives three entries and one update, and
// the same file again finds nothing to add.
TEST(ImportDialogsTest, RowsMatchedAgainstTheBook) {
    ViewFixture f;
    SeedDemoBook(f.data.image(), false);
    CDlgAbbr view(f.Services());
    view.show();
    view.Fill();
    const DialBook& book = view.Book();
    // The matching ignores the way a number is written and the case of a name: "03-1234-5678"
    // meets the stored "0312345678", and "fukuoka depot" counts as already in the book. Osaka
    // Branch is found by name but has a new number. The other three are new.
    f.chooser.path = WriteFile(f.dir, "branches.csv",
                               "Name,Fax\nKyoto Office,075-111-2222\nKobe Port,078-333-4444\n"
                               "Sendai Store,022-555-6666\nHead Office,03-1234-5678\n"
                               "fukuoka depot,092 222 3333\nOsaka Branch,06-6123-9999\n");
    // Taken before the import, while these entries are still free. The book is a reference to the
    // view's own, so asking again later would give other numbers.
    const std::vector<size_t> free = FreeEntries(book, ImportTarget::Abbreviated);
    const AbbrWorkRecord osakaBefore = book.abbr[1];

    // What one pass through the dialogs showed. The counts of -1 mean that the dialog or step that
    // sets them was never reached.
    struct Seen {
        QString counts;
        std::map<QString, std::pair<QString, QString>> byName; // match, action
        int shownWithFilter = -1;
        int offered = -1;
    };
    // Runs the import of the same file once. With ADD the rows go through the add dialog; without
    // it the test expects that there is nothing to add, and leaves by Return.
    const auto run = [&](Seen& seen, bool add) {
        ChooseKind(0, [&, add] {
            WhenShown<QDialog>("dialImportDialog", [&, add](QDialog* map) {
                WhenShown<QDialog>("importConfirmDialog", [&, add](QDialog* confirm) {
                    auto* table = Child<QTableView>(confirm, "rowTable");
                    const QAbstractItemModel* model = table->model();
                    seen.counts = Child<QLabel>(confirm, "countsLabel")->text();
                    for (int r = 0; r < model->rowCount(); ++r)
                        seen.byName[model->index(r, 1).data().toString()] = {
                            model->index(r, ImportRowModel::MatchColumn).data().toString(),
                            model->index(r, ImportRowModel::ActionColumn).data().toString()};
                    // The filter hides rows in the table and leaves the model's row count alone,
                    // so the visible rows have to be counted with isRowHidden. It is set back to
                    // the first choice afterwards, so the rest of the pass starts from the
                    // unfiltered list.
                    auto* filter = Child<QComboBox>(confirm, "filterCombo");
                    filter->setCurrentIndex(filter->findText("New"));
                    seen.shownWithFilter = 0;
                    for (int r = 0; r < model->rowCount(); ++r)
                        seen.shownWithFilter += table->isRowHidden(r) ? 0 : 1;
                    filter->setCurrentIndex(0);
                    if (add) {
                        WhenShown<QDialog>("importAddDialog", [&](QDialog* dialog) {
                            seen.offered =
                                Child<QTreeWidget>(dialog, "rowList")->topLevelItemCount();
                            dialog->accept();
                        });
                        QTest::mouseClick(Child<QPushButton>(confirm, "addButton"), Qt::LeftButton);
                    } else {
                        // Nothing to add: the confirmation says so and stays.
                        QTest::mouseClick(Child<QPushButton>(confirm, "addButton"), Qt::LeftButton);
                        EXPECT_TRUE(confirm->isVisible());
                        QTest::mouseClick(Child<QPushButton>(confirm, "returnButton"),
                                          Qt::LeftButton);
                    }
                });
                map->accept();
                // After a finished add the map has closed by itself. After Return it is still open
                // and must be rejected, or the import would not end.
                if (map->isVisible())
                    map->reject();
            });
        });
        QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
    };

    Seen first;
    f.messages.Script({MessageAnswer::Ok});
    run(first, true);
    EXPECT_EQ(first.counts, "3 new, 2 already in the book, 1 differs");
    EXPECT_EQ(first.shownWithFilter, 3);
    EXPECT_EQ(first.offered, 3);
    EXPECT_EQ(first.byName["Kyoto Office"], std::make_pair(QString("New"), QString("Add")));
    EXPECT_EQ(first.byName["Head Office"],
              std::make_pair(QString("In the book: 0000"), QString("Skip")));
    EXPECT_EQ(first.byName["Osaka Branch"],
              std::make_pair(QString("Differs from 0001"), QString("Update 0001")));
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(book.abbr[free[k]].registered, 1) << k;
    // The entry after the three new ones is still free, so the update did not use up a number of
    // its own.
    EXPECT_EQ(book.abbr[free[3]].registered, 0);
    // The expected record is the old one with only the number changed. Comparing whole records
    // shows that the update kept every other field.
    AbbrWorkRecord osaka = osakaBefore;
    osaka.faxNumber = "06-6123-9999";
    EXPECT_EQ(book.abbr[1], osaka);
    // A skipped row does not touch its entry: the stored number keeps its form without hyphens.
    EXPECT_EQ(book.abbr[0].faxNumber, "0312345678");
    ASSERT_EQ(f.status.size(), 1);
    // Abbreviated numbers are the index itself, so no 1 is added here as it is for dials.
    EXPECT_EQ(f.status[0].toStdString(),
              QStringLiteral("3 entries added, numbers %1, %2, %3; 1 entry updated, "
                             "number 0001; 2 rows skipped: already in the book.")
                  .arg(free[0], 4, 10, QLatin1Char('0'))
                  .arg(free[1], 4, 10, QLatin1Char('0'))
                  .arg(free[2], 4, 10, QLatin1Char('0'))
                  .toStdString());

    // A copy is needed, because the reference would follow whatever the second pass does.
    const DialBook afterFirst = book;
    Seen second;
    f.messages.Clear();
    f.messages.Script({MessageAnswer::Ok});
    run(second, false);
    // The three added entries and the updated one now match too: 3 + 2 + 1 = 6.
    EXPECT_EQ(second.counts, "0 new, 6 already in the book, 0 differ");
    // The notice that there is nothing to add carries the same code as the closing summary.
    EXPECT_EQ(f.messages.Codes(), std::vector<int>{int(StrId::stImportDone)});
    EXPECT_EQ(book.abbr, afterFirst.abbr);
}

// The choice per row: the selected rows take the one chosen where it is allowed; a row that two
// entries match names the other one; Add with nothing to add makes only the updates.
TEST(ImportDialogsTest, ChoicesPerRowAndTwoEntriesThatMatch) {
    DialBook book =
        AbbrBook(20, {{3, "Osaka", "06-1111"}, {5, "Osaka", "06-2222"}, {7, "Kobe", "078-1"}});
    DeviceImage image;
    RecordingPresenter messages;
    // The session works directly on this book, so the results can be read from it without a view
    // or an Apply.
    ImportDialogSession session{book, image, ImportTarget::Abbreviated, 0, &messages};
    ImportSource source;
    source.asIs = true; // the rows stay in this order
    CDlgImportConfirm dialog{source, session};
    dialog.show();
    // The first row matches entries 3 and 5 by name, with a number that neither has. The second
    // matches entry 7 by number, as "0781" and "078-1" are the same digits. The third matches
    // nothing.
    ImportRow osaka, kobe, fresh;
    osaka.name = "Osaka";
    osaka.faxNumber = "06-3333";
    kobe.name = "Kobe Port";
    kobe.faxNumber = "0781";
    fresh.name = "Nara";
    fresh.faxNumber = "0742-1";
    dialog.SetRows({osaka, kobe, fresh});
    auto* table = Child<QTableView>(&dialog, "rowTable");
    const QAbstractItemModel* model = table->model();
    const auto cell = [&](int row, int column) {
        return model->index(row, column).data().toString();
    };
    // The first matching entry becomes the one to update and the other is only named. The tool tip
    // lists both with their numbers, so the user can judge.
    EXPECT_EQ(cell(0, ImportRowModel::MatchColumn), "Differs from 0003 (also 0005)");
    EXPECT_EQ(model->index(0, ImportRowModel::MatchColumn).data(Qt::ToolTipRole).toString(),
              "0003 Osaka, 06-1111\n0005 Osaka, 06-2222");
    EXPECT_EQ(cell(1, ImportRowModel::ActionColumn), "Update 0007");
    EXPECT_EQ(cell(2, ImportRowModel::ActionColumn), "Add");

    // Skip the first row and the new one; Update cannot be given to the new row.
    auto* action = Child<QComboBox>(&dialog, "actionCombo");
    // Selects the rows and then makes the choice as a user would. Setting the index from code does
    // not emit activated, so the signal is sent by hand; without it the choice would not be
    // applied to the rows.
    const auto choose = [&](std::vector<int> rows, const QString& text) {
        table->clearSelection();
        for (const int r : rows)
            table->selectionModel()->select(model->index(r, 0), QItemSelectionModel::Select |
                                                                    QItemSelectionModel::Rows);
        action->setCurrentIndex(action->findText(text));
        emit action->activated(action->currentIndex());
    };
    choose({0, 2}, "Skip");
    // The new row has no entry to update, so this choice is ignored and the row keeps Skip from
    // the call before.
    choose({2}, "Update the matched entry");
    EXPECT_EQ(cell(0, ImportRowModel::ActionColumn), "Skip");
    EXPECT_EQ(cell(2, ImportRowModel::ActionColumn), "Skip");

    // Only the update is made; no dialog of free numbers opens.
    QTest::mouseClick(Child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(book.abbr[7].name, "Kobe Port");
    // The name is taken over, but the number keeps its stored form with the hyphen because the
    // row's number differs from it only in writing.
    EXPECT_EQ(book.abbr[7].faxNumber, "078-1");
    EXPECT_EQ(book.abbr[3].faxNumber, "06-1111");
    // Entry 0 is the first free one and would have been used if the new row had been added in
    // spite of Skip.
    EXPECT_EQ(book.abbr[0].registered, 0);
    EXPECT_EQ(session.updated, (std::vector<EntryRef>{EntryRef{BookList::Abbr, 7}}));
    EXPECT_EQ(ImportWords::Summary(session).toStdString(),
              "No entry added; 1 entry updated, number 0007; 2 rows skipped: skipped by choice.");
    // Accepting the confirmation reports nothing by itself here; the summary is built separately
    // from the session.
    EXPECT_TRUE(messages.Empty());
}

// The choice is edited in the list too: F2 or Enter on any cell of a row opens the choice of
// that row, typing on the choice picks by the first letter; the box below follows, and the list
// follows the box. A row marked "!" has no other choice and no editor.
TEST(ImportDialogsTest, ChoiceEditedInTheList) {
    DialBook book = AbbrBook(10, {{3, "Osaka", "06-1111"}});
    DeviceImage image;
    RecordingPresenter messages;
    ImportDialogSession session{book, image, ImportTarget::Abbreviated, 0, &messages};
    ImportSource source;
    source.asIs = true;
    CDlgImportConfirm dialog{source, session};
    dialog.show();
    ImportRow osaka, fresh, broken;
    // Same number as entry 3 under another name, so the row starts with the choice to update 0003.
    osaka.name = "Osaka North";
    osaka.faxNumber = "06-1111";
    fresh.name = "Nara";
    fresh.faxNumber = "0742-1";
    broken.name = "Broken";
    broken.faxNumber = "0742-2";
    // The mark is set by hand, as these rows do not come through a file parser that would find the
    // error.
    broken.mark = "!";
    dialog.SetRows({osaka, fresh, broken});
    auto* table = Child<QTableView>(&dialog, "rowTable");
    auto* action = Child<QComboBox>(&dialog, "actionCombo");
    QAbstractItemModel* model = table->model();
    const auto choiceCell = [&](int row) {
        return model->index(row, ImportRowModel::ActionColumn);
    };
    // Gives the open editor of a row's choice cell, or null when none is open or the widget there
    // is not a combo box.
    const auto editor = [&](int row) {
        return qobject_cast<QComboBox*>(table->indexWidget(choiceCell(row)));
    };
    const auto items = [](const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_FALSE(model->flags(choiceCell(2)) & Qt::ItemIsEditable);

    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Return}) {
        SCOPED_TRACE(int(key));
        // The current cell is in the name column on purpose: the key has to open the editor in the
        // choice column of the same row.
        table->setCurrentIndex(model->index(0, ImportRowModel::NameColumn));
        QTest::keyClick(table, key);
        QComboBox* combo = editor(0);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(items(combo), (QStringList{"Add", "Update 0003", "Skip"}));
        EXPECT_EQ(combo->currentText(), "Update 0003");
        EXPECT_EQ(combo->accessibleName(), "Add does");
        // Escape drops the editor at once, so no events need to be processed before the check,
        // unlike after Enter below.
        QTest::keyClick(combo, Qt::Key_Escape);
        EXPECT_EQ(editor(0), nullptr);
    }
    // Picked in the editor: written at once and shown below.
    table->setCurrentIndex(model->index(0, ImportRowModel::NameColumn));
    QTest::keyClick(table, Qt::Key_F2);
    QComboBox* combo = editor(0);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText("Skip"));
    // The choice reaches the model on this signal, before the editor closes, so the cell and the
    // box below can be checked while it is still open.
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(choiceCell(0).data().toString(), "Skip");
    EXPECT_EQ(action->currentText(), "Skip");
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents(); // Enter closes the editor from the event loop
    EXPECT_EQ(editor(0), nullptr);

    // Typing on the choice of the new row: "s" picks Skip; the row offers no update.
    table->setCurrentIndex(choiceCell(1));
    // The key both opens the editor and picks the item, so "Skip" is current without a second key.
    QTest::keyClick(table, Qt::Key_S);
    combo = editor(1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(items(combo), (QStringList{"Add", "Skip"}));
    EXPECT_EQ(combo->currentText(), "Skip");
    QTest::keyClick(combo, Qt::Key_Return);
    // The editor closes from the event loop after Enter, so pending events have to run before the
    // cell is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(choiceCell(1).data().toString(), "Skip");
    EXPECT_EQ(action->currentText(), "Skip");

    // The box below changes the list, and an open editor follows.
    table->selectRow(1);
    QTest::keyClick(table, Qt::Key_F2);
    ASSERT_NE(editor(1), nullptr);
    action->setCurrentIndex(action->findText("Add"));
    emit action->activated(action->currentIndex());
    EXPECT_EQ(choiceCell(1).data().toString(), "Add");
    // Whether the editor survives the change is left open. If it does, it must show the new choice
    // and not the old one.
    if (QComboBox* open = editor(1)) {
        EXPECT_EQ(open->currentText(), "Add");
    }
    // The marked row opens nothing, and Enter on it does not start the add.
    table->setCurrentIndex(model->index(2, ImportRowModel::NameColumn));
    QTest::keyClick(table, Qt::Key_F2);
    EXPECT_EQ(editor(2), nullptr);
    EXPECT_TRUE(messages.Empty());
}

// No free entry in any list: the updates chosen with the adds are made and the adds are
// reported as left out; with nothing but adds, message 44 refuses the whole add.
TEST(ImportDialogsTest, FullListStillTakesTheUpdatesChosenWithTheAdds) {
    for (const bool withUpdate : {true, false}) {
        SCOPED_TRACE(withUpdate);
        DialBook book;
        // Every entry is registered, so no add can find a place. Entry 4 is the one that the
        // second row will match; the others have names and numbers that neither row uses.
        for (size_t i = 0; i < 10; ++i) {
            book.abbr.push_back(FreeAbbrRecord(int32_t(i)));
            book.abbr[i].registered = 1;
            book.abbr[i].name = i == 4 ? "Osaka" : "Entry " + std::to_string(i);
            book.abbr[i].faxNumber = i == 4 ? "06-1111" : "099-" + std::to_string(i);
        }
        book.classes.assign(book.abbr.size(), kClassNone);
        const DialBook before = book;
        DeviceImage image;
        RecordingPresenter messages;
        ImportDialogSession session{book, image, ImportTarget::Abbreviated, 0, &messages};
        ImportSource source;
        source.asIs = true;
        CDlgImportConfirm dialog{source, session};
        dialog.show();
        ImportRow fresh, osaka;
        fresh.name = "Nara";
        fresh.faxNumber = "0742-1";
        // With the new name the row differs from entry 4 and becomes an update. With the old name
        // it equals the entry and is skipped, so only the add of Nara is left to do.
        osaka.name = withUpdate ? "Osaka North" : "Osaka";
        osaka.faxNumber = "06-1111";
        dialog.SetRows({fresh, osaka});

        QTest::mouseClick(Child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
        if (!withUpdate) {
            // With no update to make, the refusal is the single message. The dialog is not
            // accepted and the book stays as it was.
            ASSERT_EQ(messages.Requests().size(), 1u);
            EXPECT_EQ(messages.Requests()[0].code, int(MessageCode::ImportMembersFull));
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(book.abbr, before.abbr);
            continue;
        }
        EXPECT_TRUE(messages.Empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Only the name of entry 4 may differ from the copy taken before, which also shows that no
        // registered entry was overwritten to make room for Nara.
        DialBook expected = before;
        expected.abbr[4].name = "Osaka North";
        EXPECT_EQ(book.abbr, expected.abbr);
        EXPECT_EQ(ImportWords::Summary(session).toStdString(),
                  "No entry added; 1 entry updated, number 0004; 1 row skipped: no free number "
                  "for it.");
    }
}

// The closing summary of placements the dialog tests do not reach: an overwrite that left
// entries free, rows paired into the other list, several reasons for skipping, deletes.
TEST(ImportDialogsTest, SummaryNamesEveryPartOfAPlacement) {
    DialBook book = AbbrBook(20, {});
    DeviceImage image;
    // Each case fills in the session's result fields directly and names the exact text expected,
    // so no dialog has to run to reach these combinations.
    const struct {
        const char* what;
        std::function<void(ImportSession&)> placed;
        const char* summary;
    } cases[] = {
        {"overwrite",
         [](ImportSession& s) {
             // Three consecutive numbers are written as a range, 0004–0006, and the freed entry is
             // counted apart from them.
             s.overwrote = true;
             s.written = {4, 5, 6};
             s.freed = 1;
         },
         "3 entries overwritten, numbers 0004–0006; 1 left free: fax number missing."},
        {"nothing overwritten", [](ImportSession& s) { s.overwrote = true; },
         "No entry overwritten."},
        {"add",
         [](ImportSession& s) {
             // Numbers that do not follow each other are listed one by one.
             s.written = {2, 9};
             // Three rows were added but only two numbers were written in this list, so 3 - 2 = 1
             // is reported as placed in the other list.
             s.outcomes = {RowOutcome::Added, RowOutcome::Added, RowOutcome::Added};
             // The total is the sum of the counts, 2 + 1 = 3, and with more than one reason each
             // is followed by its own count.
             s.skipped = {{SkipReason{SkipReason::Repeated}, 2},
                          {SkipReason{SkipReason::Problem, RowProblem::FaxMissing}, 1}};
             s.deleted = {{BookList::Abbr, 11}};
         },
         "2 entries added, numbers 0002, 0009; 1 into the other list; 3 rows skipped: repeated "
         "in the file (2), fax number missing (1); 1 entry deleted (not in the source), number "
         "0011."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case keeps the fields set by one case out of the next. It has no
        // presenter, as building the text shows no message.
        ImportDialogSession session{book, image, ImportTarget::Abbreviated, 0, nullptr};
        c.placed(session);
        EXPECT_EQ(ImportWords::Summary(session).toStdString(), c.summary);
    }
}

} // namespace

// A vCard file: one row per fax number with its type in the From column; the card without a
// fax number is named under the list; Return places nothing.
TEST(ImportDialogsTest, VCardRowsSayWhereTheyCameFromAndCardsWithoutFaxAreNamed) {
    ViewFixture f;
    CDlgAbbr view(f.Services());
    view.show();
    view.Fill();
    // The first card has two fax numbers and gives two rows under one name. The second has only a
    // voice number, so it gives no row and must be named instead.
    f.chooser.path =
        WriteFile(f.dir, "contacts.vcf",
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Smith\r\nTEL;TYPE=work,fax:0101\r\n"
                  "TEL;TYPE=home,fax:0202\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                  "FN:Voice Only\r\nTEL;TYPE=voice:0303\r\nEND:VCARD\r\n");
    QStringList faxes, origins;
    bool originShown = false;
    QString skipped;
    ChooseKind(3, [&] {
        // This kind of file has no column map: the confirmation follows the tool directly, and
        // Return ends the import.
        WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
            auto* table = Child<QTableView>(confirm, "rowTable");
            faxes = Column(table->model(), 2);
            origins = Column(table->model(), 10);
            // The origin column must be visible as well as filled, since the table can hide
            // columns that the model still holds.
            originShown = !table->isColumnHidden(10);
            skipped = Child<QLabel>(confirm, "skippedLabel")->text();
            QTest::mouseClick(Child<QPushButton>(confirm, "returnButton"), Qt::LeftButton);
        });
    });
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
    EXPECT_EQ(faxes, (QStringList{"0101", "0202"}));
    EXPECT_EQ(origins, (QStringList{"work,fax", "home,fax"}));
    EXPECT_TRUE(originShown);
    EXPECT_TRUE(skipped.contains("Voice Only")) << skipped.toStdString();
    EXPECT_TRUE(f.messages.Codes().empty());
    EXPECT_EQ(f.flags.viewEdited, 0);
}

// A vCard file or a directory holds the whole list: the confirmation lists the entries it no
// longer holds, kept unless ticked; a ticked one goes only after its own yes.
TEST(ImportDialogsTest, EntriesNotInTheSourceAreKeptUnlessChosenForDelete) {
    DialBook book =
        AbbrBook(20, {{3, "Osaka", "06-1111"}, {5, "Gone", "099-1"}, {7, "Kobe", "078-1"}});
    DeviceImage image;
    RecordingPresenter messages;
    // Osaka equals entry 3 and Kobe has a new number for entry 7. Neither row matches entry 5,
    // which is therefore the one missing from the source.
    ImportRow osaka, kobe;
    osaka.name = "Osaka";
    osaka.faxNumber = "06-1111";
    kobe.name = "Kobe";
    kobe.faxNumber = "078-2";
    // Opens a new session and dialog for each call, runs ACT on it and returns the entries
    // deleted. The book and the messages are shared by all calls, so each stage starts from what
    // the one before left behind.
    const auto open = [&](ImportKind kind, const std::function<void(CDlgImportConfirm&)>& act) {
        ImportDialogSession session{book, image, ImportTarget::Abbreviated, 0, &messages};
        ImportSource source;
        source.kind = kind;
        source.asIs = true;
        CDlgImportConfirm dialog{source, session};
        dialog.show();
        dialog.SetRows({osaka, kobe});
        act(dialog);
        return session.deleted;
    };
    // Writes each missing entry as number, name and fax number, with " delete" after it when
    // ticked. A hidden list counts as empty whatever rows it holds, so the dialog must be shown
    // before this is called.
    const auto listed = [](CDlgImportConfirm& dialog) {
        QStringList rows;
        auto* list = Child<CSortListCtrl>(&dialog, "missingList");
        for (int r = 0; r < list->RowCount(); ++r)
            rows << list->RowText(r, 0) + ' ' + list->RowText(r, 1) + ' ' + list->RowText(r, 2) +
                        (list->topLevelItem(r)->checkState(0) == Qt::Checked ? " delete" : "");
        return list->isVisible() ? rows : QStringList{};
    };

    // A file of fields is not the whole list: nothing is listed.
    open(ImportKind::Csv,
         [&](CDlgImportConfirm& dialog) { EXPECT_TRUE(listed(dialog).isEmpty()); });
    // Kept by default: Add makes the update and asks nothing more.
    EXPECT_TRUE(open(ImportKind::VCard, [&](CDlgImportConfirm& dialog) {
                    EXPECT_EQ(listed(dialog), QStringList{"0005 Gone 099-1"});
                    QTest::mouseClick(Child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
                    EXPECT_EQ(dialog.result(), QDialog::Accepted);
                }).empty());
    // The update from this stage stays in the book, so in the later stages Kobe already matches
    // and only entry 5 is in question.
    EXPECT_EQ(book.abbr[7].faxNumber, "078-2");
    EXPECT_EQ(book.abbr[5].registered, 1);
    EXPECT_TRUE(messages.Codes().empty());

    // Ticked: No keeps the dialog and the entry; Yes deletes it.
    const std::vector<EntryRef> deleted = open(ImportKind::Directory, [&](CDlgImportConfirm& d) {
        auto* list = Child<CSortListCtrl>(&d, "missingList");
        ASSERT_EQ(list->RowCount(), 1);
        list->topLevelItem(0)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(listed(d), QStringList{"0005 Gone 099-1 delete"});
        // The two clicks on Add are made in the same dialog: after No it stays open with the tick
        // kept, so Yes on the second click can complete the delete.
        messages.Script({MessageAnswer::No});
        QTest::mouseClick(Child<QPushButton>(&d, "addButton"), Qt::LeftButton);
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(book.abbr[5].registered, 1);
        messages.Script({MessageAnswer::Yes});
        QTest::mouseClick(Child<QPushButton>(&d, "addButton"), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(deleted, (std::vector<EntryRef>{EntryRef{BookList::Abbr, 5}}));
    EXPECT_EQ(book.abbr[5].registered, 0);
    // One question for each click on Add. The earlier stages raised no message, so nothing had to
    // be cleared before.
    EXPECT_EQ(messages.Codes(),
              (std::vector<int>{int(StrId::stImportDone), int(StrId::stImportDone)}));
    // The keyboard ticks an entry; a directory read only in part offers none for delete.
    book.abbr[5].registered = 1;
    // Puts back the entry that was just deleted, so the next stage has something missing to list
    // again.
    book.abbr[5].name = "Gone";
    book.abbr[5].faxNumber = "099-1";
    open(ImportKind::Directory, [&](CDlgImportConfirm& dialog) {
        auto* list = Child<CSortListCtrl>(&dialog, "missingList");
        ASSERT_EQ(list->RowCount(), 1);
        // The key goes to the current item, so the list gets the focus and a current row before
        // Space is sent.
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(listed(dialog), QStringList{"0005 Gone 099-1 delete"});
        // The last argument says that the source was read only in part. The tick already made is
        // taken away and the box can no longer be ticked, because an entry that was not seen may
        // still exist in the source.
        dialog.SetSkipped({}, {}, true);
        EXPECT_EQ(listed(dialog), QStringList{"0005 Gone 099-1"});
        EXPECT_FALSE(list->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
        EXPECT_TRUE(Child<QLabel>(&dialog, "missingLabel")->text().contains("not read whole"));
        messages.Clear();
        QTest::mouseClick(Child<QPushButton>(&dialog, "addButton"), Qt::LeftButton);
    });
    // The add went through after the tick was withdrawn, and the entry is still registered.
    EXPECT_EQ(book.abbr[5].registered, 1);
    // With entry 5 free again, the registered entries are 3 and 7, and both are in the source.
    book.abbr[5] = FreeAbbrRecord(5);
    // In step: nothing is listed any more.
    open(ImportKind::VCard,
         [&](CDlgImportConfirm& dialog) { EXPECT_TRUE(listed(dialog).isEmpty()); });
}
