// Every dialog and form view (and the main window and the help window), in both interface
// languages: each control that Tab reaches has a name that assistive technology reads (its label,
// or an accessible name), and Tab goes through the controls in the order in which they are laid
// out.
#include "gui/app/EditorComposition.h"

#include "core/book/BoxBook.h"
#include "core/book/CompositeDials.h"
#include "core/book/DemoBook.h"
#include "core/book/DestinationRows.h"
#include "core/book/EntryChecks.h"
#include "core/document/Document.h"
#include "core/document/ImageDiff.h"
#include "core/exchange/ComLibrary.h"
#include "core/image/DeviceImage.h"
#include "core/navigation/CommandIds.h"
#include "core/platform/CodePage.h"
#include "core/platform/ProfileFile.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/link/CDlgFleetSend.h"
#include "gui/link/CDlgPassword.h"
#include "gui/link/CDlgSearch.h"
#include "gui/link/CDlgSendCompare.h"
#include "gui/shell/FormView.h"
#include "gui/views/box/BoxDialogs.h"
#include "gui/views/box/CDlgRelayBox.h"
#include "gui/views/check/CDlgBookList.h"
#include "gui/views/common/CDlgAddDest.h"
#include "gui/views/common/CDlgDialDetail.h"
#include "gui/views/common/CDlgDialEntry.h"
#include "gui/views/common/CDlgEncKeyReg.h"
#include "gui/views/common/CDlgEncKeySel.h"
#include "gui/views/common/CDlgInputFaxNo.h"
#include "gui/views/common/CDlgSearchChar.h"
#include "gui/views/composite/CDlgChainDial.h"
#include "gui/views/composite/CDlgGroupDial.h"
#include "gui/views/composite/CDlgProgDial.h"
#include "gui/views/dial/CDlgMultiEdit.h"
#include "gui/views/dial/CDlgNewDial.h"
#include "gui/views/dial/CDlgReplace.h"
#include "gui/views/dial/CDlgSelectNo.h"
#include "gui/views/dial/CDlgSort.h"
#include "gui/views/import/CDlgDialImport.h"
#include "gui/views/import/CDlgDirectoryImport.h"
#include "gui/views/import/CDlgImportAdd.h"
#include "gui/views/import/CDlgImportConfirm.h"
#include "gui/views/import/CDlgImportOverwrite.h"
#include "gui/views/import/CDlgImportTool.h"
#include "gui/views/import/ImportFlow.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/InterfaceTranslation.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

// A control Tab stops at: the widget itself, not a part inside another control (the edit of a
// combo box, the viewport of a list).
bool TakesTab(const QWidget* w, const QWidget* root) {
    // A focus proxy passes the focus on, so the widget it points to counts instead. isVisibleTo()
    // asks whether the widget would show if root did, which leaves out controls on hidden pages.
    // Whether the control is enabled is not looked at, so disabled ones must have a name and a
    // place too.
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisibleTo(root))
        return false;
    // The nearest such container decides. A line edit in the form inside a QScrollArea counts as a
    // control of its own, while the viewport of a list, which is also a QAbstractScrollArea,
    // belongs to the list.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractScrollArea*>(p))
            return qobject_cast<const QScrollArea*>(p) != nullptr;
    }
    return true;
}

// Collects by object tree and not by position, and root itself is not among the results.
// CheckShown() uses the list only to ask which controls exist.
std::vector<QWidget*> TabControls(QWidget* root) {
    std::vector<QWidget*> controls;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (TakesTab(w, root))
            controls.push_back(w);
    return controls;
}

// A name says something: ">>" or "..." alone does not. (A character button of the picker is
// named by its character, a full-width symbol among them.)
bool Says(const QString& name) {
    // One telling character is enough. "OK" passes, as does a full-width plus sign, which lies
    // above 0x7F; ">>" fails, and so does a lone ideographic space.
    for (const QChar c : name)
        if (c.isLetterOrNumber() || (c.unicode() > 0x7F && !c.isSpace()))
            return true;
    return false;
}

