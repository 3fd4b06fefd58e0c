/*
 * Builds the main window and keeps its commands in step with the document, the link and the screen
 * on view. Each command is a QAction kept in m_commands with the rule that enables it; menus and
 * toolbar share these actions. A trigger runs the handler made in AddCommand, which shows help
 * instead while context help mode is on, and then calls UpdateActions. UpdateActions checks the
 * rules against one CommandContext and also runs on document, focus and view changes. Restart
 * rebuilds the tree when the data is replaced, and closeEvent settles edits and unsaved data
 * before the window goes.
 */
#include "gui/frame/CMainFrame.h"

#include "core/image/DeviceImage.h"
#include "core/navigation/CommandIds.h"
#include "core/navigation/HelpTopics.h"
#include "core/navigation/Navigation.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/shell/FormView.h"
#include "gui/shell/FrameBookTools.h"
#include "gui/shell/FrameDocument.h"
#include "gui/shell/FrameLink.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/UiResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace dialmap;

namespace {

// Width in pixels, used both to fix the size of the pane and to shorten its text, so the two stay
// in agreement.
constexpr int kConnectionPaneWidth = 100;

// The items of the document's image at hand; none without a document.
ItemReceived ReceivedItems(const FrameDocument* document) {
    // The function keeps the pointer and asks the document at each call, so it reports the items
    // as they are at that moment. It must not outlive the document.
    return [document](int item) { return document && document->IsItemReceived(item); };
}

// Runs OP (cut, copy, paste) on FIELD, whichever kind of text field it is.
template <typename Op> void OnTextField(QWidget* field, Op op) {
    // OP is a generic lambda, compiled once for each of the three types, so it may use only
    // methods that all of them have. A null FIELD fails every cast and nothing runs.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        op(line);
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        op(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        op(plain);
}

} // namespace

CMainFrame::CMainFrame(FrameDocument* document, FrameLink* link, const FormViewRegistry* views,
                       QWidget* parent)
    : CPersistentFrame(parent), m_document(document), m_link(link) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Dialmap"));
    setWindowIcon(dialmap::ui::ApplicationIcon());
    // The actions come first: the menus and the toolbar look them up by id, and Action gives null
    // for an id that has not been added.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    // The tree pane needs the form pane in its constructor, so the form pane is made first and
    // lands at index 0 of the splitter. insertWidget then moves the tree to the left; only after
    // that do the stretch factors fit, 0 for the tree and 1 for the form, so extra width goes to
    // the form.
    m_formPane = new CMenuFormPane(views, this, m_splitter);
    m_treePane = new CMenuTreePane(m_formPane, m_document, m_splitter);
    m_splitter->insertWidget(0, m_treePane);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
    // Several rules depend on the entry on screen, so a switch of the view has to evaluate them
    // again.
    connect(m_formPane, &CMenuFormPane::viewSwitched, this, &CMainFrame::UpdateActions);
    connect(m_formPane, &CMenuFormPane::statusText, this,
            [this](const QString& text) { statusBar()->showMessage(text, 20000); });
    m_treePane->tree()->setFocus();

    // The menus and the toolbar follow the document.
    if (m_document) {
        connect(m_document, &FrameDocument::modifiedChanged, this, &CMainFrame::UpdateActions);
        connect(m_document, &FrameDocument::historyChanged, this, &CMainFrame::UpdateActions);
        connect(m_document, &FrameDocument::titleChanged, this, &CMainFrame::SetDocumentTitle);
        connect(m_document, &FrameDocument::dataReplaced, this, &CMainFrame::Restart);
        SetDocumentTitle(m_document->Title());
    }
    // The filter sits on the application because a click in context help mode can land on any
    // child widget. It sees the events of other windows too, so eventFilter has to sort those out.
    qApp->installEventFilter(this);
    // Undo follows the text field in focus as well: its typing can be undone.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Drops the watch on the field that lost the focus, so that at most one line edit is
        // connected at a time. If the new focus is not a line edit, no watch is set until the next
        // change.
        disconnect(m_fieldUndoWatch);
        if (auto* line = qobject_cast<QLineEdit*>(now))
            m_fieldUndoWatch =
                connect(line, &QLineEdit::textChanged, this, &CMainFrame::UpdateActions);
        UpdateActions();
    });
    // Gives the commands their first enabled state and check marks; until here no rule has been
    // evaluated.
    UpdateActions();
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    // Focus moves while the window closes; the commands are gone by then.
    disconnect(m_focusWatch);
    // This connection calls UpdateActions as well, so it is cut along with the focus watch. The
    // toolbar and the panes still exist here, since Qt deletes child widgets in the QWidget
    // destructor, and StorePlacement can still read them.
    disconnect(m_fieldUndoWatch);
    if (PlacementPending())
        StorePlacement();
}

int CMainFrame::EntryOnScreen() const {
    return m_formPane->currentIndex();
}

