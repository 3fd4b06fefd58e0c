// The Import from Directory dialog against the test's own slapd.
#include "gui/views/import/CDlgDirectoryImport.h"

#include "DirectoryServerSuite.h"
#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/platform/ProfileFile.h"
#include "directory/RecentDirectories.h"
#include "support/ViewTestWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace dialmap;
using dialmap::testing::Child;

namespace {

// Each test gets its own fixture object and so its own temporary folder and settings file, while
// the server is shared by the suite. No test sees a directory that another one remembered.
class DirectoryDialogTest : public DirectoryServerSuite {
protected:
    // This replaces SetUp() of the base class, so the check of the server is repeated here. A
    // failed ASSERT in SetUp() keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(started) << qPrintable(startError);
        ASSERT_TRUE(dir.isValid());
    }

    // The server and the bound reader typed in; PASSWORD as given.
    static void Fill(CDlgDirectoryImport& dialog, const QString& password) {
        Child<QComboBox>(&dialog, "serverCombo")
            ->setEditText(QStringLiteral("ldap://127.0.0.1:%1").arg(server->LdapPort()));
        Child<QLineEdit>(&dialog, "baseEdit")->setText(TestDirectoryServer::kSuffix);
        Child<QLineEdit>(&dialog, "caEdit")->setText(server->CaFile());
        Child<QLineEdit>(&dialog, "bindEdit")->setText(TestDirectoryServer::kReaderDn);
        QLineEdit* edit = Child<QLineEdit>(&dialog, "passwordEdit");
        // keyClicks() types into whatever the field already holds. The first test fills the same
        // dialog twice, and without this the second password would be appended to "wrong".
        edit->clear();
        QTest::keyClicks(edit, password);
    }

    QTemporaryDir dir;
};

// Takes one dialog through a refused bind, a good connection test and the reading, then checks the
// settings file and a second dialog over the same settings.
TEST_F(DirectoryDialogTest, TestNamesTheFailureThenReadRemembersTheDirectoryWithoutThePassword) {
    ProfileFile settings(dir.filePath("Telvane.ini"));
    // Code page 932 can hold Japanese text, which the tag checked below needs.
    const ImportRules rules = MakeImportRules(932, DeviceLimits{});
    {
        CDlgDirectoryImport dialog(rules, settings);
        dialog.show();
        Fill(dialog, "wrong");
        QTest::mouseClick(Child<QPushButton>(&dialog, "testButton"), Qt::LeftButton);
        auto* status = Child<QLabel>(&dialog, "statusLabel");
        EXPECT_TRUE(status->text().contains("bind was refused")) << qPrintable(status->text());
        // focusWidget() of the dialog gives the child that has or would get the focus, so the
        // check does not depend on the window being active.
        EXPECT_EQ(dialog.focusWidget(), Child<QLineEdit>(&dialog, "passwordEdit"));

        Fill(dialog, TestDirectoryServer::kReaderPassword);
        QTest::mouseClick(Child<QPushButton>(&dialog, "testButton"), Qt::LeftButton);
        EXPECT_TRUE(status->text().contains("filter matches entries"))
            << qPrintable(status->text());
        // A successful connection test only reports; closing the dialog is left to accept().
        EXPECT_FALSE(dialog.result() == QDialog::Accepted);

        // The result is checked right after this call, so the reading must be finished when
        // accept() returns.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const ContactRows rows = dialog.TakeRows();
        // The bound reader also sees the restricted entries, and the sum counts one fax number for
        // each of them.
        EXPECT_EQ(rows.records.size(),
                  size_t(TestDirectoryServer::VisibleFaxNumbers(content) + content.restricted));
        // The default reading attribute gives the Japanese rows their tag.
        const auto japanese =
            std::find_if(rows.records.begin(), rows.records.end(),
                         [](const ImportRecord& r) { return r.row.faxNumber == "045-000-0007"; });
        ASSERT_NE(japanese, rows.records.end());
        // The tag is held as bytes of the code page, so it is converted before it is compared.
        EXPECT_EQ(ToUnicode(japanese->row.tag, 932), QString::fromUtf8("し"));
    }
    QFile file(settings.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The whole file is searched, so the password would be found under any key. The list read next
    // shows that the file does hold the directory.
    EXPECT_FALSE(stored.contains(TestDirectoryServer::kReaderPassword));
    const std::vector<RecentDirectory> recent = ReadRecentDirectories(settings);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].bindDn, QLatin1String(TestDirectoryServer::kReaderDn));

    // The next time: everything but the password comes back.
    CDlgDirectoryImport again(rules, settings);
    EXPECT_EQ(Child<QLineEdit>(&again, "bindEdit")->text(), TestDirectoryServer::kReaderDn);
    EXPECT_EQ(Child<QLineEdit>(&again, "caEdit")->text(), server->CaFile());
    EXPECT_EQ(Child<QLineEdit>(&again, "baseEdit")->text(), TestDirectoryServer::kSuffix);
    EXPECT_TRUE(Child<QLineEdit>(&again, "passwordEdit")->text().isEmpty());
}