QString Describe(const QWidget* w) {
    return QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
}

// The controls of the layout tree in reading order: box layouts in their direction, grid and
// form layouts by row and then column; a button box counts as one control.
void LayoutOrder(QWidget* w, const QWidget* root, std::vector<QWidget*>& out);

// Gives each item a row and a column, sorts by them and descends. In a grid, an item added first
// but placed in row 1 thus comes after one added later in row 0.
void LayoutOrder(QLayout* layout, const QWidget* root, std::vector<QWidget*>& out) {
    struct Place {
        int row, column;
        QLayoutItem* item;
    };
    std::vector<Place> places;
    for (int i = 0; i < layout->count(); ++i) {
        // The default place is the order of insertion, which stands for layouts that none of the
        // branches below handles.
        Place p{0, i, layout->itemAt(i)};
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &p.row, &p.column, &rowSpan, &columnSpan);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &p.row, &role);
            // Labels and spanning rows take column 0, so a field follows the label of its row.
            p.column = role == QFormLayout::FieldRole ? 1 : 0;
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
            // A reversed box shows its last item first. Three items get the columns 0, -1 and -2,
            // and sorting turns them into 2, 1, 0.
            const auto d = box->direction();
            if (d == QBoxLayout::RightToLeft || d == QBoxLayout::BottomToTop)
                p.column = -i;
        }
        places.push_back(p);
    }
    // Stable, so items that share a cell keep their order of insertion.
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Spacers have neither a widget nor a layout and drop out here.
    for (const Place& p : places) {
        if (p.item->widget())
            LayoutOrder(p.item->widget(), root, out);
        else if (p.item->layout())
            LayoutOrder(p.item->layout(), root, out);
    }
}

void LayoutOrder(QWidget* w, const QWidget* root, std::vector<QWidget*>& out) {
    // The null check covers an empty tab widget, stack or scroll area, whose current or inner
    // widget is null.
    if (!w || !w->isVisibleTo(root))
        return;
    // The order of buttons inside the box depends on the platform style, so the box is listed as a
    // whole. TabOrder() maps its buttons to the same box to match.
    if (qobject_cast<QDialogButtonBox*>(w)) {
        out.push_back(w);
        return;
    }
    // A control that takes Tab ends the descent, since its inner parts are not stops. A checkable
    // group box is the exception: Tab stops at its check box and then goes on to the controls
    // inside.
    if (TakesTab(w, root)) {
        out.push_back(w);
        if (!qobject_cast<QGroupBox*>(w))
            return;
    }
    // QTabWidget passes its focus to the tab bar by proxy, so it was not taken above. The bar is
    // listed first and then only the page on top.
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        LayoutOrder(tabs->tabBar(), root, out);
        LayoutOrder(tabs->currentWidget(), root, out);
    } else if (auto* area = qobject_cast<QScrollArea*>(w)) {
        LayoutOrder(area->widget(), root, out);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        LayoutOrder(stack->currentWidget(), root, out);
    } else if (auto* splitter = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < splitter->count(); ++i)
            LayoutOrder(splitter->widget(i), root, out);
    } else if (w->layout()) {
        LayoutOrder(w->layout(), root, out);
    }
}