// Returns the tree pane's result; closeEvent reads anything but 0 as a refusal by the view.
int CMainFrame::SettlePendingEdits() {
    return m_treePane->SettlePendingEdits();
}

// An entry whose view does not exist has nothing to write back and counts as 0.
// SettleViewForBookTools takes -1 from Apply as a refusal.
int CMainFrame::ApplyViewEdits(int entryIndex) {
    FormView* view = m_formPane->View(ViewOfEntry(entryIndex));
    return view ? view->Apply() : 0;
}

// The rules of the book commands test this pointer, so they are evaluated again at once; before
// this call Print, Export and Check Data are disabled.
void CMainFrame::SetBookTools(FrameBookTools* tools) {
    m_bookTools = tools;
    UpdateActions();
}

// Writes the edits of the view on screen back before a book tool reads the data, so that the
// output includes them. True means the tool may run: either ViewEdited is not 1, or Apply did not
// return -1.
bool CMainFrame::SettleViewForBookTools() {
    if (!m_document || m_document->ViewEdited() != 1)
        return true;
    return ApplyViewEdits(m_formPane->currentIndex()) != -1;
}

// TOOL is a pointer to a member of FrameBookTools, which lets all book commands share the same
// check. When the view refuses its edits, the tool is not started.
void CMainFrame::RunBookTool(void (FrameBookTools::*tool)()) {
    if (m_bookTools && SettleViewForBookTools())
        (m_bookTools->*tool)();
}

void CMainFrame::ReleaseEditArrays() {
    // Goes through the slots rather than the current entry, because views that are not on screen
    // can hold edit arrays too. Slots without a view are skipped.
    for (int index = 0; index < kTreeSlotCount; ++index)
        if (FormView* view = m_formPane->View(index))
            view->ReleaseEditArrays();
}

void CMainFrame::SelectEntry(int entryIndex) {
    m_treePane->SelectEntry(entryIndex);
}

// The selection goes through the tree, so the view being left can still object; the record is
// shown only after the switch has taken place.
void CMainFrame::SelectRecord(int entryIndex, int record) {
    SelectEntry(entryIndex);
    // Only when the view came on screen: a view that refused to be left keeps its selection.
    if (m_formPane->currentIndex() != entryIndex)
        return;
    if (FormView* view = m_formPane->View(entryIndex))
        view->ShowRecord(record);
}

void CMainFrame::ExpandFolders() {
    m_treePane->ExpandFolders();
}

