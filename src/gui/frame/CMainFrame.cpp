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
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace dialmap;

namespace {

constexpr int kConnectionPaneWidth = 100;

// The items of the document's image at hand; none without a document.
ItemReceived ReceivedItems(const FrameDocument* document) {
    return [document](int item) { return document && document->IsItemReceived(item); };
}

} // namespace

CMainFrame::CMainFrame(FrameDocument* document, FrameLink* link, const FormViewRegistry* views,
                       QWidget* parent)
    : CPersistentFrame(parent), m_document(document), m_link(link) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QStringLiteral("Dialmap"));
    setWindowIcon(dialmap::ui::ApplicationIcon());
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_formPane = new CMenuFormPane(views, this, m_splitter);
    m_treePane = new CMenuTreePane(m_formPane, m_document, m_splitter);
    m_splitter->insertWidget(0, m_treePane);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
    connect(m_formPane, &CMenuFormPane::viewSwitched, this, [this] { UpdateCommandStates(); });
    m_treePane->tree()->setFocus();

    qApp->installEventFilter(this);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    if (PlacementPending())
        StorePlacement();
}

int CMainFrame::EntryOnScreen() const {
    return m_formPane->currentIndex();
}

int CMainFrame::SettlePendingEdits() {
    return m_treePane->SettlePendingEdits();
}

int CMainFrame::ApplyViewEdits(int entryIndex) {
    FormView* view = m_formPane->View(ViewOfEntry(entryIndex));
    return view ? view->Apply() : 0;
}

void CMainFrame::SetBookTools(FrameBookTools* tools) {
    m_bookTools = tools;
    UpdateCommandStates();
}

bool CMainFrame::SettleViewForBookTools() {
    if (!m_document || m_document->ViewEdited() != 1)
        return true;
    return ApplyViewEdits(m_formPane->currentIndex()) != -1;
}

void CMainFrame::ReleaseEditArrays() {
    for (int index = 0; index < kTreeSlotCount; ++index)
        if (FormView* view = m_formPane->View(index))
            view->ReleaseEditArrays();
}

void CMainFrame::SelectEntry(int entryIndex) {
    m_treePane->SelectEntry(entryIndex);
}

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