// The controls in the order Tab visits them, from the first one laid out.
std::vector<QWidget*> TabOrder(QWidget* root, const std::vector<QWidget*>& laidOut) {
    std::vector<QWidget*> order;
    if (laidOut.empty())
        return order;
    // Stands for a widget by its button box if it is in one, otherwise by itself.
    auto unit = [&](QWidget* w) -> QWidget* {
        for (QWidget* p = w; p && p != root; p = p->parentWidget())
            if (qobject_cast<QDialogButtonBox*>(p))
                return p;
        return w;
    };
    QWidget* w = root;
    // The focus chain is a ring through the whole window that leads back to root. The guard only
    // bounds the walk should root not come round again.
    for (int guard = 0; guard < 5000; ++guard) {
        w = w->nextInFocusChain();
        if (w == root)
            break;
        if (!TakesTab(w, root))
            continue;
        QWidget* u = unit(w);
        // When root is a view inside the main window, the chain also passes controls outside it,
        // and the first search drops those. The second keeps the first visit only, so a box with
        // two buttons is listed once.
        if (std::find(laidOut.begin(), laidOut.end(), u) != laidOut.end() &&
            std::find(order.begin(), order.end(), u) == order.end())
            order.push_back(u);
    }
    // The ring has no fixed beginning, so it is turned to start at the first control laid out: B C
    // A becomes A B C when A is laid out first. If that control was not visited, the order stays
    // as it is and the comparison shows the difference.
    const auto first = std::find(order.begin(), order.end(), laidOut.front());
    std::rotate(order.begin(), first == order.end() ? order.begin() : first, order.end());
    return order;
}

// CheckShown() compares these names and not the pointers, which makes a failure readable. Controls
// therefore need distinct object names for a swap to show.
QStringList Names(const std::vector<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets)
        names << w->objectName();
    return names;
}

// What is wrong with ROOT as it shows now: the controls without a name, those Tab reaches out of
// layout order.
void CheckShown(QWidget* root) {
    const std::vector<QWidget*> controls = TabControls(root);
    for (QWidget* w : controls) {
        // Without an accessible interface the name is empty and fails the check. EXPECT is used
        // and not ASSERT, so one run reports all the controls at fault.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        EXPECT_TRUE(Says(name)) << "no name: " << Describe(w).toStdString() << " \""
                                << name.toStdString() << '"';
    }
    std::vector<QWidget*> laidOut;
    LayoutOrder(root, root, laidOut);
    for (QWidget* w : controls) {
        // LayoutOrder() lists the box and not its buttons, so a button inside one would not be
        // found in laidOut.
        const bool inBox = [&] {
            for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
                if (qobject_cast<QDialogButtonBox*>(p))
                    return true;
            return false;
        }();
        // TabOrder() leaves out controls that are not in laidOut, so the comparison below cannot
        // notice them. This check is what reports a control that no layout holds.
        EXPECT_TRUE(inBox || std::find(laidOut.begin(), laidOut.end(), w) != laidOut.end())
            << "not in a layout: " << Describe(w).toStdString();
    }
    EXPECT_EQ(Names(TabOrder(root, laidOut)).join(' ').toStdString(),
              Names(laidOut).join(' ').toStdString());
}

// ROOT with each page of its tab widgets on top in turn.
void CheckWindow(QWidget* root, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    CheckShown(root);
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        // A tab widget on a hidden page of another is passed over. Since each one is set back to
        // its first page before the next is looked at, this test sees the window as it was opened.
        if (!tabs->isVisibleTo(root))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            // The page on top was checked by the call above, and a user cannot reach a disabled
            // one.
            if (page == shown || !tabs->isTabEnabled(page))
                continue;
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            tabs->setCurrentIndex(page);
            CheckShown(root);
        }
        tabs->setCurrentIndex(shown);
    }
}

// A library that finds nothing and reaches no device.
class NoDeviceLibrary : public ComLibrary {
public:
    int Search(int, const QString&) override { return 0; }
    bool CreateStateDlg(int) override { return true; }
    int GetVersion(ConnectionRequest&) override { return 0; }
    void SetWorkFileName(const QString&) override {}
    int Get(const ItemRequest&) override { return 0; }
    int Regist(const ItemRequest&) override { return 0; }
    int CloseStateDlg() override { return 0; }
};