// Creates one command and files it under ID. The action is returned so that callers can chain a
// shortcut, a check mark or visibility onto it. An empty ENABLED rule means that the command is
// always enabled.
QAction* CMainFrame::AddCommand(int id, const CommandTexts& texts, CommandRun run,
                                CommandRule enabled) {
    auto* action = new QAction(texts.text, this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    // eventFilter reads the id back from here to find the help of a toolbar button.
    action->setData(id);
    action->setToolTip(texts.tip);
    action->setStatusTip(texts.statusTip);
    // The icon is a bare name: "save" becomes ":/icons/toolbar/save.png".
    if (!texts.icon.isEmpty())
        action->setIcon(
            QIcon(QStringLiteral(":/icons/toolbar/") + texts.icon + QStringLiteral(".png")));
    // Menu, shortcut, toolbar and ExecuteCommand all end in this handler. RUN is skipped when the
    // trigger was spent on showing help.
    connect(action, &QAction::triggered, this, [this, id, run = std::move(run)](bool checked) {
        if (!ShowCommandHelp(id))
            run(checked);
        // Needed even after help was shown: Qt has already toggled a checkable action by now, and
        // UpdateActions sets its mark back to the real state.
        UpdateActions();
        KeepKeyboardFocus();
    });
    m_commands[id] = Command{action, std::move(enabled)};
    return action;
}

// A command that only selects an entry in the tree, so it obeys the same leaving rules as a click
// there.
QAction* CMainFrame::AddEntryCommand(int id, const CommandTexts& texts) {
    return AddCommand(
        id, texts, [this, id](bool) { m_treePane->SelectEntry(EntryOfCommand(id)); },
        [id](const CommandContext& context) {
            // An id without a navigation rule gives an empty optional and counts as enabled.
            return NavigationCommandEnabled(id, context).value_or(true);
        });
}

// Null for an unknown id. UpdateActions uses the result unchecked for the ids it names, so those
// commands must be added before its first call.
QAction* CMainFrame::Action(int commandId) const {
    auto it = m_commands.find(commandId);
    return it == m_commands.end() ? nullptr : it->second.action;
}

// Every command of the frame: its texts, what it runs and when it is enabled.
void CMainFrame::CreateActions() {
    // The shared rules capture this and read the members when they are evaluated, not when they
    // are made. Book tools set after construction therefore count from the next UpdateActions on.
    // The handlers below use m_document and m_link without a null check and rely on these rules to
    // disable them while the pointer is null.
    const CommandRule hasDocument = [this](const CommandContext&) { return m_document != nullptr; };
    const CommandRule modified = [this](const CommandContext&) {
        return m_document && m_document->IsModified();
    };
    const CommandRule hasLink = [this](const CommandContext&) { return m_link != nullptr; };
    const CommandRule bookTools = [this](const CommandContext& context) {
        return m_bookTools != nullptr && context.dataLoaded != 0;
    };

    AddCommand(
        cmd::kFileOpen, {tr("&Open..."), tr("Open"), tr("Opens a data file"), "open"},
        [this](bool) { m_document->FileOpen(); }, hasDocument)
        ->setShortcut(QKeySequence::Open);
    AddCommand(
        cmd::kFileSave, {tr("&Save"), tr("Save"), tr("Saves the data in its data file"), "save"},
        [this](bool) { m_document->FileSave(); }, modified)
        ->setShortcut(QKeySequence::Save);
    AddCommand(
        cmd::kFileSaveAs,
        {tr("Save &As..."), tr("Save As"), tr("Saves the data in a new data file")},
        [this](bool) { m_document->FileSaveAs(); },
        // Any data on hand may go to a new file, changed or not.
        [this](const CommandContext& context) {
            return m_document && (context.dataLoaded != 0 || m_document->IsModified());
        });
    AddCommand(
        cmd::kFilePrintPreview,
        {tr("Print Pre&view..."), tr("Print Preview"),
         tr("Shows the address book as it will be printed")},
        [this](bool) { RunBookTool(&FrameBookTools::PrintPreview); }, bookTools);
    AddCommand(
        cmd::kFilePrint, {tr("&Print..."), tr("Print"), tr("Prints the address book")},
        [this](bool) { RunBookTool(&FrameBookTools::Print); }, bookTools)
        ->setShortcut(QKeySequence::Print);
    AddCommand(
        cmd::kFileSavePdf,
        {tr("Save as P&DF..."), tr("Save as PDF"), tr("Saves the address book as a PDF file")},
        [this](bool) { RunBookTool(&FrameBookTools::SaveAsPdf); }, bookTools);
    // The slots take consecutive ids from kFileMru1 and stay hidden without text until
    // FillRecentFiles fills them. Each handler captures its own index, which is also the index
    // into the document's list.
    for (int i = 0; i < cmd::kFileMruCount; ++i)
        AddCommand(
            cmd::kFileMru1 + i, {QString(), QString(), tr("Opens this data file")},
            [this, i](bool) { m_document->OpenRecentFile(i); }, hasDocument)
            ->setVisible(false);
    // Goes through closeEvent, so leaving by the menu asks about unsaved data just like closing
    // the window.
    AddCommand(cmd::kAppExit, {tr("E&xit"), tr("Exit"), tr("Quits the program")},
               [this](bool) { close(); });

    // Enabled when either the address book has a step to take back or the field in focus has
    // typing to undo; UndoOrRedo then chooses between them.
    AddCommand(
        cmd::kEditUndo,
        {tr("&Undo"), tr("Undo"), tr("Undoes the last change of the field or of the address book"),
         "undo"},
        [this](bool) { UndoOrRedo(true); },
        [this](const CommandContext&) {
            return (m_document && !m_document->UndoName().isEmpty()) || FieldCanUndo();
        })
        ->setShortcut(QKeySequence::Undo);
    AddCommand(
        cmd::kEditRedo, {tr("&Redo"), tr("Redo"), tr("Does again what Undo took back"), "redo"},
        [this](bool) { UndoOrRedo(false); },
        [this](const CommandContext&) { return m_document && !m_document->RedoName().isEmpty(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Cut, Copy and Paste have no rule and stay enabled. Without an edit field in focus,
    // FocusedEditField gives null and OnTextField does nothing.
    AddCommand(cmd::kEditCut,
               {tr("Cu&t"), tr("Cut"), tr("Moves the selected text to the clipboard")},
               [this](bool) { OnTextField(FocusedEditField(), [](auto* field) { field->cut(); }); })
        ->setShortcut(QKeySequence::Cut);
    AddCommand(
        cmd::kEditCopy, {tr("&Copy"), tr("Copy"), tr("Copies the selected text to the clipboard")},
        [this](bool) { OnTextField(FocusedEditField(), [](auto* field) { field->copy(); }); })
        ->setShortcut(QKeySequence::Copy);
    AddCommand(
        cmd::kEditPaste, {tr("&Paste"), tr("Paste"), tr("Inserts the clipboard text")},
        [this](bool) { OnTextField(FocusedEditField(), [](auto* field) { field->paste(); }); })
        ->setShortcut(QKeySequence::Paste);
    // Where Used of the list on screen: the same command as its right-click menu.
    AddCommand(
        cmd::kWhereUsed,
        {tr("&Where Used..."), tr("Where Used"),
         tr("Lists the group and program dials and relay boxes that use the selected entry")},
        [this](bool) {
            // The rule below asks only whether the view has such an action; whether that action
            // can run at the moment is checked here.
            if (QAction* action = ViewWhereUsedAction(); action && action->isEnabled())
                action->trigger();
        },
        [this](const CommandContext&) { return ViewWhereUsedAction() != nullptr; })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));

    // CHECKED is the state after the toggle, so it can be used directly as the new visibility.
    // Hiding or showing the bar then reaches eventFilter, which updates the mark.
    AddCommand(cmd::kViewToolbar, {tr("&Toolbar"), tr("Toolbar"), tr("Shows or hides the toolbar")},
               [this](bool checked) { m_toolBar->setVisible(checked); })
        ->setCheckable(true);
    AddCommand(cmd::kViewStatusBar,
               {tr("&Status Bar"), tr("Status Bar"), tr("Shows or hides the status bar")},
               [this](bool checked) { statusBar()->setVisible(checked); })
        ->setCheckable(true);

    AddEntryCommand(cmd::kConnect, {tr("&Connect"), tr("Connect"), tr("Shows the start page")});
    AddEntryCommand(cmd::kOwnInfo,
                    {tr("&Own Info."), tr("Own Info."), tr("Shows the own station information")});
    AddEntryCommand(cmd::kNetworkFax, {tr("O&rvex Settings"), tr("Orvex Settings"),
                                       tr("Shows the network fax settings")});
    AddEntryCommand(cmd::kAbbreviatedDial, {tr("&Abbreviated Dial"), tr("Abbreviated Dial"),
                                            tr("Shows the abbreviated dials")});
    AddEntryCommand(cmd::kDial, {tr("&Dial"), tr("Dial"), tr("Shows the dial registrations")});
    AddEntryCommand(cmd::kBox, {tr("&Box"), tr("Box"), tr("Shows the boxes")});
    // The keys have no screen of their own: the command opens their dialog over the screen on
    // view.
    AddEntryCommand(cmd::kEncryptionKey, {tr("&Encryption Keys..."), tr("Encryption Keys"),
                                          tr("Registers, changes or deletes the encryption keys")});
    // The legacy screens have no menu item, but their commands follow their rules as well.
    for (int id : {cmd::kLegacy2, cmd::kLegacy5, cmd::kLegacy6, cmd::kLegacy7, cmd::kLegacy8,
                   cmd::kLegacy9, cmd::kLegacy17})
        AddEntryCommand(id, {});
    AddCommand(
        cmd::kReceiveFromDevice,
        {tr("Rece&ive from Device..."), tr("Receive from Device"),
         tr("Receives the data from the device again; the data on hand stays until then"),
         "receive"},
        [this](bool) { m_link->ReceiveFromDevice(); }, hasLink);
    AddCommand(
        cmd::kChangeConnection,
        {tr("C&hange connection..."), tr("Change connection"),
         tr("Changes the device the data is sent to"), "connection"},
        [this](bool) { m_link->ChangeConnection(); }, hasLink);
    // The send commands need the link that runs them.
    AddCommand(
        cmd::kSendData,
        {tr("&Send data"), tr("Send data"), tr("Sends the data of this screen to the device"),
         "send"},
        [this](bool) { m_link->SendData(m_formPane->currentIndex(), false); },
        [this](const CommandContext& context) {
            // The optional is dereferenced without a test, so NavigationCommandEnabled must have
            // an answer for this id, and likewise for kSendAllData below.
            return m_link && *NavigationCommandEnabled(cmd::kSendData, context);
        });
    AddCommand(
        cmd::kSendAllData,
        {tr("Send a&ll data"), tr("Send all data"), tr("Sends all data to the device"), "send-all"},
        [this](bool) { m_link->SendData(m_formPane->currentIndex(), true); },
        [this](const CommandContext& context) {
            return m_link && *NavigationCommandEnabled(cmd::kSendAllData, context);
        });
    AddCommand(
        cmd::kSendToSeveralDevices,
        {tr("Send to Se&veral Devices..."), tr("Send to Several Devices"),
         tr("Sends the address book to several devices and shows how each one went")},
        [this](bool) { m_link->SendToSeveralDevices(); },
        [this](const CommandContext& context) { return m_link && context.dataLoaded != 0; });
    // The first argument of SetCompareBeforeSend tells the two settings apart: false for Send
    // data, true for Send all data. UpdateActions reads them back with the same values, so the
    // check marks show what the link holds.
    AddCommand(
        cmd::kCompareBeforeSend,
        {tr("Co&mpare before Send data"), tr("Compare before Send data"),
         tr("Shows what Send data will change on the device before it sends")},
        [this](bool checked) { m_link->SetCompareBeforeSend(false, checked); }, hasLink)
        ->setCheckable(true);
    AddCommand(
        cmd::kCompareBeforeSendAll,
        {tr("Compare before Send all da&ta"), tr("Compare before Send all data"),
         tr("Shows what Send all data will change on the device before it sends")},
        [this](bool checked) { m_link->SetCompareBeforeSend(true, checked); }, hasLink)
        ->setCheckable(true);

    AddCommand(
        cmd::kCheckData,
        {tr("Chec&k Data..."), tr("Check Data"),
         tr("Lists what the device would refuse or misdial in the address book")},
        [this](bool) { RunBookTool(&FrameBookTools::CheckData); }, bookTools);
    AddCommand(
        cmd::kExportData,
        {tr("E&xport..."), tr("Export"),
         tr("Writes the abbreviated or one-touch dials as a CSV file")},
        [this](bool) { RunBookTool(&FrameBookTools::ExportData); }, bookTools);

    AddCommand(cmd::kHelpContents,
               {tr("&Help Topics"), tr("Help Topics"), tr("Shows the help of this screen")},
               [this](bool) { OnHelp(); })
        ->setShortcut(QKeySequence::HelpContents);
    AddCommand(cmd::kContextHelp,
               {tr("&What's This?"), tr("Help"), tr("Click a button or a screen to see its help"),
                "context-help"},
               [this](bool) { EnterContextHelpMode(); })
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    AddCommand(cmd::kAbout,
               {tr("&About Dialmap..."), tr("About"), tr("Shows the program version"), "about"},
               [this](bool) { OnAbout(); });

    // No menu item: what opening, receiving, creating or dropping data ends with.
    AddCommand(cmd::kStartup, {}, [this](bool) { Restart(); });
}

// Only arranges actions that CreateActions has already made. Enabled states and check marks belong
// to the shared actions, so a menu item and its toolbar button cannot differ.
void CMainFrame::CreateMenus() {
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    m_fileMenu->addAction(Action(cmd::kFileOpen));
    m_fileMenu->addAction(Action(cmd::kFileSave));
    m_fileMenu->addAction(Action(cmd::kFileSaveAs));
    m_fileMenu->addSeparator();
    for (int id : {cmd::kFilePrintPreview, cmd::kFilePrint, cmd::kFileSavePdf})
        m_fileMenu->addAction(Action(id));
    m_fileMenu->addSeparator();
    for (int i = 0; i < cmd::kFileMruCount; ++i)
        m_fileMenu->addAction(Action(cmd::kFileMru1 + i));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(Action(cmd::kAppExit));
    // The recent files are read each time the menu opens, so the list needs no signal when it
    // changes.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFiles);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addAction(Action(cmd::kEditUndo));
    edit->addAction(Action(cmd::kEditRedo));
    edit->addSeparator();
    edit->addAction(Action(cmd::kEditCut));
    edit->addAction(Action(cmd::kEditCopy));
    edit->addAction(Action(cmd::kEditPaste));
    edit->addSeparator();
    edit->addAction(Action(cmd::kWhereUsed));
    // The list's selection decides whether Where Used has an entry to look at.
    connect(edit, &QMenu::aboutToShow, this, &CMainFrame::UpdateActions);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addAction(Action(cmd::kViewToolbar));
    view->addAction(Action(cmd::kViewStatusBar));

    QMenu* data = menuBar()->addMenu(tr("&Data"));
    data->setObjectName(QStringLiteral("dataMenu"));
    for (int id : {cmd::kConnect, cmd::kOwnInfo, cmd::kNetworkFax, cmd::kAbbreviatedDial,
                   cmd::kDial, cmd::kBox, cmd::kEncryptionKey})
        data->addAction(Action(id));
    data->addSeparator();
    for (int id : {cmd::kReceiveFromDevice, cmd::kChangeConnection, cmd::kSendData,
                   cmd::kSendAllData, cmd::kSendToSeveralDevices})
        data->addAction(Action(id));
    data->addSeparator();
    for (int id : {cmd::kCheckData, cmd::kExportData})
        data->addAction(Action(id));
    data->addSeparator();
    for (int id : {cmd::kCompareBeforeSend, cmd::kCompareBeforeSendAll})
        data->addAction(Action(id));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(Action(cmd::kHelpContents));
    help->addAction(Action(cmd::kContextHelp));
    help->addSeparator();
    help->addAction(Action(cmd::kAbout));
}

// The buttons made by addAction have the command as their default action; eventFilter uses that to
// recognise which command was clicked in context help mode.
void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("mainToolbar"));
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setMovable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kReceiveFromDevice, cmd::kChangeConnection})
        m_toolBar->addAction(Action(id));
    m_toolBar->addSeparator();
    for (int id : {cmd::kEditUndo, cmd::kEditRedo})
        m_toolBar->addAction(Action(id));
    m_toolBar->addSeparator();
    for (int id : {cmd::kSendData, cmd::kSendAllData, cmd::kContextHelp, cmd::kAbout})
        m_toolBar->addAction(Action(id));
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    m_readyLabel = new QLabel(tr("Ready"), bar);
    m_readyLabel->setObjectName(QStringLiteral("messagePane"));
    // The ready label takes the spare width and is covered while a temporary message shows. The
    // panes below are permanent widgets, which such messages leave visible.
    bar->addWidget(m_readyLabel, 1);
    m_connectionPane = new QLabel(bar);
    m_connectionPane->setObjectName(QStringLiteral("connectionPane"));
    m_connectionPane->setFrameShape(QFrame::StyledPanel);
    m_connectionPane->setFixedWidth(kConnectionPaneWidth);
    bar->addPermanentWidget(m_connectionPane);
    m_anumPane = new QLabel(bar);
    m_anumPane->setObjectName(QStringLiteral("anumPane"));
    m_anumPane->setFrameShape(QFrame::StyledPanel);
    m_anumPane->setMinimumWidth(40);
    bar->addPermanentWidget(m_anumPane);
}