QAction* CMainFrame::AddCommand(int id, const QString& text, const QString& tip,
                                const QString& statusTip, const QString& icon) {
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    action->setData(id);
    action->setToolTip(tip);
    action->setStatusTip(statusTip);
    if (!icon.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/icons/toolbar/") + icon + QStringLiteral(".png")));
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    m_actions[id] = action;
    return action;
}

QAction* CMainFrame::Action(int commandId) const {
    auto it = m_actions.find(commandId);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateActions() {
    AddCommand(cmd::kFileOpen, tr("&Open..."), tr("Open"), tr("Opens a data file"), "open")
        ->setShortcut(QKeySequence::Open);
    AddCommand(cmd::kFileSave, tr("&Save"), tr("Save"), tr("Saves the data in its data file"),
               "save")
        ->setShortcut(QKeySequence::Save);
    AddCommand(cmd::kFileSaveAs, tr("Save &As..."), tr("Save As"),
               tr("Saves the data in a new data file"));
    AddCommand(cmd::kFilePrintPreview, tr("Print Pre&view..."), tr("Print Preview"),
               tr("Shows the address book as it will be printed"));
    AddCommand(cmd::kFilePrint, tr("&Print..."), tr("Print"), tr("Prints the address book"))
        ->setShortcut(QKeySequence::Print);
    AddCommand(cmd::kFileSavePdf, tr("Save as P&DF..."), tr("Save as PDF"),
               tr("Saves the address book as a PDF file"));
    for (int i = 0; i < cmd::kFileMruCount; ++i)
        AddCommand(cmd::kFileMru1 + i, QString(), QString(), tr("Opens this data file"))
            ->setVisible(false);
    AddCommand(cmd::kAppExit, tr("E&xit"), tr("Exit"), tr("Quits the program"));

    AddCommand(cmd::kEditUndo, tr("&Undo"), tr("Undo"),
               tr("Undoes the last change of the field or of the address book"), "undo")
        ->setShortcut(QKeySequence::Undo);
    AddCommand(cmd::kEditRedo, tr("&Redo"), tr("Redo"), tr("Does again what Undo took back"),
               "redo")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    AddCommand(cmd::kEditCut, tr("Cu&t"), tr("Cut"), tr("Moves the selected text to the clipboard"))
        ->setShortcut(QKeySequence::Cut);
    AddCommand(cmd::kEditCopy, tr("&Copy"), tr("Copy"),
               tr("Copies the selected text to the clipboard"))
        ->setShortcut(QKeySequence::Copy);
    AddCommand(cmd::kEditPaste, tr("&Paste"), tr("Paste"), tr("Inserts the clipboard text"))
        ->setShortcut(QKeySequence::Paste);

    AddCommand(cmd::kViewToolbar, tr("&Toolbar"), tr("Toolbar"), tr("Shows or hides the toolbar"))
        ->setCheckable(true);
    AddCommand(cmd::kViewStatusBar, tr("&Status Bar"), tr("Status Bar"),
               tr("Shows or hides the status bar"))
        ->setCheckable(true);

    AddCommand(cmd::kConnect, tr("&Connect"), tr("Connect"), tr("Shows the start page"));
    AddCommand(cmd::kOwnInfo, tr("&Own Info."), tr("Own Info."),
               tr("Shows the own station information"));
    AddCommand(cmd::kNetworkFax, tr("O&rvex"), tr("Orvex"), tr("Shows the network fax settings"));
    AddCommand(cmd::kAbbreviatedDial, tr("&Abbreviated Dial"), tr("Abbreviated Dial"),
               tr("Shows the abbreviated dials"));
    AddCommand(cmd::kDial, tr("&Dial"), tr("Dial"), tr("Shows the dial registrations"));
    AddCommand(cmd::kBox, tr("&Box"), tr("Box"), tr("Shows the boxes"));
    AddCommand(cmd::kEncryptionKey, tr("&Encryption Key"), tr("Encryption Key"),
               tr("Encryption keys are registered from the boxes and dial details"));
    AddCommand(cmd::kChangeConnection, tr("C&hange connection..."), tr("Change connection"),
               tr("Changes the device the data is sent to"), "connection");
    AddCommand(cmd::kSendData, tr("&Send data"), tr("Send data"),
               tr("Sends the data of this screen to the device"), "send");
    AddCommand(cmd::kSendAllData, tr("Send a&ll data"), tr("Send all data"),
               tr("Sends all data to the device"), "send-all");
    AddCommand(cmd::kCompareBeforeSend, tr("Co&mpare before Send data"),
               tr("Compare before Send data"),
               tr("Shows what Send data will change on the device before it sends"))
        ->setCheckable(true);
    AddCommand(cmd::kCompareBeforeSendAll, tr("Compare &before Send all data"),
               tr("Compare before Send all data"),
               tr("Shows what Send all data will change on the device before it sends"))
        ->setCheckable(true);

    AddCommand(cmd::kCheckData, tr("Chec&k Data..."), tr("Check Data"),
               tr("Lists what the device would refuse or misdial in the address book"));
    AddCommand(cmd::kExportData, tr("E&xport..."), tr("Export"),
               tr("Writes the abbreviated or one-touch dials as a CSV file"));

    AddCommand(cmd::kHelpContents, tr("&Help Topics"), tr("Help Topics"),
               tr("Shows the help of this screen"))
        ->setShortcut(QKeySequence::HelpContents);
    AddCommand(cmd::kContextHelp, tr("&What's This?"), tr("Help"),
               tr("Click a button or a screen to see its help"), "context-help")
        ->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    AddCommand(cmd::kAbout, tr("&About Dialmap..."), tr("About"), tr("Shows the program version"),
               "about");
}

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
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFiles);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addAction(Action(cmd::kEditUndo));
    edit->addAction(Action(cmd::kEditRedo));
    edit->addSeparator();
    edit->addAction(Action(cmd::kEditCut));
    edit->addAction(Action(cmd::kEditCopy));
    edit->addAction(Action(cmd::kEditPaste));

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
    for (int id : {cmd::kChangeConnection, cmd::kSendData, cmd::kSendAllData})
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

    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateToolBar() {
    m_toolBar = new QToolBar(tr("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("mainToolbar"));
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setMovable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kChangeConnection})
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

void CMainFrame::showEvent(QShowEvent* event) {
    CPersistentFrame::showEvent(event);
    if (!m_splitterPlaced) {
        m_splitterPlaced = true;
        const int width = std::max(m_splitter->width(), this->width());
        m_splitter->setSizes({width / 4, width - width / 4});
    }
}

bool CMainFrame::ExecuteCommand(int id) {
    if (m_contextHelpMode && id != cmd::kContextHelp) {
        LeaveContextHelpMode();
        ShowHelpForContext(kHelpCommandContext + id, m_formPane->currentIndex(), this);
        return true;
    }
    if (id == cmd::kStartup) {
        OnStartup();
        return true;
    }
    UpdateCommandStates();
    QAction* action = Action(id);
    if (action && !action->isEnabled())
        return false;
    // Commands without a menu item or button (the legacy screens) follow their rules too.
    if (!action) {
        if (const auto rule = NavigationCommandEnabled(id, CurrentCommandContext()); rule && !*rule)
            return false;
    }
    FrameDocument* const document = m_document;
    FrameLink* const link = m_link;
    bool done = true;
    if (const int entryIndex = EntryOfCommand(id); entryIndex >= 0) {
        m_treePane->SelectEntry(entryIndex);
    } else if (id >= cmd::kFileMru1 && id < cmd::kFileMru1 + cmd::kFileMruCount) {
        if ((done = document != nullptr))
            document->OpenRecentFile(id - cmd::kFileMru1);
    } else {
        switch (id) {
        case cmd::kFileOpen:
            if ((done = document != nullptr))
                document->FileOpen();
            break;
        case cmd::kFileSave:
            if ((done = document != nullptr))
                document->FileSave();
            break;
        case cmd::kFileSaveAs:
            if ((done = document != nullptr))
                document->FileSaveAs();
            break;
        case cmd::kAppExit:
            close();
            break;
        case cmd::kEditCut:
        case cmd::kEditCopy:
        case cmd::kEditPaste:
        case cmd::kEditUndo:
        case cmd::kEditRedo:
            OnEditCommand(id);
            break;
        case cmd::kViewToolbar:
            m_toolBar->setVisible(!m_toolBar->isVisible());
            break;
        case cmd::kViewStatusBar:
            statusBar()->setVisible(!statusBar()->isVisible());
            break;
        case cmd::kChangeConnection:
            if ((done = link != nullptr))
                link->ChangeConnection();
            break;
        case cmd::kSendData:
            if ((done = link != nullptr))
                link->SendData(m_formPane->currentIndex(), false);
            break;
        case cmd::kCompareBeforeSend:
        case cmd::kCompareBeforeSendAll:
            if ((done = link != nullptr))
                link->SetCompareBeforeSend(id == cmd::kCompareBeforeSendAll,
                                           Action(id)->isChecked());
            break;
        case cmd::kSendAllData:
            if ((done = link != nullptr)) {
                m_treePane->sendAll = 1;
                link->SendData(m_formPane->currentIndex(), true);
                m_treePane->sendAll = 0;
            }
            break;
        case cmd::kCheckData:
            if ((done = m_bookTools != nullptr) && SettleViewForBookTools())
                m_bookTools->CheckData();
            break;
        case cmd::kExportData:
            if ((done = m_bookTools != nullptr) && SettleViewForBookTools())
                m_bookTools->ExportData();
            break;
        case cmd::kFilePrintPreview:
            if ((done = m_bookTools != nullptr) && SettleViewForBookTools())
                m_bookTools->PrintPreview();
            break;
        case cmd::kFilePrint:
            if ((done = m_bookTools != nullptr) && SettleViewForBookTools())
                m_bookTools->Print();
            break;
        case cmd::kFileSavePdf:
            if ((done = m_bookTools != nullptr) && SettleViewForBookTools())
                m_bookTools->SaveAsPdf();
            break;
        case cmd::kHelpContents:
            OnHelp();
            break;
        case cmd::kContextHelp:
            EnterContextHelpMode();
            break;
        case cmd::kAbout:
            OnAbout();
            break;
        default:
            done = false;
            break;
        }
    }
    UpdateCommandStates();
    KeepKeyboardFocus();
    return done;
}

// A closed dialog or message box, or the window disabled during a data exchange, can leave the
// focus on a widget that went away or on none: the tree takes it, so that Tab and the arrow keys
// go on from a visible place.
void CMainFrame::KeepKeyboardFocus() {
    const QWidget* focus = focusWidget();
    if (isEnabled() && (!focus || !focus->isVisible() || !focus->isEnabled()))
        m_treePane->tree()->setFocus();
}

// While the window is disabled (a data exchange) it has no focus widget: the one it had gets
// the keyboard back afterwards.
void CMainFrame::SetInputEnabled(bool enabled) {
    if (!enabled && isEnabled())
        m_focusBeforeDisabled = focusWidget();
    setEnabled(enabled);
    if (!enabled)
        return;
    if (QWidget* focus = m_focusBeforeDisabled.data();
        focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    m_focusBeforeDisabled.clear();
    KeepKeyboardFocus();
}

CommandContext CMainFrame::CurrentCommandContext() const {
    CommandContext context;
    context.received = ReceivedItems(m_document);
    context.dataLoaded = m_document ? m_document->DataLoaded() : 0;
    context.entryOnScreen = m_formPane ? m_formPane->currentIndex() : entry::kStartPage;
    return context;
}

void CMainFrame::UpdateCommandStates() {
    m_updatePending = false;
    const CommandContext context = CurrentCommandContext();
    const bool modified = m_document && m_document->IsModified();
    for (auto& [id, action] : m_actions) {
        bool enabled = true;
        if (const auto rule = NavigationCommandEnabled(id, context)) {
            enabled = *rule;
        } else {
            switch (id) {
            case cmd::kFileOpen:
                enabled = m_document != nullptr;
                break;
            case cmd::kFileSave:
            case cmd::kFileSaveAs:
                enabled = modified;
                break;
            case cmd::kChangeConnection:
                enabled = m_link != nullptr;
                break;
            default:
                break;
            }
        }
        if (id == cmd::kCheckData || id == cmd::kExportData || id == cmd::kFilePrintPreview ||
            id == cmd::kFilePrint || id == cmd::kFileSavePdf)
            enabled = m_bookTools != nullptr && context.dataLoaded != 0;
        // The send commands need the link that runs them.
        if (id == cmd::kSendData || id == cmd::kSendAllData || id == cmd::kCompareBeforeSend ||
            id == cmd::kCompareBeforeSendAll)
            enabled = enabled && m_link != nullptr;
        action->setEnabled(enabled);
    }
    setWindowModified(modified);
    UpdateUndoTexts();
    if (m_link) {
        Action(cmd::kCompareBeforeSend)->setChecked(m_link->CompareBeforeSend(false));
        Action(cmd::kCompareBeforeSendAll)->setChecked(m_link->CompareBeforeSend(true));
    }
    if (m_toolBar)
        Action(cmd::kViewToolbar)->setChecked(!m_toolBar->isHidden());
    Action(cmd::kViewStatusBar)->setChecked(!statusBar()->isHidden());
}

void CMainFrame::ScheduleCommandUpdate() {
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_updatePending)
            UpdateCommandStates();
    });
}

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

