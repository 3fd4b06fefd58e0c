// The help pages: both languages hold the same pages, every link leads to a page, the contents
// reach the page of every menu command, and the windows added to the menus answer F1 with theirs.
#include "core/navigation/HelpTopics.h"
#include "gui/link/CDlgFleetSend.h"
#include "gui/link/CDlgSendCompare.h"
#include "gui/views/check/CDlgBookList.h"

#include "core/document/ImageDiff.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// QDir sorts the names by default, so the lists of two languages can be compared with ==. A folder
// that does not exist gives an empty list.
QStringList Pages(const QString& language) {
    return QDir(QStringLiteral(":/help/") + language).entryList({QStringLiteral("*.html")});
}

QString Page(const QString& language, const QString& name) {
    QFile file(QStringLiteral(":/help/%1/%2").arg(language, name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Takes links to pages alone: the name must end at the closing quote, so an address with a scheme
// or an anchor such as "index.html#top" is not matched. A page that links twice to another yields
// it twice.
QStringList Links(const QString& html) {
    QStringList links;
    static const QRegularExpression href(QStringLiteral("href=\"([a-z0-9-]+\\.html)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

} // namespace

TEST(HelpPages, BothLanguagesHoldTheSamePagesAndEveryLinkLeadsToOne) {
    const QStringList english = Pages(QStringLiteral("en"));
    // Without this, two empty lists would compare equal and the loops below would check nothing.
    ASSERT_FALSE(english.isEmpty());
    EXPECT_EQ(Pages(QStringLiteral("ja")), english);
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")})
        for (const QString& page : english)
            for (const QString& link : Links(Page(language, page)))
                EXPECT_TRUE(english.contains(link))
                    << language.toStdString() << "/" << page.toStdString() << " -> "
                    << link.toStdString();
}

TEST(HelpPages, ContentsReachEveryMenuCommandAndTheNewWindowsHaveTheirTopics) {
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")}) {
        const QStringList links = Links(Page(language, QStringLiteral("index.html")));
        for (const char* page : {"commands.html", "import-tool.html", "export.html",
                                 "check-data.html", "compare.html", "fleet-send.html"})
            EXPECT_TRUE(links.contains(QLatin1String(page)))
                << language.toStdString() << " " << page;
    }
    // Reads the topic number from the dialog's property; a dialog without that property gives 0.
    const auto pageOf = [](const QDialog& dialog) {
        return HelpPageForTopic(dialog.property("helpTopic").toInt());
    };
    // The dialogs are built but not shown, so the topic has to be set by the time the constructor
    // returns.
    CDlgSendCompare compare(ImageDiff{}, false, true, 1252, {});
    EXPECT_EQ(pageOf(compare), "compare.html");
    CDlgBookList check(QStringLiteral("Check Data"), QString(), {QStringLiteral("Entry")}, {},
                       nullptr);
    EXPECT_EQ(pageOf(check), "check-data.html");
    // No dialog is built here: its number goes through the same two steps, dialog to topic to
    // page.
    EXPECT_EQ(HelpPageForTopic(HelpTopicForDialog(2003)), "export.html");
    CDlgFleetSend fleet(SeparateImage{}, {});
    EXPECT_EQ(pageOf(fleet), "fleet-send.html");
}