QWidget* CMainFrame::PlacementToolbar() const {
    return m_toolBar;
}
QWidget* CMainFrame::PlacementStatusBar() const {
    return statusBar();
}

// Wide enough for every column of the widest list beside the tree (a quarter of the width),
// and three quarters of the screen high; at most nine tenths of the screen either way.
QSize CMainFrame::FirstStartSize(const QSize& available) const {
    // Example: a content width of 900 with a handle of 6 gives 906 * 4 / 3 + 1 = 1209. showEvent
    // gives the tree 1209 / 4 = 302 and the form the other 907, which still holds the 906. The
    // added 1 makes up for the rounding down. Without a content width the result is an invalid
    // QSize.
    const int content = m_formPane->WidthForContent();
    if (content <= 0)
        return {};
    const int width = (content + m_splitter->handleWidth()) * 4 / 3 + 1;
    const int height = available.height() * 3 / 4;
    return {std::min(width, available.width() * 9 / 10),
            std::min(height, available.height() * 9 / 10)};
}

void CMainFrame::showEvent(QShowEvent* event) {
    CPersistentFrame::showEvent(event);
    // The split is set at the first show only, so a later hide and show keeps the widths the user
    // has dragged.
    if (!m_splitterPlaced) {
        m_splitterPlaced = true;
        // The splitter may not have been laid out yet and report a small width, so the larger of
        // the two is taken. The second size is a difference, so no pixel is lost: 1001 gives 250
        // and 751.
        const int width = std::max(m_splitter->width(), this->width());
        m_splitter->setSizes({width / 4, width - width / 4});
    }
}