void CMainFrame::SetDocumentTitle(const QString& title) {
    // "[*]" is where Qt shows the "*" of unsaved changes (setWindowModified).
    setWindowTitle(title.isEmpty() ? QStringLiteral("[*]Dialmap")
                                   : QStringLiteral("[*]") + QFileInfo(title).fileName() +
                                         QStringLiteral(" - Dialmap"));
    setWindowModified(m_document && m_document->IsModified());
}

void CMainFrame::OnStartup() {
    m_treePane->RebuildTree(LibraryNavigationTexts(), ReceivedItems(m_document));
    const bool connected = m_link && m_link->Connected();
    SetConnectionText(connected ? m_link->DeviceAddress() : QString());
    UpdateCommandStates();
}

// The menu names the address-book step that Undo / Redo would take back.
void CMainFrame::UpdateUndoTexts() {
    const QString undo = m_document ? m_document->UndoName() : QString();
    const QString redo = m_document ? m_document->RedoName() : QString();
    Action(cmd::kEditUndo)->setText(undo.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undo));
    Action(cmd::kEditRedo)->setText(redo.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redo));
    Action(cmd::kEditRedo)->setEnabled(!redo.isEmpty());
}

void CMainFrame::RefillViewOnScreen() {
    if (FormView* view = m_formPane->View(m_formPane->currentIndex()))
        view->Fill();
    UpdateCommandStates();
}