// The parameter is the code page, 1252 for English and 932 for Japanese. Each test gets a new
// editor with its frame and a book filled with demo data, so that views and dialogs have something
// to show.
class AccessibilityTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        codePage = GetParam();
        japanese = codePage == 932;
        language = std::make_unique<TestImage>(3, codePage);
        if (japanese) {
            // If this fails, gtest skips the test body but still runs TearDown(), with editor and
            // data null; resetting those is harmless.
            ASSERT_EQ(InstallInterfaceTranslation(*qApp), 2);
        }
        editor = std::make_unique<EditorComposition>(nullptr, &messages);
        frame = editor->CreateFrame();
        data = std::make_unique<TestImage>(editor->image(), 3, codePage);
        SeedDemoBook(data->image(), japanese);
        SeedDemoStation(data->image(), data->limits(), japanese);
        // Marks the items that hold data as received; an empty one keeps the value it had.
        for (auto& item : data->image().items)
            item.received = item.storage.empty() ? item.received : 1;
        editor->document().document().SetDataLoaded(true);
        // The startup command runs after seeding and after the document is marked as loaded. The
        // book is read last, from the seeded image, because the dialogs are built from it.
        frame->ExecuteCommand(cmd::kStartup);
        LoadDialBook(data->image(), book, japanese);
    }
    void TearDown() override {
        // The editor goes first, so the translation is still installed while it is taken down.
        editor.reset();
        data.reset();
        if (japanese)
            RemoveInterfaceTranslation(*qApp);
        language.reset();
    }
    void Check(QDialog& dialog, const char* what) {
        // show() returns at once, so the check runs here without an event loop, and reject()
        // closes the dialog before the next one opens.
        dialog.show();
        CheckWindow(&dialog, QString::fromLatin1(what));
        dialog.reject();
    }
    // The dialog a frame command opens.
    void CheckCommand(int command, const char* what) {
        // The callback is set up before the command, which may not return until its dialog closes;
        // the reject() inside lets it. The flag makes a command that opens no dialog fail instead
        // of passing unchecked.
        bool shown = false;
        dialmap::testing::WhenShown<QDialog>(QString(), [&](QDialog* d) {
            shown = true;
            CheckWindow(d, QString::fromLatin1(what));
            d->reject();
        });
        frame->ExecuteCommand(command);
        EXPECT_TRUE(shown) << what;
    }

    int codePage = 1252;
    bool japanese = false;
    std::unique_ptr<TestImage> language;
    RecordingPresenter messages;
    std::unique_ptr<EditorComposition> editor;
    // Comes from editor->CreateFrame() and is not released by this class.
    CMainFrame* frame = nullptr;
    std::unique_ptr<TestImage> data;
    DialBook book;
};

// Selects each slot of the tree in turn and checks the view that appears, then the frame as a
// whole with the last selection still showing.
TEST_P(AccessibilityTest, EveryFormViewNamesItsControlsAndTabsInLayoutOrder) {
    // The encryption keys entry opens a dialog instead of a view.
    dialmap::testing::WhenShown<QDialog>(QString(), [](QDialog* d) {
        CheckWindow(d, QStringLiteral("encryption keys"));
        d->reject();
    });
    // isVisible() is false for children of a hidden window, so without this the loop would skip
    // every view.
    frame->show();
    int checked = 0;
    for (int entryIndex = 0; entryIndex < kTreeSlotCount; ++entryIndex) {
        frame->treePane()->SelectEntry(entryIndex);
        FormView* view = frame->formPane()->View(entryIndex);
        // Slots that have no view, or none on show, are not counted.
        if (!view || !view->isVisible())
            continue;
        ++checked;
        CheckWindow(view, QStringLiteral("view %1 %2").arg(entryIndex).arg(view->objectName()));
    }
    // Keeps the test from passing when the loop has found almost nothing to check.
    EXPECT_GE(checked, 6);
    CheckWindow(frame, QStringLiteral("main window"));
}