// Runs a command by its id for callers in the code. False means that the id is unknown or that its
// rule forbids it now; true means that it was triggered or its help was shown.
bool CMainFrame::ExecuteCommand(int id) {
    // Comes before the enabled check, so in context help mode a disabled command can explain
    // itself too.
    if (ShowCommandHelp(id))
        return true;
    QAction* action = Action(id);
    if (!action)
        return false;
    // The state may have changed since the last signal, so the rules are evaluated afresh before
    // isEnabled is trusted.
    UpdateActions();
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// True when the trigger was used up by showing help, in which case the caller must not run the
// command. The mode ends before the help opens, so it serves one command only.
bool CMainFrame::ShowCommandHelp(int id) {
    if (!m_contextHelpMode || id == cmd::kContextHelp)
        return false;
    LeaveContextHelpMode();
    ShowHelpForContext(kHelpCommandContext + id, m_formPane->currentIndex(), this);
    return true;
}

// A closed dialog or message box, or the window disabled during a data exchange, can leave the
// focus on a widget that went away or on none: the tree takes it, so that Tab and the arrow keys
// go on from a visible place.
void CMainFrame::KeepKeyboardFocus() {
    // This is the window's own focus child, not the application's focus widget, so it is
    // meaningful even while another window is active.
    const QWidget* focus = focusWidget();
    if (isEnabled() && (!focus || !focus->isVisible() || !focus->isEnabled()))
        m_treePane->tree()->setFocus();
}

// While the window is disabled (a data exchange) it has no focus widget: the one it had gets
// the keyboard back afterwards.
void CMainFrame::SetInputEnabled(bool enabled) {
    // Remembered only on the change from enabled to disabled. A second call with false would find
    // no focus widget and overwrite the one worth keeping.
    if (!enabled && isEnabled())
        m_focusBeforeDisabled = focusWidget();
    setEnabled(enabled);
    if (!enabled)
        return;
    // A widget that was hidden or disabled meanwhile does not get the focus back;
    // KeepKeyboardFocus then gives it to the tree.
    if (QWidget* focus = m_focusBeforeDisabled.data();
        focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    m_focusBeforeDisabled.clear();
    KeepKeyboardFocus();
}

// Collects what the rules look at. Without a document nothing is loaded or received, and without a
// form pane the start page counts as the entry on screen.
CommandContext CMainFrame::CurrentCommandContext() const {
    CommandContext context;
    context.received = ReceivedItems(m_document);
    context.dataLoaded = m_document ? m_document->DataLoaded() : 0;
    context.entryOnScreen = m_formPane ? m_formPane->currentIndex() : entry::kStartPage;
    return context;
}

// The context is built once, so all rules judge the same state. It is cheap to call again:
// setEnabled and setChecked do not emit triggered, so no command runs from here.
void CMainFrame::UpdateActions() {
    const CommandContext context = CurrentCommandContext();
    for (const auto& [id, command] : m_commands)
        command.action->setEnabled(!command.enabled || command.enabled(context));

    // The menu names the address-book step that Undo / Redo would take back.
    const QString undo = m_document ? m_document->UndoName() : QString();
    const QString redo = m_document ? m_document->RedoName() : QString();
    Action(cmd::kEditUndo)->setText(undo.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undo));
    Action(cmd::kEditRedo)->setText(redo.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redo));

    if (m_link) {
        Action(cmd::kCompareBeforeSend)->setChecked(m_link->CompareBeforeSend(false));
        Action(cmd::kCompareBeforeSendAll)->setChecked(m_link->CompareBeforeSend(true));
    }
    // isHidden rather than isVisible: a bar inside a window not yet shown is not visible, although
    // nobody has hidden it, and its mark would be wrong.
    if (m_toolBar)
        Action(cmd::kViewToolbar)->setChecked(!m_toolBar->isHidden());
    Action(cmd::kViewStatusBar)->setChecked(!statusBar()->isHidden());
    setWindowModified(m_document && m_document->IsModified());
}

