#pragma once

#include "frame/CPersistentFrame.h"
#include "frame/Navigation.h"

#include <QString>
#include <map>

class CMenuFormPane;
class CMenuTreePane;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

// The main window: menus, toolbar, status bar with the connection pane, and the splitter with
// the navigation tree on the left and the form views on the right.
class CMainFrame : public CPersistentFrame {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The main frame of the process, or null.
    static CMainFrame* Instance();

    CMenuTreePane* treePane() const { return m_treePane; }
    CMenuFormPane* formPane() const { return m_formPane; }
    QToolBar* toolBar() const { return m_toolBar; }

    // Runs a command by id, as its menu item or toolbar button does (32000 is the startup
    // command that every load of data ends with). False for an unknown or disabled command.
    bool ExecuteCommand(int commandId);
    // The same, for callers that post commands by name (the application's start-up command).
    Q_INVOKABLE void OnCommand(int commandId);
    // The action of a command, or null.
    QAction* Action(int commandId) const;
    // Re-evaluates which commands are enabled (done after every command and user input).
    void UpdateCommandStates();

    // Shows the connection text in its status bar pane.
    void SetConnectionText(const QString& text);
    QString connectionText() const { return m_connectionText; }
    // Shows the document's title in the window title.
    void SetDocumentTitle(const QString& title);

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
    void OnAbout();
    void OnHelp();
    void EnterContextHelpMode();
    void LeaveContextHelpMode();
    void FillRecentFiles();
    void ScheduleCommandUpdate();
    dialmap::CommandContext CurrentCommandContext() const;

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
    bool m_splitterPlaced = false;
};
