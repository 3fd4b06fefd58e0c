#include "gui/views/check/CBookTools.h"

#include "core/book/DemoBook.h"
#include "core/document/FileChooser.h"
#include "gui/views/check/BookPrinter.h"
#include "gui/views/check/CDlgBookList.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/DialBookFixtures.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace dialmap;
using dialmap::testing::TestImage;
using dialmap::testing::WhenShown;

namespace {

// SelectRecord also goes through SelectEntry, so selected grows on both kinds of call, while
// records grows only when a record was named. A check on selected therefore accepts either way of
// opening a list.
struct RecordedNavigation : EntrySelector {
    std::vector<int> selected;
    std::vector<std::pair<int, int>> records; // entry, record
    void SelectEntry(int entryIndex) override { selected.push_back(entryIndex); }
    void SelectRecord(int entryIndex, int record) override {
        records.emplace_back(entryIndex, record);
        SelectEntry(entryIndex);
    }
};

TEST(BookToolsTest, CheckReportListsAPlantedDanglingReferenceAndOpensItsList) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    // Group dial 21 of abbreviated dial 199, both free in the demo book.
    dialmap::testing::PutGroup(data.image(), 20, "E2C7");
    RecordedNavigation navigation;
    CBookTools tools(data.Context());
    tools.SetFrame(nullptr, &navigation);
    // No row count can be -1, so a report that is not shown fails the comparison below.
    int rows = -1;
    WhenShown<CDlgBookList>("checkReportDialog", [&](CDlgBookList* dialog) {
        rows = dialog->rowCount();
        dialog->OpenRow(0);
    });
    tools.CheckData();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(navigation.selected, std::vector<int>{13});
}

TEST(BookToolsTest, WhereUsedOfAnAbbreviatedDialInTwoLists) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    CDlgAbbr view(flags.Services(data.Context(), &messages));
    view.show();
    view.Fill();
    auto* list = view.findChild<CSortListCtrl*>("abbrList");
    ASSERT_NE(list, nullptr);
    auto* action = list->findChild<QAction*>("whereUsedAction");
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    // Abbreviated dial 0005 is listed by a group and by a relay box.
    list->topLevelItem(list->FindRowByNumber(5))->setSelected(true);
    EXPECT_TRUE(action->isEnabled());
    int rows = -1;
    WhenShown<CDlgBookList>("whereUsedDialog", [&](CDlgBookList* dialog) {
        rows = dialog->rowCount();
        dialog->reject();
    });
    action->trigger();
    EXPECT_EQ(rows, 2);

    // From the keyboard: Shift+F10 opens the list's menu, which holds Where Used.
    bool offered = false;
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered = menu->actions().contains(action);
            menu->close();
        }
    });
    QApplication::setActiveWindow(&view);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(offered);
}

// A row of where used asks for the list that refers to the entry, with that list's entry.
TEST(BookToolsTest, WhereUsedRowSelectsTheReferringEntryInItsList) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    RecordedDocumentFlags flags;
    RecordingPresenter messages;
    RecordedNavigation navigation;
    ViewServices services = flags.Services(data.Context(), &messages);
    // Set before the view is built, because the services reach it through its constructor. The
    // recorder is declared before the view and so outlives it.
    services.navigation = &navigation;
    CDlgAbbr abbr(services);
    abbr.show();
    abbr.Fill();
    auto* abbrList = abbr.findChild<CSortListCtrl*>("abbrList");
    abbrList->topLevelItem(abbrList->FindRowByNumber(5))->setSelected(true);
    WhenShown<CDlgBookList>("whereUsedDialog", [&](CDlgBookList* dialog) { dialog->OpenRow(0); });
    abbrList->findChild<QAction*>("whereUsedAction")->trigger();
    // Dial 0006 (index 5) holds the group that lists abbreviated dial 5.
    EXPECT_EQ(navigation.records, (std::vector<std::pair<int, int>>{{13, 5}}));
}

int PdfPages(const QByteArray& pdf) {
    // The lookahead keeps the page tree node, "/Type /Pages", out of the count. Latin-1 turns each
    // byte into one character, so binary streams in the PDF cannot upset the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Answers save dialogs with the next path of a list and keeps the requests.
struct ScriptedSave : FileChooser {
    QStringList paths;
    std::vector<Request> requests;
    std::optional<QString> ChooseOpenFile(const Request&) override { return std::nullopt; }
    std::optional<QString> ChooseSaveFile(const Request& request) override {
        requests.push_back(request);
        if (paths.isEmpty())
            return std::nullopt;
        return paths.takeFirst();
    }
};

// After an export or a PDF the status bar says where the file went; a file that could not be
// written is told in a message and the status bar claims nothing.
TEST(BookToolsTest, ExportAndPdfSayWhereTheFileWent) {
    TestImage data(3);
    SeedDemoBook(data.image(), false);
    QTemporaryDir dir;
    const QString csv = dir.filePath("dials.csv");
    const QString pdf = dir.filePath("book.pdf");
    ScriptedSave chooser;
    chooser.paths = {csv, pdf, dir.filePath("missing/book.pdf")};
    RecordingPresenter messages;
    CBookTools tools(data.Context());
    tools.SetFileChooser(&chooser);
    tools.SetMessages(&messages);
    QStringList said;
    tools.SetStatus([&said](const QString& text) { said << text; });

    WhenShown<QDialog>("CDlgExport", [](QDialog* options) { options->accept(); });
    tools.ExportData();
    tools.SaveAsPdf();
    EXPECT_TRUE(QFileInfo(csv).size() > 0);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_EQ(said, (QStringList{"Exported to " + QDir::toNativeSeparators(csv),
                                 "PDF saved to " + QDir::toNativeSeparators(pdf)}));
    EXPECT_TRUE(messages.Codes().empty());

    tools.SaveAsPdf();
    EXPECT_EQ(said.size(), 2);
    EXPECT_EQ(messages.Codes().size(), 1u);

    // Each dialog says its kind, so that it starts where the last file of that kind went.
    ASSERT_EQ(chooser.requests.size(), 3u);
    EXPECT_EQ(chooser.requests[0].kind, FileKind::Export);
    EXPECT_EQ(chooser.requests[1].kind, FileKind::Pdf);
}

TEST(BookToolsTest, PdfOfAPopulatedBookHasAboutOnePagePerFortyEntries) {
    TestImage data(3);
    auto book = std::make_unique<DialBook>();
    LoadDialBook(data.image(), *book, false);
    for (size_t k = 0; k < 160; ++k) {
        book->abbr[k].registered = 1;
        book->abbr[k].name = "ENTRY " + std::to_string(k);
        book->abbr[k].faxNumber = "03" + std::to_string(10000000 + k);
    }
    const QByteArray pdf = BookPdf(*book);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // 160 abbreviated entries, then the (empty) dial list on a page of its own.
    const int pages = PdfPages(pdf);
    // The range allows for 25 to 60 entries a page. Integer division gives 160 / 60 + 1 = 3 pages
    // at least and 160 / 25 + 2 = 8 at most; the upper bound has one page for the remainder and
    // one for the dial list.
    EXPECT_GE(pages, 160 / 60 + 1);
    EXPECT_LE(pages, 160 / 25 + 2);
}

} // namespace
