#pragma once

#include <QWidget>

class QDialog;
class QTextBrowser;

// The program's help: HTML pages in the interface language, shown in one help window.

// Shows the page of a topic (see frame/HelpTopics.h).
void ShowHelpTopic(int topic, QWidget* owner = nullptr);
// Shows a page of the help (a file name such as "index.html") beside OWNER.
void ShowHelpPage(const QString& page, QWidget* owner = nullptr);
// Shows the help of a context number while an entry is on screen; nothing for the folders.
void ShowHelpForContext(int contextNumber, int entryOnScreen, QWidget* owner = nullptr);

// Makes a dialog answer F1 with the help page of its dialog id (topic 131072 + id). Call once
// in the dialog's constructor.
void InstallHelpTopic(QDialog* dialog, int dialogId);

// The help window (one per process, created on first use).
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    static CHelpWindow* Instance();
    static void CloseIfOpen();

    void ShowPage(const QString& page);
    QString CurrentPage() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    static CHelpWindow*& Existing();
    explicit CHelpWindow(QWidget* parent = nullptr);
    QTextBrowser* m_browser;
};