// Two readings fail for different reasons in the same dialog; both must leave it open and the
// settings without a directory.
TEST_F(DirectoryDialogTest, ReadStaysOpenWhenNothingMatchesOrTheCertificateIsNotTrusted) {
    ProfileFile settings(dir.filePath("Telvane.ini"));
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    CDlgDirectoryImport dialog(rules, settings);
    dialog.show();
    Fill(dialog, TestDirectoryServer::kReaderPassword);
    Child<QLineEdit>(&dialog, "filterEdit")->setText("(cn=nobody)");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Child<QLabel>(&dialog, "statusLabel")->text().contains("matches no entry"));
    // The filter goes back to empty so that the missing CA file is the only cause left for the
    // second failure.
    Child<QLineEdit>(&dialog, "filterEdit")->clear();
    Child<QLineEdit>(&dialog, "caEdit")->clear();
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Child<QLabel>(&dialog, "statusLabel")->text().contains("not trusted"));
    EXPECT_TRUE(ReadRecentDirectories(settings).empty());
}

// The attribute map of the fields, read as the tool reads --map: a field that is not attribute
// names keeps the dialog open on that field; a valid map is used for the reading and remembered
// with the server.
TEST_F(DirectoryDialogTest, TheAttributeMapIsCheckedUsedAndRemembered) {
    ProfileFile settings(dir.filePath("Telvane.ini"));
    const ImportRules rules = MakeImportRules(1252, DeviceLimits{});
    {
        CDlgDirectoryImport dialog(rules, settings);
        dialog.show();
        Fill(dialog, TestDirectoryServer::kReaderPassword);
        auto* name = Child<QLineEdit>(&dialog, "nameAttributeEdit");
        auto* fax = Child<QLineEdit>(&dialog, "faxAttributeEdit");
        auto* reading = Child<QLineEdit>(&dialog, "readingAttributeEdit");
        EXPECT_EQ(name->text(), "displayName/cn");
        EXPECT_EQ(fax->text(), "facsimileTelephoneNumber");
        EXPECT_EQ(reading->text(), "displayName;lang-ja;phonetic");
        // Each row spoils one field, and the last member is the edit that must get the focus. A
        // slash separates alternative names but is refused for the fax field, which takes one
        // attribute.
        const struct {
            const char* name;
            const char* fax;
            QLineEdit* field;
        } refused[] = {
            {"(cn)", "facsimileTelephoneNumber", name},
            {"cn,fax=telephoneNumber", "facsimileTelephoneNumber", name},
            {"cn", "a/b", fax},
            {"cn", "fax number", fax},
            {"cn", "facsimileTelephoneNumber", reading},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name + std::string(" ") + c.fax);
            name->setText(c.name);
            fax->setText(c.fax);
            // Only the last row gets the bad reading "sn;", which has nothing after the semicolon.
            // The other rows get a valid one, so that their name or fax field is the one refused.
            reading->setText(c.field == reading ? "sn;" : "sn;lang-ja;phonetic");
            QTest::mouseClick(Child<QPushButton>(&dialog, "testButton"), Qt::LeftButton);
            EXPECT_TRUE(Child<QLabel>(&dialog, "statusLabel")->text().contains("attribute"));
            EXPECT_EQ(dialog.focusWidget(), c.field);
            // The map has to be refused on both ways in: by the test button above and by the
            // reading here.
            dialog.accept();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        }
        EXPECT_TRUE(ReadRecentDirectories(settings).empty());

        // The last pass of the loop left "sn;" in this field, which would stop the reading before
        // it reached the server.
        reading->setText("sn;lang-ja;phonetic");
        // Another fax attribute: the entries are found, but none has it.
        name->setText("uid");
        fax->setText("telephoneNumber");
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(Child<QLabel>(&dialog, "statusLabel")->text().contains("has a fax number"));

        fax->clear(); // the default
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const ContactRows rows = dialog.TakeRows();
        // Without any rows the loop below would pass without checking anything.
        ASSERT_FALSE(rows.records.empty());
        // The origin is the entry's DN, and its part before the first comma is compared. For
        // "uid=j0007,ou=people,dc=dialmap,dc=test" that is "uid=j0007", which must equal "uid="
        // plus the row's name. This proves that the name came from uid.
        for (const ImportRecord& record : rows.records)
            EXPECT_EQ(QString::fromStdString(record.row.origin).section(',', 0, 0),
                      QStringLiteral("uid=") + QString::fromStdString(record.row.name))
                << record.row.name;
    }
    const std::vector<RecentDirectory> recent = ReadRecentDirectories(settings);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].nameAttributes, "uid");
    // The field was empty when the reading was accepted, yet the default is stored by its full
    // name, and the new dialog below shows it so.
    EXPECT_EQ(recent[0].faxAttribute, "facsimileTelephoneNumber");
    EXPECT_EQ(recent[0].readingAttributes, "sn;lang-ja;phonetic");
    CDlgDirectoryImport again(rules, settings);
    EXPECT_EQ(Child<QLineEdit>(&again, "nameAttributeEdit")->text(), "uid");
    EXPECT_EQ(Child<QLineEdit>(&again, "faxAttributeEdit")->text(), "facsimileTelephoneNumber");
    EXPECT_EQ(Child<QLineEdit>(&again, "readingAttributeEdit")->text(), "sn;lang-ja;phonetic");
}

} // namespace