// The whole text is kept in m_connectionText. The pane shows at most 100 - 6 = 94 pixels of it,
// which leaves room for the frame.
void CMainFrame::SetConnectionText(const QString& text) {
    m_connectionText = text;
    m_connectionPane->setFixedWidth(kConnectionPaneWidth);
    const QString shown =
        m_connectionPane->fontMetrics().elidedText(text, Qt::ElideRight, kConnectionPaneWidth - 6);
    m_connectionPane->setText(shown);
    // A text too long for the pane is shortened, with the whole text as its tip; the pane always
    // takes it, so nothing beeps (a long host name would otherwise beep at every rebuild).
    m_connectionPane->setToolTip(text);
}

// Shows the file name without its folder: "/data/book.dat" gives "[*]book.dat - Dialmap". An empty
// title leaves just the program name.
void CMainFrame::SetDocumentTitle(const QString& title) {
    // "[*]" is where Qt shows the "*" of unsaved changes (setWindowModified).
    setWindowTitle(title.isEmpty() ? QStringLiteral("[*]Dialmap")
                                   : QStringLiteral("[*]") + QFileInfo(title).fileName() +
                                         QStringLiteral(" - Dialmap"));
    setWindowModified(m_document && m_document->IsModified());
}

// Runs after the data was replaced as a whole. The tree comes first because its entries depend on
// the items received; the commands come last, since their rules look at the entry the rebuilt tree
// left on screen.
void CMainFrame::Restart() {
    m_treePane->RebuildTree(LibraryNavigationTexts(), ReceivedItems(m_document));
    const bool connected = m_link && m_link->Connected();
    SetConnectionText(connected ? m_link->DeviceAddress() : QString());
    UpdateActions();
}

