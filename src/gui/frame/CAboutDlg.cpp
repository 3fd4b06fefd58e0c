#include "gui/frame/CAboutDlg.h"

#include "core/navigation/HelpTopics.h"
#include "core/platform/Version.h"
#include "gui/widgets/HelpWindow.h"
#include "gui/widgets/UiResources.h"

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
    auto* copyright = new QLabel(tr("Copyright \u00a9 2026 the Dialmap developers"), this);
    copyright->setObjectName(QStringLiteral("aboutCopyright"));
    // QT_VERSION_STR is fixed at compile time while qVersion() asks the library loaded now, so the
    // two differ after a Qt update without a rebuild.
    auto* qtVersion =
        new QLabel(tr("Built with Qt %1, running on Qt %2")
                       .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())),
                   this);
    qtVersion->setObjectName(QStringLiteral("aboutQtVersion"));
    auto* help =
        new QLabel(QStringLiteral("<a href=\"help\">%1</a>").arg(tr("Dialmap Help")), this);
    help->setObjectName(QStringLiteral("aboutHelpLink"));
    help->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    help->setFocusPolicy(Qt::StrongFocus);
    // The href is only a trigger: the page opened is fixed here, whatever the link text says.
    connect(help, &QLabel::linkActivated, this,
            [this] { ShowHelpPage(QString::fromLatin1(dialmap::kHelpContentsPage), this); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(copyright, 2, 1);
    layout->addWidget(qtVersion, 3, 1);
    layout->addWidget(help, 4, 1);
    layout->addWidget(buttons, 0, 2, 5, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(16);
    // At least 300 pixels wide: a hint of 280x150 gives 300x150, one of 340x150 stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
    InstallHelpTopic(this, kDialogId);
}
