/*
 * Builds the about box as a three-column grid of icon, name above version, and OK button, then
 * fixes its size and attaches its help topic.
 */
#include "frame/CAboutDlg.h"

#include "frame/HelpWindow.h"
#include "platform/Version.h"
#include "resources/UiResources.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About Dialmap"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(dialmap::ui::ApplicationIcon().pixmap(48, 48));
    auto* name = new QLabel(QStringLiteral("Dialmap"), this);
    name->setObjectName(QStringLiteral("aboutName"));
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setText(tr("Version") + QLatin1Char(' ') +
                     QString::fromLatin1(dialmap::VersionText()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(buttons, 0, 2, 2, 1, Qt::AlignTop);
    // Spare width goes to the text column, so the icon and the button keep their natural widths.
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(16);
    // Taken after the layout is filled, because the hint depends on it. The width is at least 300:
    // a hint of 240 by 90 becomes 300 by 90, while 340 by 90 stays.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
    InstallHelpTopic(this, kDialogId);
}