void CMainFrame::RefillViewOnScreen() {
    if (FormView* view = m_formPane->View(m_formPane->currentIndex()))
        view->Fill();
}

// The widget in focus, but only if it lies inside the view on screen and that entry takes edit
// commands. The tree, the toolbar and dialogs therefore never receive Cut, Paste or Undo from the
// frame.
QWidget* CMainFrame::FocusedEditField() const {
    if (!EntryTakesEditCommands(m_formPane->currentIndex()))
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    FormView* view = m_formPane->View(m_formPane->currentIndex());
    return view && focus && view->isAncestorOf(focus) ? focus : nullptr;
}

// Found by object name among the view's children. A view offers the command by naming its action
// "whereUsedAction"; with another name the menu item is simply disabled.
QAction* CMainFrame::ViewWhereUsedAction() const {
    FormView* view = m_formPane ? m_formPane->CurrentView() : nullptr;
    return view ? view->findChild<QAction*>(QStringLiteral("whereUsedAction")) : nullptr;
}

// A null focus fails both casts and gives false, so the Undo rule then depends on the document
// alone.
bool CMainFrame::FieldCanUndo() const {
    QWidget* focus = FocusedEditField();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return line->isUndoAvailable();
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return text->document()->isUndoAvailable();
    return false;
}