// A field with something to undo takes Undo itself; otherwise Undo and Redo go to the
// address-book history.
bool CMainFrame::OnFieldUndo(int id) {
    if (!EntryTakesEditCommands(m_formPane->currentIndex()))
        return false;
    QWidget* focus = QApplication::focusWidget();
    FormView* view = m_formPane->View(m_formPane->currentIndex());
    if (!view || !focus || !view->isAncestorOf(focus))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (id == cmd::kEditUndo ? !line->isUndoAvailable() : !line->isRedoAvailable())
            return false;
        id == cmd::kEditUndo ? line->undo() : line->redo();
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (id == cmd::kEditUndo ? !text->document()->isUndoAvailable()
                                 : !text->document()->isRedoAvailable())
            return false;
        id == cmd::kEditUndo ? text->undo() : text->redo();
        return true;
    }
    return false;
}

void CMainFrame::OnEditCommand(int id) {
    if (id == cmd::kEditUndo || id == cmd::kEditRedo) {
        if (!OnFieldUndo(id) && m_document)
            id == cmd::kEditUndo ? m_document->Undo() : m_document->Redo();
        UpdateCommandStates();
        return;
    }
    const int onScreen = m_formPane->currentIndex();
    if (!EntryTakesEditCommands(onScreen))
        return;
    FormView* view = m_formPane->View(onScreen);
    QWidget* focus = QApplication::focusWidget();
    if (!view || !focus || !view->isAncestorOf(focus))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        switch (id) {
        case cmd::kEditCut:
            line->cut();
            break;
        case cmd::kEditCopy:
            line->copy();
            break;
        case cmd::kEditPaste:
            line->paste();
            break;
        case cmd::kEditUndo:
            line->undo();
            break;
        }
    } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        switch (id) {
        case cmd::kEditCut:
            text->cut();
            break;
        case cmd::kEditCopy:
            text->copy();
            break;
        case cmd::kEditPaste:
            text->paste();
            break;
        case cmd::kEditUndo:
            text->undo();
            break;
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        switch (id) {
        case cmd::kEditCut:
            plain->cut();
            break;
        case cmd::kEditCopy:
            plain->copy();
            break;
        case cmd::kEditPaste:
            plain->paste();
            break;
        case cmd::kEditUndo:
            plain->undo();
            break;
        }
    }
}