// Dialogs behind a frame command are opened through CheckCommand(). The others are built here with
// just enough data and shown by Check().
TEST_P(AccessibilityTest, EveryDialogNamesItsControlsAndTabsInLayoutOrder) {
    CheckCommand(cmd::kAbout, "about");
    CheckCommand(cmd::kExportData, "export");
    CheckCommand(cmd::kCheckData, "check data");
    ShowHelpPage(QStringLiteral("index.html"));
    CheckWindow(CHelpWindow::Instance(), QStringLiteral("help"));
    // The help window is reached through Instance() and is not a local of this test, so it is
    // closed explicitly.
    CHelpWindow::CloseIfOpen();

    CDlgPassword password(QStringLiteral("127.0.0.1"));
    Check(password, "password");
    NoDeviceLibrary library;
    CDlgSearch search(CDlgSearch::Mode::StartPage, library, QString(), [] { return true; });
    Check(search, "search");
    // One changed entry with one changed field, so that the comparison has a row to show.
    ImageDiff diff;
    FieldDiff name;
    name.field = "name";
    diff.entries.push_back({DiffList::Abbr, 1, DiffKind::Changed, "A", {name}});
    CDlgSendCompare compare(diff, true, true, codePage, {});
    Check(compare, "compare");
    FleetSendServices fleet;
    fleet.recent = {{QStringLiteral("osaka"), QStringLiteral("127.0.0.1")}};
    fleet.codePage = codePage;
    SeparateImage fleetBook;
    fleetBook.image = data->image();
    fleetBook.limits = data->limits();
    CDlgFleetSend fleetSend(fleetBook, fleet);
    Check(fleetSend, "send to several devices");

    // The entry dialogs.
    const SearchCharStyle style{book.limits.searchCharMode != 0, 0};
    EntryDialogContext entry;
    entry.registered.assign(200, 0);
    DialEntryFields fields;
    fields.number = "0002";
    for (const bool searchCharMode : {false, true}) {
        // The Japanese interface shows a tag list or a search character with its chooser.
        CDlgDialEntry::Display display = CDlgDialEntry::DisplayOf(book.limits, japanese, 0);
        display.style.searchCharMode = searchCharMode;
        CDlgDialEntry dialEntry(entry, fields, display, &messages);
        Check(dialEntry, searchCharMode ? "entry with search character" : "entry with tag");
    }
    CDlgDialDetail detail(CDlgDialDetail::kAbbrDialogId, {2, "", "", "1234", ""}, EncKeyRange{},
                          &messages);
    Check(detail, "detail");
    CDlgSearchChar picker(6);
    Check(picker, "search character");
    CDlgSelectNo selectNo(EntryTwin::Abbr, entry.registered, &messages);
    Check(selectNo, "select number");
    CDlgNewDial newDial(data->profile().featureSwitches);
    Check(newDial, "new dial");
    CDlgEncKeyReg keyEntry(QStringLiteral("01"), "", 16, &messages);
    Check(keyEntry, "key entry");
    CDlgEncKeySel keys(
        data->image(), "05", [] {}, &messages);
    Check(keys, "key selection");
    CDlgInputFaxNo faxNumber(8, &messages);
    Check(faxNumber, "typed fax number");
    CDlgAddDest addDest(book, 3, true, {}, CapacityOf(book.limits), &messages);
    Check(addDest, "add destination");

    // The bulk dialogs.
    CDlgMultiEdit::Display bulk{japanese, style, book.limits.dialNameLen - 1,
                                book.limits.faxNumberDigits - 1, NameRuleOf(book.limits)};
    // Takes the first two rows of the book, as this dialog edits several at once. searchCharMode
    // is false in the abbreviated pass and true in the one-touch pass, so both settings get
    // checked.
    for (const EntryTwin twin : {EntryTwin::Abbr, EntryTwin::OneTouch}) {
        bulk.style.searchCharMode = twin == EntryTwin::OneTouch;
        const std::vector<int> rows{0, 1};
        const bool abbr = twin == EntryTwin::Abbr;
        CDlgMultiEdit multiEdit(
            twin, abbr ? PrefillAbbrMultiEdit(book, rows) : PrefillDialMultiEdit(book, rows),
            abbr ? MultiEditAvailability{} : DialMultiEditAvailability(book, rows), bulk,
            EncKeyRangeOf(book.limits), &messages);
        Check(multiEdit, abbr ? "edit several abbreviated" : "edit several dials");
    }
    CDlgReplace replace(bulk.nameBytes, bulk.faxDigits, bulk.nameRule, &messages);
    Check(replace, "replace");
    CDlgSort sort(book, SortTwin::Abbr, style, &messages);
    Check(sort, "sort");

    // The composite dials: the demo book's chain dial is 0004, its first group 0005 and its
    // program 0007.
    CompositeContext composite;
    composite.registered = DialRegisteredFlags(book);
    // startIndex counts from 0 while the numbers count from 1: the group dial 0005 is index 4, the
    // program 0007 index 6 and the chain dial 0004 index 3. It is set anew before each dialog is
    // built, together with the fields of the same index.
    composite.startIndex = 4;
    const CDlgGroupDial::Display groupDisplay = CDlgGroupDial::DisplayOf(book, data->image(), 0);
    CDlgGroupDial group(book, composite, CompositeFieldsOf(book, 4), groupDisplay, &messages);
    Check(group, "group dial");
    composite.startIndex = 6;
    CDlgProgDial program(4, book, composite, CompositeFieldsOf(book, 6), groupDisplay, &messages);
    Check(program, "program dial");
    composite.startIndex = 3;
    CDlgChainDial chain(composite, ChainFieldsOf(book, 3), CDlgChainDial::DisplayOf(book, 0),
                        &messages);
    Check(chain, "chain dial");

    // The boxes.
    BoxBook boxes;
    LoadBoxBook(data->image(), boxes, japanese);
    // Each at(0) needs an entry, so the data seeded in SetUp() must contain at least one
    // confidential, one encryption and one relay box.
    CDlgConfBoxReg confBox(boxes, 0, FieldsOf(boxes.conf.at(0)), &messages);
    Check(confBox, "confidential box");
    CDlgEncBox encBox(
        boxes, 0, FieldsOf(boxes.enc.at(0)), data->image(), [] {}, &messages);
    Check(encBox, "encryption box");
    CDlgRelayBox relayBox(boxes, 0, FieldsOf(boxes.book.relayBoxes.at(0)), true, &messages);
    Check(relayBox, "relay box");

    // The import.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("addresses.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A header and two rows, one with an ordinary number and one with a letter in it. The file is
    // closed before a dialog gets its path, so the text is no longer in a buffer.
    file.write("Name,Fax\r\nOsaka Branch,06-1234-5678\r\nSapporo Desk,011-x\r\n");
    file.close();
    // The column, overwrite, confirmation and add dialogs below share this session, which works on
    // the same book and image as the dialogs above.
    ImportDialogSession session(book, data->image(), ImportTarget::Abbreviated, 0, &messages);
    CDlgImportTool tool;
    Check(tool, "import tool");
    CDlgDialImport map(path, session);
    Check(map, "import columns");
    CDlgImportOverwrite overwrite(session, 2);
    Check(overwrite, "import overwrite");
    // The column map is made for two columns, to match Name and Fax in the file.
    CDlgImportConfirm confirm({path, ImportKind::Csv, DefaultColumnMap(2, japanese), false},
                              session);
    // Load() comes before the check and before Rows() is handed to the add dialog.
    confirm.Load();
    Check(confirm, "import confirmation");
    CDlgImportAdd add(confirm.Rows(), session);
    Check(add, "import add");
    // The settings file lies in the temporary folder, which is removed when the test ends.
    ProfileFile settings(dir.filePath(QStringLiteral("Telvane.ini")));
    const ImportRules rules = MakeImportRules(codePage, book.limits);
    CDlgDirectoryImport directory(rules, settings);
    Check(directory, "import from directory");
}

// Runs both tests once per code page. The generator replaces the index in the test name, so the
// run with 932 ends in /Japanese and the one with 1252 in /English.
INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessibilityTest, ::testing::Values(1252, 932),
                         [](const auto& info) {
                             return std::string(info.param == 932 ? "Japanese" : "English");
                         });

} // namespace
