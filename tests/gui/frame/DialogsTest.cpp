#include "gui/frame/CAboutDlg.h"
#include "gui/widgets/DialogWindowFlags.h"
#include "gui/widgets/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(DialogWindowFlags, DialogsHaveNoMaximizeButton) {
    DialogWindowFlags filter;
    qApp->installEventFilter(&filter);
    QDialog plain;
    CAboutDlg about;
    QFileDialog files;
    for (QDialog* dialog : {&plain, static_cast<QDialog*>(&about)}) {
        dialog->show();
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        // Changing the flags of a widget hides it in Qt, so the filter must not leave the dialog
        // hidden.
        EXPECT_TRUE(dialog->isVisible());
        dialog->hide();
    }
    // Polishes the dialog without showing it; its flags must stay as Qt set them.
    files.ensurePolished();
    EXPECT_FALSE(files.windowFlags() & Qt::CustomizeWindowHint);
    qApp->removeEventFilter(&filter);
}

TEST(CAboutDlg, ShowsCopyrightQtVersionAndHelp) {
    CAboutDlg about;
    auto* copyright = about.findChild<QLabel*>("aboutCopyright");
    auto* qt = about.findChild<QLabel*>("aboutQtVersion");
    auto* help = about.findChild<QLabel*>("aboutHelpLink");
    ASSERT_TRUE(copyright && qt && help);
    EXPECT_TRUE(copyright->text().contains(QStringLiteral("\u00a9")));
    EXPECT_TRUE(qt->text().contains(QString::fromLatin1(qVersion())));
    emit help->linkActivated(QStringLiteral("help"));
    CHelpWindow* window = CHelpWindow::Instance();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), "index.html");
    CHelpWindow::CloseIfOpen();
}

// A main window at the right edge of the screen: the help opens beside it but on the screen.
TEST(HelpWindow, OpensInsideTheAvailableScreen) {
    QMainWindow owner;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // With a right edge of 1919 the window covers 1419 to 1898. That leaves 21 pixels beside it,
    // too few for the help.
    owner.setGeometry(available.right() - 500, available.top() + 10, 480, 400);
    owner.show();
    ShowHelpPage(QStringLiteral("index.html"), &owner);
    CHelpWindow* window = CHelpWindow::Instance();
    EXPECT_TRUE(available.contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().width();
    CHelpWindow::CloseIfOpen();
}

// F1 in a modal dialog: the help opens as a window of that dialog, which the modal dialog does
// not block, and goes with it.
TEST(HelpWindow, OpensAsAWindowOfTheModalDialogThatAsks) {
    auto* dialog = new QDialog;
    QPointer<CHelpWindow> help;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, dialog, [&] {
        ShowHelpPage(QStringLiteral("index.html"), dialog);
        help = CHelpWindow::Instance();
        parent = help->parentWidget();
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->isWindow());
        dialog->reject();
    });
    dialog->exec();
    EXPECT_EQ(parent, dialog);
    delete dialog;
    EXPECT_TRUE(help.isNull());
    // Without a modal dialog it is a window of its own again.
    ShowHelpPage(QStringLiteral("index.html"));
    EXPECT_EQ(CHelpWindow::Instance()->parentWidget(), nullptr);
    CHelpWindow::CloseIfOpen();
}

} // namespace

namespace {

// A closed dialog gives the keyboard back to the window it belongs to, also when no window
// manager does it (the window would stay inactive and Tab would reach nothing).
TEST(DialogWindowFlags, ClosedDialogGivesTheFocusBack) {
    DialogWindowFlags filter;
    qApp->installEventFilter(&filter);
    QMainWindow main;
    main.show();
    main.activateWindow();
    QCoreApplication::processEvents();
    {
        QDialog dialog(&main);
        dialog.show();
        dialog.activateWindow();
        QCoreApplication::processEvents();
        // Without this the last check could pass although the dialog never had the focus to give
        // back.
        ASSERT_EQ(QApplication::activeWindow(), &dialog);
        dialog.hide();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(QApplication::activeWindow(), &main);
    qApp->removeEventFilter(&filter);
}

} // namespace
