#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"

#include "core/book/DemoBook.h"
#include "core/document/FileChooser.h"
#include "core/format/ImageFile.h"
#include "core/format/ImportPlacement.h"
#include "core/image/ItemIds.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include "support/ViewTestWidgets.h"

#include <algorithm>
#include <cstring>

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
    std::optional<QString> ChooseOpenFile(const Request&) override {
        ++asked;
        return path;
    }
    std::optional<QString> ChooseSaveFile(const Request&) override { return std::nullopt; }
};

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Picks KIND in the Import Tool once it shows.
void ChooseKind(int kind, std::function<void()> next = {}) {
    WhenShown<QDialog>("importToolDialog", [=](QDialog* tool) {
        Child<QListWidget>(tool, "kindList")->setCurrentRow(kind);
        if (next)
            next();
        tool->accept();
    });
}

QStringList Column(const QAbstractItemModel* model, int column) {
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts.push_back(model->index(r, column).data().toString());
    return texts;
}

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
    f.chooser.path = WriteFile(
        f.dir, "book.csv", "Name,Fax\r\nSmith,012345\r\nBrown,03-x\r\n\"Adams\",'0311112222\r\n");

    QStringList marks, names, marksAfterEdit;
    QString overwriteText;
    ChooseKind(0, [&] {
        WhenShown<QDialog>("dialImportDialog", [&](QDialog* map) {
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
                const int brown = names.indexOf("Brown");
                table->selectRow(brown);
                WhenShown<QDialog>("dialEntryDialog", [](QDialog* entry) {
                    EXPECT_FALSE(Child<QLineEdit>(entry, "numberEdit")->isEnabled());
                    auto* fax = Child<QLineEdit>(entry, "faxEdit");
                    fax->clear();
                    QTest::keyClicks(fax, "0399990000");
                    entry->accept();
                });
                QTest::mouseClick(Child<QPushButton>(confirm, "editButton"), Qt::LeftButton);
                marksAfterEdit = Column(model, 0);
                WhenShown<QDialog>("importOverwriteDialog", [](QDialog* choose) {
                    auto* entries = Child<QTreeWidget>(choose, "entryList");
                    // The first free number is proposed; another one is chosen.
                    ASSERT_EQ(entries->selectedItems().size(), 1);
                    EXPECT_EQ(entries->selectedItems()[0], entries->currentItem());
                    entries->setCurrentItem(entries->topLevelItem(5));
                    choose->accept();
                });
                QTest::mouseClick(Child<QPushButton>(confirm, "overwriteButton"), Qt::LeftButton);
            });
            map->accept();
        });
    });
    // The refusal while a row is invalid, then the question before the overwrite.
    f.messages.Script({MessageAnswer::Ok, MessageAnswer::Ok});
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);

    EXPECT_EQ(names, (QStringList{"Adams", "Brown", "Smith"})); // sorted by name
    EXPECT_EQ(marks, (QStringList{"", "!", ""}));
    EXPECT_EQ(marksAfterEdit, (QStringList{"", "", ""}));
    ASSERT_EQ(f.messages.Requests().size(), 2u);
    EXPECT_EQ(f.messages.Requests()[0].code, int(MessageCode::ImportFullMemberData));
    const MessageRequest& box = f.messages.Requests()[1];
    EXPECT_EQ(box.kind, MessageKind::Formatted);
    EXPECT_EQ(box.text, "Numbers 5 to 7 will be overwritten. Continue?");
    EXPECT_EQ(box.icon, MessageIcon::Information);

    for (const auto& [number, name] :
         std::vector<std::pair<int, QString>>{{5, "Adams"}, {6, "Brown"}, {7, "Smith"}}) {
        const int row = list->FindRowByNumber(number);
        ASSERT_GE(row, 0) << number;
        EXPECT_EQ(list->RowText(row, 1), name);
        EXPECT_TRUE(list->IsRowSelected(row)) << number;
    }
    EXPECT_EQ(f.flags.viewEdited, 1);
    EXPECT_EQ(Child<QLineEdit>(&view, "registrationCountEdit")->text(),
              QString::number(list->RowCount()));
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
        f.messages.Clear();
        f.chooser.path = c.path;
        ChooseKind(c.kind);
        QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
        EXPECT_EQ(f.messages.Codes(), c.codes);
    }

    // An upper-case extension is accepted; Return from the confirmation comes back to the map
    // with the operator's choice, and Cancel there leaves the list as it was.
    f.messages.Clear();
    f.chooser.path = csv;
    int confirmations = 0;
    int keptChoice = -1;
    ChooseKind(0, [&] {
        WhenShown<QDialog>("dialImportDialog", [&](QDialog* map) {
            Child<QComboBox>(map, "speedCombo")->setCurrentIndex(2);
            WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
                ++confirmations;
                QTest::mouseClick(Child<QPushButton>(confirm, "returnButton"), Qt::LeftButton);
            });
            map->accept();
            EXPECT_TRUE(map->isVisible());
            keptChoice = Child<QComboBox>(map, "speedCombo")->currentIndex();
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

    const auto dataFile = [&](int profile, const QString& name, const char* entryName) {
        dialmap::testing::LocalImage other(profile);
        if (other.limits.abbrCount > 0) {
            auto e = other.image.abbr(3);
            e.setRegistered(1);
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
    f.flags.viewEdited = 0;
    f.flags.modified = false;
    const std::vector<uint8_t> abbrBefore = f.data.Item(IMG_ABBR);

    f.messages.Clear();
    f.chooser.path = dataFile(4, "other.kvb", "OTHER");
    f.messages.Script({MessageAnswer::Ok});
    ChooseKind(2);
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);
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
    ASSERT_GE(free.size(), 5u);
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
    int offered = -1;
    ChooseKind(1, [&] {
        WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
            const QAbstractItemModel* model = Child<QTableView>(confirm, "rowTable")->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                marks << model->index(r, 1).data().toString() + "=" +
                             model->index(r, 0).data().toString();
                reasons << model->index(r, 1).data().toString() + ": " +
                               model->index(r, 0).data(Qt::ToolTipRole).toString();
            }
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
    EXPECT_TRUE(reasons[3].startsWith("Long: fax number longer than ")) << reasons[3].toStdString();
    EXPECT_TRUE(reasons[4].startsWith("Sub: subaddress")) << reasons[4].toStdString();
    EXPECT_EQ(offered, 2);
}

TEST(ImportDialogsTest, AddPairsRowsWithFreeEntries) {
    ViewFixture f;
    SeedDemoBook(f.data.image(), false);
    CDlg1Tch view(f.Services());
    view.show();
    view.Fill();
    const DialBook& book = view.Book();
    const std::vector<size_t> free = FreeEntries(book, ImportTarget::Dial);
    ASSERT_GE(free.size(), 4u);
    QByteArray csv = "Name,Fax\n";
    for (int i = 0; i < 10; ++i)
        csv += QByteArray("Row") + char('A' + i) + (i == 3 || i == 7 ? ",bad\n" : ",0123450\n");
    f.chooser.path = WriteFile(f.dir, "ten.csv", csv);

    int offered = -1;
    ChooseKind(0, [&] {
        WhenShown<QDialog>("dialImportDialog", [&](QDialog* map) {
            WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
                WhenShown<QDialog>("importAddDialog", [&](QDialog* add) {
                    auto* rows = Child<QTreeWidget>(add, "rowList");
                    auto* entries = Child<QTreeWidget>(add, "dialEntryList");
                    offered = rows->topLevelItemCount();
                    for (int r : {0, 1, 2})
                        rows->topLevelItem(r)->setSelected(true);
                    entries->topLevelItem(0)->setSelected(true);
                    QTest::mouseClick(Child<QPushButton>(add, "addButton"), Qt::LeftButton);
                    EXPECT_EQ(entries->selectedItems().size(), 3);
                    EXPECT_EQ(entries->topLevelItem(2)->text(1), "RowC");
                    // Undo the middle pairing.
                    entries->clearSelection();
                    entries->topLevelItem(1)->setSelected(true);
                    QTest::mouseClick(Child<QPushButton>(add, "deleteButton"), Qt::LeftButton);
                    EXPECT_EQ(entries->topLevelItem(1)->text(1), "");
                    add->accept();
                });
                QTest::mouseClick(Child<QPushButton>(confirm, "addButton"), Qt::LeftButton);
            });
            map->accept();
        });
    });
    f.messages.Script({MessageAnswer::Ok}); // the marked rows are left out
    QTest::mouseClick(Child<QPushButton>(&view, "importButton"), Qt::LeftButton);

    EXPECT_EQ(f.messages.Codes(), std::vector<int>{int(MessageCode::ImportMemberDataSpace)});
    EXPECT_EQ(offered, 8);
    // The status bar says what was written.
    ASSERT_EQ(f.status.size(), 1);
    EXPECT_EQ(f.status[0], QStringLiteral("2 entries written: numbers %1 to %2.")
                               .arg(free[0] + 1, 4, 10, QLatin1Char('0'))
                               .arg(free[2] + 1, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(book.dials[free[0]].registered, 1);
    EXPECT_EQ(book.dials[free[0]].name, "RowA");
    EXPECT_EQ(book.dials[free[1]].registered, 0);
    EXPECT_EQ(book.dials[free[2]].name, "RowC");
    EXPECT_EQ(book.dials[free[2]].kind, kWorkOneTouch);
    EXPECT_EQ(f.flags.viewEdited, 1);
    auto* list = Child<CSortListCtrl>(&view, "dialList");
    EXPECT_TRUE(list->IsRowSelected(list->FindRowByNumber(int(free[2]) + 1)));
}

} // namespace

// A vCard file: one row per fax number with its type in the From column; the card without a
// fax number is named under the list; Return places nothing.
TEST(ImportDialogsTest, VCardRowsSayWhereTheyCameFromAndCardsWithoutFaxAreNamed) {
    ViewFixture f;
    CDlgAbbr view(f.Services());
    view.show();
    view.Fill();
    f.chooser.path =
        WriteFile(f.dir, "contacts.vcf",
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Smith\r\nTEL;TYPE=work,fax:0101\r\n"
                  "TEL;TYPE=home,fax:0202\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                  "FN:Voice Only\r\nTEL;TYPE=voice:0303\r\nEND:VCARD\r\n");
    QStringList faxes, origins;
    bool originShown = false;
    QString skipped;
    ChooseKind(3, [&] {
        WhenShown<QDialog>("importConfirmDialog", [&](QDialog* confirm) {
            auto* table = Child<QTableView>(confirm, "rowTable");
            faxes = Column(table->model(), 2);
            origins = Column(table->model(), 10);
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
