#pragma once

#include "core/navigation/Navigation.h"
#include "gui/frame/CPersistentFrame.h"
#include "gui/shell/FrameControl.h"
#include "gui/shell/ViewServices.h"

#include <QPointer>
#include <QString>
#include <map>

class CMenuFormPane;
class CMenuTreePane;
class FormViewRegistry;
class FrameBookTools;
class FrameDocument;
class FrameLink;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

// The main window: menus, toolbar, status bar with the connection pane, and the splitter with
// the navigation tree on the left and the form views on the right.
class CMainFrame : public CPersistentFrame, public FrameControl, public EntrySelector {
    Q_OBJECT
public:
    // DOCUMENT takes the file commands and LINK the connection and send commands; a frame
    // without them has those commands disabled. VIEWS are the form views of the right pane
    // (placeholders only without).
    explicit CMainFrame(FrameDocument* document = nullptr, FrameLink* link = nullptr,
                        const FormViewRegistry* views = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The address-book tools of the Data menu (null: their commands are disabled).
    void SetBookTools(FrameBookTools* tools);

    CMenuTreePane* treePane() const { return m_treePane; }
    CMenuFormPane* formPane() const { return m_formPane; }
    QToolBar* toolBar() const { return m_toolBar; }

    // Runs a command by id, as its menu item or toolbar button does (32000 is the startup
    // command that every load of data ends with). False for an unknown or disabled command.
    bool ExecuteCommand(int commandId) override;
    // The action of a command, or null.
    QAction* Action(int commandId) const;
    // Re-evaluates which commands are enabled (done after every command and user input).
    void UpdateCommandStates() override;

    // Shows the connection text in its status bar pane.
    void SetConnectionText(const QString& text) override;
    QString connectionText() const { return m_connectionText; }
    // Shows the document's title in the window title.
    void SetDocumentTitle(const QString& title) override;

    // FrameControl and EntrySelector
    QWidget* Window() override { return this; }
    int EntryOnScreen() const override;
    int SettlePendingEdits() override;
    int ApplyViewEdits(int entryIndex) override;
    void ReleaseEditArrays() override;
    void SelectEntry(int entryIndex) override;
    void SelectRecord(int entryIndex, int record) override;
    void ExpandFolders() override;
    void SetInputEnabled(bool enabled) override;
    void RefillViewOnScreen() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QWidget* PlacementToolbar() const override;
    QWidget* PlacementStatusBar() const override;

private:
    QAction* AddCommand(int id, const QString& text, const QString& tip, const QString& statusTip,
                        const QString& icon = QString());
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void OnStartup();
    void OnEditCommand(int commandId);
    // Writes the edits of the view on screen into the image first; false when the view refuses.
    bool SettleViewForBookTools();
    bool OnFieldUndo(int commandId);
    void UpdateUndoTexts();
    void KeepKeyboardFocus();
    void OnAbout();
    void OnHelp();
    void EnterContextHelpMode();
    void LeaveContextHelpMode();
    void FillRecentFiles();
    void ScheduleCommandUpdate();
    dialmap::CommandContext CurrentCommandContext() const;

    FrameDocument* m_document;
    FrameLink* m_link;
    FrameBookTools* m_bookTools = nullptr;
    std::map<int, QAction*> m_actions;
    CMenuTreePane* m_treePane = nullptr;
    CMenuFormPane* m_formPane = nullptr;
    QSplitter* m_splitter = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QLabel* m_readyLabel = nullptr;
    QLabel* m_connectionPane = nullptr;
    QLabel* m_anumPane = nullptr;
    QString m_connectionText;
    bool m_contextHelpMode = false;
    bool m_updatePending = false;
    QPointer<QWidget> m_focusBeforeDisabled; // see SetInputEnabled
    bool m_splitterPlaced = false;
};