void CMainFrame::OnAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
}

void CMainFrame::OnHelp() {
    // The frame's own context number; entries without a screen page pass it on to the contents.
    ShowHelpForContext(kHelpDialogBase + 128, m_formPane->currentIndex(), this);
}

void CMainFrame::EnterContextHelpMode() {
    m_contextHelpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void CMainFrame::LeaveContextHelpMode() {
    if (!m_contextHelpMode)
        return;
    m_contextHelpMode = false;
    QApplication::restoreOverrideCursor();
}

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

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_contextHelpMode && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() != this)
                break;
            // A toolbar button gives the help of its command, anything else that of the screen.
            if (auto* button = qobject_cast<QToolButton*>(widget);
                button && button->defaultAction()) {
                const int id = button->defaultAction()->data().toInt();
                if (id != cmd::kContextHelp) {
                    LeaveContextHelpMode();
                    ShowHelpForContext(kHelpCommandContext + id, m_formPane->currentIndex(), this);
                    return true;
                }
            }
            if (!qobject_cast<QMenuBar*>(widget) && !qobject_cast<QMenu*>(widget)) {
                LeaveContextHelpMode();
                OnHelp();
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
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        ScheduleCommandUpdate();
        break;
    default:
        break;
    }
    return CPersistentFrame::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Pending edits of the view on screen are written back first, so that the question about
    // unsaved data covers them; a view that refuses its data keeps the program running.
    if (m_treePane->SettlePendingEdits() != 0) {
        event->ignore();
        return;
    }
    if (m_document && m_document->IsModified() && !m_document->CloseData()) {
        event->ignore();
        return;
    }
    if (m_document)
        m_document->ReleaseItemStorage();
    StorePlacement();
    LeaveContextHelpMode();
    CHelpWindow::CloseIfOpen();
    event->accept();
}
