/*
 * Shows the program's help pages in one shared, non-modal window. Requests come in as a context, a
 * topic number or a dialog's help key, are turned into a page name, and end in ShowHelpPage, which
 * fetches the shared window, loads the page and brings the window to the front. The window is
 * built on first use and deletes itself when closed; the shared pointer is then cleared, so the
 * next request builds a new one. Pages and stylesheet are read from the Qt resources, the pages
 * from a folder per interface language.
 */
#include "gui/widgets/HelpWindow.h"

#include "core/navigation/HelpTopics.h"
#include "core/navigation/Placement.h"
#include "core/platform/CodePage.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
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
    // When the resource cannot be opened the result is empty, and the pages still show, only
    // without these styles.
    QFile file(QStringLiteral(":/help/help.css"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Room for the window manager's frame around the help window, not known before it is shown.
constexpr int kFrameAllowance = 40;

// Beside the owner's right edge, but wholly on the owner's screen: the buttons at the top and
// right stay reachable on a small screen.
void PlaceBeside(QWidget* window, QWidget* owner) {
    // The owner has to be a top-level window: only then is its geometry in screen coordinates, as
    // the screen's area is.
    const QRect ownerArea = owner->geometry();
    QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : ownerArea;
    // The window straddles the owner's right edge: with that edge at x = 1000 and a width of 560,
    // it spans 720 to 1320, the last 40 being the frame allowance.
    const dialmap::PlacementRect wanted{
        ownerArea.right() - window->width() / 2, ownerArea.top() + 40,
        ownerArea.right() - window->width() / 2 + window->width() + kFrameAllowance,
        ownerArea.top() + 40 + window->height() + kFrameAllowance};
    // Left plus width, not QRect::right(), which is one pixel less.
    const dialmap::PlacementRect area{available.left(), available.top(),
                                      available.left() + available.width(),
                                      available.top() + available.height()};
    const dialmap::PlacementRect fitted = dialmap::FitInside(wanted, area);
    // The allowance was part of the fitted rectangle, so it comes off again; a rectangle that was
    // not shrunk gives the window its old size back.
    window->resize(fitted.Width() - kFrameAllowance, fitted.Height() - kFrameAllowance);
    window->move(fitted.left, fitted.top);
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Dialmap Help"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setAccessibleName(tr("Help page"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/help/") + LanguageFolder()});
    // Must be set before the first page is loaded, as a default stylesheet only affects HTML set
    // afterwards.
    m_browser->document()->setDefaultStyleSheet(HelpStyleSheet());

    auto* back = new QPushButton(tr("Back"), this);
    auto* contents = new QPushButton(tr("Contents"), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    back->setObjectName(QStringLiteral("helpBack"));
    contents->setObjectName(QStringLiteral("helpContents"));
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // The browser's history switches the button; it starts disabled below because no page has been
    // visited yet.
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

// Returns a reference to the pointer itself, so that Instance can fill it and the destroyed
// handler can clear it.
CHelpWindow*& CHelpWindow::Existing() {
    static CHelpWindow* window = nullptr;
    return window;
}

CHelpWindow* CHelpWindow::Instance() {
    CHelpWindow*& window = Existing();
    if (!window) {
        window = new CHelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, [] { Existing() = nullptr; });
    }
    return window;
}

void CHelpWindow::CloseIfOpen() {
    // Asks Existing, not Instance, which would build a window just to close it.
    if (CHelpWindow* window = Existing())
        window->close();
}

void CHelpWindow::ShowPage(const QString& page) {
    m_browser->setSource(
        QUrl(QStringLiteral("qrc:/help/") + LanguageFolder() + QLatin1Char('/') + page));
}

QString CHelpWindow::CurrentPage() const {
    // The file name without its folder, so the same page reads alike in both languages.
    return m_browser->source().fileName();
}

void ShowHelpTopic(int topic, QWidget* owner) {
    ShowHelpPage(QString::fromStdString(dialmap::HelpPageForTopic(topic)), owner);
}

void ShowHelpPage(const QString& page, QWidget* owner) {
    CHelpWindow* window = CHelpWindow::Instance();
    window->ShowPage(page);
    // Only a hidden window is placed; one already open stays where the user moved it.
    if (!window->isVisible() && owner)
        PlaceBeside(window, owner->window());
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
    // The shortcut is the dialog's child and goes with it.
    auto* shortcut = new QShortcut(QKeySequence(QKeySequence::HelpContents), dialog);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, dialog, [dialog, dialogId] {
        ShowHelpTopic(dialmap::HelpTopicForDialog(dialogId), dialog);
    });
}
