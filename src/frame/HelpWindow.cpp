/*
 * Shows the built-in help pages, read from the program's resources, in one shared top-level
 * window. A help request carries a topic number, which is turned into a page name and loaded from
 * the folder of the interface language. The window is created on first use and deletes itself when
 * closed; a static pointer tracks it and is cleared on destruction, so a later request builds a
 * new one. Dialogs join in through a shortcut that asks for their own topic.
 */
#include "frame/HelpWindow.h"

#include "frame/HelpTopics.h"
#include "platform/CodePage.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QString LanguageFolder() {
    return dialmap::IsJapaneseInterface() ? QStringLiteral("ja") : QStringLiteral("en");
}

// The pages link the shared stylesheet, but the text browser imports a linked stylesheet only
// when the link names its type; the document's default stylesheet applies it to every page.
QString HelpStyleSheet() {
    // If the resource cannot be opened the result is a null string, and the pages show without the
    // shared style.
    QFile file(QStringLiteral(":/help/help.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Dialmap Help"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/help/") + LanguageFolder()});
    m_browser->document()->setDefaultStyleSheet(HelpStyleSheet());

    auto* back = new QPushButton(tr("Back"), this);
    auto* contents = new QPushButton(tr("Contents"), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    back->setObjectName(QStringLiteral("helpBack"));
    contents->setObjectName(QStringLiteral("helpContents"));
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // The browser's history drives the button's state. No signal has come yet at this point, so
    // the button is disabled by hand further down.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this,
            [this] { ShowPage(QString::fromLatin1(dialmap::kHelpContentsPage)); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    back->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(560, 520);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
}

// Returns a reference to the static pointer, so that Instance can store the new window in it and
// the destroyed handler can clear it.
CHelpWindow*& CHelpWindow::Existing() {
    static CHelpWindow* window = nullptr;
    return window;
}

CHelpWindow* CHelpWindow::Instance() {
    CHelpWindow*& window = Existing();
    if (!window) {
        window = new CHelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Closing deletes the window, so without this reset the next request would use a dangling
        // pointer.
        QObject::connect(window, &QObject::destroyed, [] { Existing() = nullptr; });
    }
    return window;
}

void CHelpWindow::CloseIfOpen() {
    if (CHelpWindow* window = Existing())
        window->close();
}

void CHelpWindow::ShowPage(const QString& page) {
    m_browser->setSource(
        QUrl(QStringLiteral("qrc:/help/") + LanguageFolder() + QLatin1Char('/') + page));
}

QString CHelpWindow::CurrentPage() const {
    return m_browser->source().fileName();
}

void ShowHelpTopic(int topic, QWidget* owner) {
    CHelpWindow* window = CHelpWindow::Instance();
    window->ShowPage(QString::fromStdString(dialmap::HelpPageForTopic(topic)));
    // Only a hidden window is placed, so one the user has moved stays put. It straddles the
    // owner's right edge: with that edge at 899 and a width of 560, the left side lands at 899 -
    // 280 = 619.
    if (!window->isVisible() && owner) {
        const QRect area = owner->window()->geometry();
        window->move(area.right() - window->width() / 2, area.top() + 40);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowHelpForContext(int contextNumber, int entryOnScreen, QWidget* owner) {
    // A context without a topic opens nothing.
    if (const auto topic = dialmap::HelpTopicForContext(contextNumber, entryOnScreen))
        ShowHelpTopic(*topic, owner);
}

void InstallHelpTopic(QDialog* dialog, int dialogId) {
    dialog->setProperty("helpTopic", dialmap::HelpTopicForDialog(dialogId));
    // The shortcut is a child of the dialog and goes away with it, so the captured pointer stays
    // valid.
    auto* shortcut = new QShortcut(QKeySequence(QKeySequence::HelpContents), dialog);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, dialog, [dialog, dialogId] {
        ShowHelpTopic(dialmap::HelpTopicForDialog(dialogId), dialog);
    });
}