// The field comes before the address book. After typing in a line edit, Undo first takes back the
// typing; once the field has nothing left, the next Undo goes to the document's history. Redo
// follows the same order.
void CMainFrame::UndoOrRedo(bool undo) {
    QWidget* focus = FocusedEditField();
    if (auto* line = qobject_cast<QLineEdit*>(focus);
        line && (undo ? line->isUndoAvailable() : line->isRedoAvailable())) {
        undo ? line->undo() : line->redo();
        return;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus);
        text &&
        (undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable())) {
        undo ? text->undo() : text->redo();
        return;
    }
    if (m_document)
        undo ? m_document->Undo() : m_document->Redo();
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnHelp() {
    // The frame's own context number; entries without a screen page pass it on to the contents.
    ShowHelpForContext(kHelpDialogBase + 128, m_formPane->currentIndex(), this);
}

// Sets only the flag and the cursor. The mode ends with a click in the window or Escape in
// eventFilter, with a command in ShowCommandHelp, or when the window closes.
void CMainFrame::EnterContextHelpMode() {
    m_contextHelpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void CMainFrame::LeaveContextHelpMode() {
    // closeEvent calls this whether or not the mode is on; without the test, restoreOverrideCursor
    // could remove a cursor that someone else had set.
    if (!m_contextHelpMode)
        return;
    m_contextHelpMode = false;
    QApplication::restoreOverrideCursor();
}

// Slots beyond the end of the list, or with an empty name, are hidden. The first file
// "/data/book.dat" becomes "&1 /data/book.dat", with 1 as its access key. The path is inserted
// last, so a percent sign in it is not taken for a placeholder.
void CMainFrame::FillRecentFiles() {
    const QStringList files = m_document ? m_document->RecentFiles() : QStringList();
    for (int i = 0; i < cmd::kFileMruCount; ++i) {
        QAction* action = Action(cmd::kFileMru1 + i);
        const bool present = i < files.size() && !files[i].isEmpty();
        action->setVisible(present);
        if (present)
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
    }
}

// Returning true swallows the event; whatever leaves the switch goes on to the base class and its
// target.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // An application filter also sees the events of objects that are not widgets, such as
        // native window objects, so the type is tested before the cast.
        if (m_contextHelpMode && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Dialogs and open menus are windows of their own. Their clicks pass through and the
            // mode stays on.
            if (widget->window() != this)
                break;
            // A toolbar button gives the help of its command, anything else that of the screen.
            if (auto* button = qobject_cast<QToolButton*>(widget);
                button && button->defaultAction()) {
                const int id = button->defaultAction()->data().toInt();
                // A click on the What's This button itself is not answered with its own help here.
                if (id != cmd::kContextHelp) {
                    LeaveContextHelpMode();
                    ShowHelpForContext(kHelpCommandContext + id, m_formPane->currentIndex(), this);
                    return true;
                }
            }
            // The menu bar keeps its clicks, so that the user can open a menu and choose a
            // command; ShowCommandHelp then shows the help of that command.
            if (!qobject_cast<QMenuBar*>(widget) && !qobject_cast<QMenu*>(widget)) {
                LeaveContextHelpMode();
                OnHelp();
                // The press is swallowed, so the widget under the pointer does not react to a
                // click meant only for help.
                return true;
            }
        }
        break;
    case QEvent::KeyPress:
        if (m_contextHelpMode && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            LeaveContextHelpMode();
            return true;
        }
        break;
    // Qt sends these when a child is shown or hidden explicitly, not when the whole window goes
    // away, which matches the isHidden test in UpdateActions.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // A bar hidden or shown (the View menu, the toolbar's context menu, the placement): the
        // check mark follows.
        if (watched == m_toolBar || watched == statusBar())
            UpdateActions();
        break;
    default:
        break;
    }
    return CPersistentFrame::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // While a data exchange runs the window is disabled, but the window manager can still ask
    // it to close: the transfer works on the image, so nothing is asked or released before it
    // has ended. The user closes the window afterwards.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Pending edits of the view on screen are written back first, so that the question about
    // unsaved data covers them. A view that refuses its data leaves the decision to the
    // question: Yes saves (and the view says again what is wrong), No discards the edits.
    const bool refused = m_treePane->SettlePendingEdits() != 0;
    // CloseData is asked only if something is unsaved or refused. If it returns false, the window
    // stays open with its data and storage untouched by the steps below.
    if (m_document && (m_document->IsModified() || refused) && !m_document->CloseData()) {
        event->ignore();
        return;
    }
    if (m_document)
        m_document->ReleaseItemStorage();
    // From here on the close is certain. The placement is stored before the accepted event hides
    // the window.
    StorePlacement();
    // The override cursor belongs to the application, so it would outlast this window if the mode
    // were left on.
    LeaveContextHelpMode();
    CHelpWindow::CloseIfOpen();
    event->accept();
}
