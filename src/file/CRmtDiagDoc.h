#pragma once

#include "file/Document.h"
#include "file/FileChooser.h"

#include <QObject>

class QWidget;

// The platform's file dialogs for data files.
class CFileDialogChooser : public dialmap::FileChooser {
public:
    std::optional<QString> ChooseOpenFile(const Request& request) override;
    std::optional<QString> ChooseSaveFile(const Request& request) override;

    // "description|pattern|..." as the string library gives it, as Qt name filters.
    static QStringList NameFilters(const QString& filter);
};

// The document of the editor: connects the core document (dialmap::AppDocument()) to the main
// frame, the application and the file dialogs, and takes the frame's file commands. One exists
// while the program runs; it is created before the main window.
class CRmtDiagDoc : public QObject, public dialmap::DocumentHost {
    Q_OBJECT
public:
    explicit CRmtDiagDoc(dialmap::Document& document, QObject* parent = nullptr);
    ~CRmtDiagDoc() override;

    dialmap::Document& document() const { return m_document; }

    // Hands Open, Save, Save As, the recent files and the document state to the main frame.
    void InstallFrameHooks();

    // DocumentHost
    bool SettlePendingEdits() override;
    void SendFrameCommand(int command) override;
    void SelectOwnInformation() override;
    void ReleaseEditArrays() override;
    void TitleChanged(const QString& title) override;
    void StateChanged() override;
    void CurrentDataPathChanged(const QString& path) override;
    void BeginWait() override;
    void EndWait() override;

private:
    dialmap::Document& m_document;
    CFileDialogChooser m_chooser;
};
