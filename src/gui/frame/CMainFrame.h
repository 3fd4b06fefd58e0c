#pragma once

#include "core/navigation/Navigation.h"
#include "gui/frame/CPersistentFrame.h"
#include "gui/shell/FrameControl.h"
#include "gui/shell/ViewServices.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <utility>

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

    // Runs a command by id, as its menu item or toolbar button does (cmd::kStartup builds the
    // tree and the connection text anew). False for an unknown or disabled command.
    bool ExecuteCommand(int commandId) override;
    // The action of a command, or null.
    QAction* Action(int commandId) const;
    // Sets every command's enabled state, check mark and Undo / Redo text from the state of the
    // document, the link and the view on screen (the document's signals and every command run
    // it; nothing polls).
    void UpdateActions();

    // Shows the connection text in its status bar pane.
    void SetConnectionText(const QString& text) override;
    QString connectionText() const { return m_connectionText; }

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
    QSize FirstStartSize(const QSize& available) const override;
    QWidget* PlacementToolbar() const override;
    QWidget* PlacementStatusBar() const override;

private:
    // One command: its action and when it is enabled (no rule: always). What it runs is
    // connected to the action's triggered signal.
    using CommandRun = std::function<void(bool checked)>;
    using CommandRule = std::function<bool(const dialmap::CommandContext&)>;
    struct Command {
        QAction* action = nullptr;
        CommandRule enabled;
    };
    struct CommandTexts {
        CommandTexts() = default;
        CommandTexts(QString text, QString tip, QString statusTip, QString icon = QString())
            : text(std::move(text)), tip(std::move(tip)), statusTip(std::move(statusTip)),
              icon(std::move(icon)) {}
        QString text;
        QString tip;
        QString statusTip;
        QString icon; // the toolbar icon's name
    };
    QAction* AddCommand(int id, const CommandTexts& texts, CommandRun run,
                        CommandRule enabled = {});
    // A navigation command: selects its entry when the navigation rule allows.
    QAction* AddEntryCommand(int id, const CommandTexts& texts);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    // The tree built from the received items, the connection text, the commands' states.
    void Restart();
    void SetDocumentTitle(const QString& title);
    // Writes the edits of the view on screen into the image first; false when the view refuses.
    bool SettleViewForBookTools();
    void RunBookTool(void (FrameBookTools::*tool)());
    // The focused line or text field of a view that takes the edit commands, or null.
    QWidget* FocusedEditField() const;
    // Undo / Redo: a field with something to undo takes it, else the address-book history.
    void UndoOrRedo(bool undo);
    // Whether the text field in focus has typing to undo.
    bool FieldCanUndo() const;
    // The Where Used command of the list on screen, if it has one.
    QAction* ViewWhereUsedAction() const;
    // In context-help mode a command shows its help instead of running; true when it did.
    bool ShowCommandHelp(int id);
    void KeepKeyboardFocus();
    void OnAbout();
    void OnHelp();
    void EnterContextHelpMode();
    void LeaveContextHelpMode();
    void FillRecentFiles();
    dialmap::CommandContext CurrentCommandContext() const;

    FrameDocument* m_document;
    FrameLink* m_link;
    FrameBookTools* m_bookTools = nullptr;
    std::map<int, Command> m_commands;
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
    QPointer<QWidget> m_focusBeforeDisabled; // see SetInputEnabled
    bool m_splitterPlaced = false;
    QMetaObject::Connection m_focusWatch;
    QMetaObject::Connection m_fieldUndoWatch;
};
