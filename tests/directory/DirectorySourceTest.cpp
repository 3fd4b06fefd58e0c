/*
 * Checks the way from a directory query to contact rows, and what the settings remember of the
 * query. The tests with a server build a query with Query(), add the reader's login with Bound()
 * where needed, change single fields and pass it to ReadDirectory(). Its result carries a failure
 * code, which is checked before the entries are used, and DirectoryRows() turns the entries into
 * rows for one code page. Expected counts come from the content the shared server was filled with.
 * The parsers, the row building from handmade entries and the list of recent directories are
 * tested without a server.
 */
#include "directory/DirectorySource.h"

#include "DirectoryServerSuite.h"
#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/platform/ProfileFile.h"
#include "directory/RecentDirectories.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace dialmap;

namespace {

// One slapd for the whole suite: starting it is most of the time a test takes.
class DirectorySourceTest : public DirectoryServerSuite {
protected:
    // Gives an anonymous query that works as it stands, so a test changes only what it is about.
    // Security keeps its default, which secures an ldap address with StartTLS; with ldaps set the
    // URL is the LDAPS one.
    static DirectoryQuery Query(bool ldaps = false) {
        DirectoryQuery query;
        query.address = *ParseDirectoryAddress(server->Url(ldaps));
        // The server's certificate comes from the test's own CA, so a secured connection fails
        // without this file.
        query.caFile = server->CaFile();
        query.timeLimitSeconds = 10;
        return query;
    }
    // Takes the query by value and returns the changed copy, so calls can be nested as in
    // Bound(Query(true)).
    static DirectoryQuery Bound(DirectoryQuery query) {
        query.bindDn = QString::fromLatin1(TestDirectoryServer::kReaderDn);
        query.password = TestDirectoryServer::kReaderPassword;
        return query;
    }
};

// Counts numbers, not entries: an entry with two fax numbers adds 2, one without adds nothing.
size_t FaxNumbers(const DirectoryResult& result) {
    size_t count = 0;
    for (const DirectoryEntry& entry : result.entries)
        count += entry.faxNumbers.size();
    return count;
}

TEST_F(DirectorySourceTest, AnonymousStartTlsReadsEveryVisibleEntryInPages) {
    DirectoryQuery query = Query();
    // With pages of 50 entries the reading has to go on from page to page; stopping after the
    // first would give at most 50. The counts below are those of all visible entries.
    query.pageSize = 50;
    const DirectoryResult result = ReadDirectory(query);
    ASSERT_EQ(result.failure, DirectoryFailure::None) << qPrintable(result.detail);
    EXPECT_TRUE(result.paged);
    EXPECT_FALSE(result.truncated);
    // The restricted unit is for bound users only.
    EXPECT_EQ(result.entries.size(), size_t(TestDirectoryServer::VisibleWithFax(content)));
    EXPECT_EQ(FaxNumbers(result), size_t(TestDirectoryServer::VisibleFaxNumbers(content)));
}

// Covers LDAPS and the bind together. The only difference in the expected count from the anonymous
// reading is the restricted entries, each of which has a fax number.
TEST_F(DirectorySourceTest, BoundReadingOverLdapsSeesTheRestrictedEntries) {
    const DirectoryResult result = ReadDirectory(Bound(Query(true)));
    ASSERT_EQ(result.failure, DirectoryFailure::None) << qPrintable(result.detail);
    EXPECT_EQ(result.entries.size(),
              size_t(TestDirectoryServer::VisibleWithFax(content) + content.restricted));
}

TEST_F(DirectorySourceTest, RowsCarryJapaneseNamesOneRowPerFaxNumberAndListEntriesWithoutOne) {
    DirectoryQuery query = Query();
    // The default filter leaves out entries without a fax number, as the count in the first test
    // shows. This one lets them in, so that DirectoryRows() has something to put into withoutFax.
    query.filter = QStringLiteral("(objectClass=inetOrgPerson)");
    query.map.nameAttributes = {QStringLiteral("cn")};
    const DirectoryResult result = ReadDirectory(query);
    ASSERT_EQ(result.failure, DirectoryFailure::None) << qPrintable(result.detail);
    const ImportRules rules = MakeImportRules(932, DeviceLimits{});
    const ContactRows rows = DirectoryRows(result, rules);
    // Each fax number makes a row of its own, so the numbers are counted here and not the entries.
    EXPECT_EQ(rows.records.size(), size_t(TestDirectoryServer::VisibleFaxNumbers(content)));
    EXPECT_EQ(rows.withoutFax.size(), size_t(content.noFax));
    const auto japanese = std::find_if(rows.records.begin(), rows.records.end(), [](const auto& r) {
        return r.row.faxNumber == "045-000-0007";
    });
    ASSERT_NE(japanese, rows.records.end());
    EXPECT_EQ(ToUnicode(japanese->row.name, 932), QString::fromUtf8("社員0007"));
    EXPECT_EQ(japanese->row.mark, "");
    EXPECT_EQ(japanese->row.origin, "uid=j0007,ou=people,dc=dialmap,dc=test");
    // The reading (displayName;lang-ja;phonetic) gives the tag; an entry without one has none.
    EXPECT_EQ(ToUnicode(japanese->row.tag, 932), QString::fromUtf8("し"));
    const auto ascii = std::find_if(rows.records.begin(), rows.records.end(), [](const auto& r) {
        return r.row.faxNumber == "03-0000-0007";
    });
    ASSERT_NE(ascii, rows.records.end());
    EXPECT_EQ(ascii->row.tag, "");
    // The English interface cannot hold the Japanese name: the next name attribute is taken.
    DirectoryResult twoNames = result;
    // The new name goes to the end of the list, so the Japanese one stays the first choice. For a
    // DN starting with "uid=j0007," substr(4, 5) skips "uid=" and takes "j0007", which gives
    // "Latin j0007".
    for (DirectoryEntry& entry : twoNames.entries)
        entry.names.push_back("Latin " + entry.dn.substr(4, 5));
    // Code page 1252 has no Japanese characters. Only the rules differ in kind here: the same
    // entries under 932 would still take their first name.
    const ContactRows english = DirectoryRows(twoNames, MakeImportRules(1252, DeviceLimits{}));
    const auto latin =
        std::find_if(english.records.begin(), english.records.end(),
                     [](const auto& r) { return r.row.faxNumber == "045-000-0007"; });
    ASSERT_NE(latin, english.records.end());
    EXPECT_EQ(latin->row.name, "Latin j0007");
    EXPECT_EQ(latin->row.mark, "");
    // This person has two fax numbers, and both rows carry the same name.
    const size_t twice =
        size_t(std::count_if(rows.records.begin(), rows.records.end(),
                             [](const auto& r) { return r.row.name == "Person 0010"; }));
    EXPECT_EQ(twice, 2u);
}

TEST_F(DirectorySourceTest, SizeLimitEndsTheReadingAndSaysSo) {
    DirectoryQuery query = Query();
    // The limit falls inside the third page: 10 and 10 entries, then 5 of the next 10. The reading
    // must stop at exactly 25, and reaching the limit sets truncated while failure stays None.
    query.sizeLimit = 25;
    query.pageSize = 10;
    const DirectoryResult result = ReadDirectory(query);
    ASSERT_EQ(result.failure, DirectoryFailure::None) << qPrintable(result.detail);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.entries.size(), 25u);
}

// ReadDirectory() reports an empty match as success with no entries. It is the dialog that keeps
// itself open in this case.
TEST_F(DirectorySourceTest, AFilterThatMatchesNothingIsNoFailure) {
    DirectoryQuery query = Query();
    query.filter = QStringLiteral("(cn=nobody by this name)");
    const DirectoryResult result = ReadDirectory(query);
    EXPECT_EQ(result.failure, DirectoryFailure::None) << qPrintable(result.detail);
    EXPECT_TRUE(result.entries.empty());
}

// Each query starts from one that works and is spoiled in one respect, so the failure reported can
// be put down to that change. The result code and the text made from it are both checked.
TEST_F(DirectorySourceTest, EachFailureIsNamed) {
    struct Case {
        const char* title;
        DirectoryQuery query;
        DirectoryFailure failure;
        const char* words; // in the line of the command line
    };
    DirectoryQuery wrongPassword = Bound(Query());
    wrongPassword.password = "not-the-password";
    // In LDAP a bind with a name but no password is an unauthenticated bind, which a server may
    // answer with success as for an anonymous user. The reading must report it as refused all the
    // same.
    DirectoryQuery emptyPassword = Bound(Query());
    emptyPassword.password.clear();
    DirectoryQuery untrusted = Query();
    untrusted.caFile.clear(); // the system's authorities do not know the test CA
    DirectoryQuery untrustedLdaps = Query(true);
    untrustedLdaps.caFile.clear();
    DirectoryQuery unreachable = Query();
    {
        QTcpServer closed;
        // Port 0 lets the system choose a free port. Its number has to be taken inside this block,
        // because serverPort() gives 0 once the server no longer listens.
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        unreachable.address.port = closed.serverPort();
    } // closed again: nothing listens there
    DirectoryQuery badFilter = Query();
    badFilter.filter = QStringLiteral("(cn=unbalanced");
    DirectoryQuery noBase = Query();
    // The base is well formed and lies below the server's suffix, but no such entry exists; the
    // address itself is not at fault.
    noBase.address.base = QStringLiteral("ou=nowhere,dc=dialmap,dc=test");
    DirectoryQuery plainWithPassword = Bound(Query());
    // The login is right, so only the missing encryption can be the reason for Unusable.
    plainWithPassword.security = DirectorySecurity::Plain;

    const Case cases[] = {
        {"wrong password", wrongPassword, DirectoryFailure::BindRefused, "bind refused"},
        {"empty password", emptyPassword, DirectoryFailure::BindRefused, "bind refused"},
        {"StartTLS, certificate of an unknown CA", untrusted,
         DirectoryFailure::CertificateUntrusted, "certificate not trusted"},
        {"LDAPS, certificate of an unknown CA", untrustedLdaps,
         DirectoryFailure::CertificateUntrusted, "certificate not trusted"},
        {"nothing listens on the port", unreachable, DirectoryFailure::Unreachable,
         "server unreachable"},
        {"filter invalid", badFilter, DirectoryFailure::FilterInvalid, "filter invalid"},
        {"no such base", noBase, DirectoryFailure::NoSuchBase, "no such base"},
        {"password over plain LDAP", plainWithPassword, DirectoryFailure::Unusable,
         "never sent over plain LDAP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const DirectoryResult result = ReadDirectory(c.query);
        EXPECT_EQ(result.failure, c.failure) << qPrintable(result.detail);
        // A failed reading must not hand over entries.
        EXPECT_TRUE(result.entries.empty());
        const QString line = DirectoryFailureText(result, c.query);
        EXPECT_TRUE(line.contains(QLatin1String(c.words))) << qPrintable(line);
        // The text has to fit on one line of output, whatever detail it includes.
        EXPECT_FALSE(line.contains('\n'));
        EXPECT_FALSE(line.contains(QLatin1String("not-the-password")));
    }
}

TEST_F(DirectorySourceTest, PlainAnonymousReadingAndTheTestOfAConnection) {
    DirectoryQuery plain = Query();
    plain.security = DirectorySecurity::Plain;
    // Without TLS no certificate is checked, so the reading has to work without a CA file.
    plain.caFile.clear();
    const DirectoryResult read = ReadDirectory(plain);
    ASSERT_EQ(read.failure, DirectoryFailure::None) << qPrintable(read.detail);
    EXPECT_EQ(read.entries.size(), size_t(TestDirectoryServer::VisibleWithFax(content)));

    const DirectoryResult tested = TestDirectory(Bound(Query()));
    EXPECT_EQ(tested.failure, DirectoryFailure::None) << qPrintable(tested.detail);
    // More than one entry matches, but the connection test brings back just one, enough to show
    // that the filter finds something.
    EXPECT_EQ(tested.entries.size(), 1u);
}

// In the result, port 0 means that the address named none, so a written ":0" is refused, as is
// 70000, which is above 65535. The scheme may be in capitals, the brackets of an IPv6 host are
// dropped and "%2C" in the base becomes a comma. A missing host or a part after "?" makes the
// address invalid.
TEST(DirectoryAddress, ParsesWhatUsersWrite) {
    struct Case {
        const char* text;
        bool valid;
        bool ldaps;
        const char* host;
        int port;
        const char* base;
    };
    const Case cases[] = {
        {"ldap://dir.example.com/dc=example,dc=com", true, false, "dir.example.com", 0,
         "dc=example,dc=com"},
        {"LDAPS://127.0.0.1:1636/ou=People%2Cdc=x", true, true, "127.0.0.1", 1636,
         "ou=People,dc=x"},
        {"ldap://[::1]:389/", true, false, "::1", 389, ""},
        {"ldap://host", true, false, "host", 0, ""},
        {"http://host/dc=x", false, false, "", 0, ""},
        {"ldap:///dc=x", false, false, "", 0, ""},
        {"ldap://host:0/dc=x", false, false, "", 0, ""},
        {"ldap://host:70000/dc=x", false, false, "", 0, ""},
        {"ldap://host/dc=x?cn?sub", false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = ParseDirectoryAddress(QString::fromLatin1(c.text));
        // This stops the whole test on a mismatch, because the address is dereferenced below.
        ASSERT_EQ(address.has_value(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(address->ldaps, c.ldaps);
        EXPECT_EQ(address->host, QLatin1String(c.host));
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->base, QLatin1String(c.base));
    }
}

// Entries are made by hand to reach values at the edge. The first has three fax values but gives
// one row: "03-1234 $fineResolution$twoDimensional" is cut at the first "$" and trimmed to
// "03-1234", while "" and "$" leave no number.
TEST(DirectoryRows, FaxParametersAreNoPartOfTheNumberEmptyValuesGiveNoRowNamesHaveNoBreaks) {
    DirectoryResult result;
    result.entries.push_back(
        {"uid=a,dc=x", "A", {"A"}, {"03-1234 $fineResolution$twoDimensional", "", "$"}, ""});
    // This entry has no fax value at all, so it must turn up in withoutFax and not among the
    // records.
    result.entries.push_back({"uid=b,dc=x", "B\r\nC", {"B\r\nC"}, {}, ""});
    const ContactRows rows = DirectoryRows(result, MakeImportRules(1252, DeviceLimits{}));
    ASSERT_EQ(rows.records.size(), 1u);
    EXPECT_EQ(rows.records[0].row.faxNumber, "03-1234");
    EXPECT_EQ(rows.records[0].row.origin, "uid=a,dc=x");
    ASSERT_EQ(rows.withoutFax.size(), 1u);
    // The carriage return and the line feed each become a space, hence the two spaces.
    EXPECT_EQ(rows.withoutFax[0].name, "B  C"); // no line break goes into a name
    // The line is the entry's place in the result, counted from 1, and the entry that gave a row
    // counts too.
    EXPECT_EQ(rows.withoutFax[0].line, 2u);
}

TEST(DirectoryAddress, MapOverTheDefaults) {
    QString error;
    // Only the name is given, so the other two fields keep their defaults.
    const auto map = ParseDirectoryMap(QStringLiteral("name=cn/sn"), error);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->nameAttributes, (QStringList{"cn", "sn"}));
    EXPECT_EQ(map->faxAttribute, QLatin1String("facsimileTelephoneNumber"));
    EXPECT_EQ(map->readingAttributes, (QStringList{"displayName;lang-ja;phonetic"}));
    // The slash separates alternatives and the semicolon starts an option of an attribute. The
    // attribute itself may also be written as a dotted number.
    const auto reading =
        ParseDirectoryMap(QStringLiteral("reading=sn;lang-ja;phonetic/2.5.4.4;x-kana"), error);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->readingAttributes, (QStringList{"sn;lang-ja;phonetic", "2.5.4.4;x-kana"}));
    // The refused texts are, in order: an empty option, an option without an attribute, two
    // attributes where one is allowed, brackets in a name, and a field that does not exist.
    EXPECT_FALSE(ParseDirectoryMap(QStringLiteral("reading=sn;"), error));
    EXPECT_FALSE(ParseDirectoryMap(QStringLiteral("reading=;lang-ja"), error));
    EXPECT_FALSE(ParseDirectoryMap(QStringLiteral("fax=a/b"), error));
    EXPECT_FALSE(ParseDirectoryMap(QStringLiteral("name=(cn)"), error));
    EXPECT_FALSE(ParseDirectoryMap(QStringLiteral("tag=x"), error));
    // The message quotes the part that was refused, so the user can find it in a longer map.
    EXPECT_TRUE(error.contains(QLatin1String("tag=x")));
    // One field as the dialog's fields give it: what is not attribute names changes nothing.
    DirectoryMap kept;
    EXPECT_FALSE(SetDirectoryMapField(kept, DirectoryMapField::Fax, QStringLiteral("a/b")));
    EXPECT_FALSE(SetDirectoryMapField(kept, DirectoryMapField::Name,
                                      QStringLiteral("cn,fax=telephoneNumber")));
    EXPECT_FALSE(SetDirectoryMapField(kept, DirectoryMapField::Reading, QString()));
    // All three calls above failed, and the map must still equal a new one in each field.
    EXPECT_EQ(kept.nameAttributes, DirectoryMap{}.nameAttributes);
    EXPECT_EQ(kept.faxAttribute, DirectoryMap{}.faxAttribute);
    EXPECT_EQ(kept.readingAttributes, DirectoryMap{}.readingAttributes);
    // Spaces around the name are dropped, and the refused calls before do not stand in the way of
    // a valid one.
    EXPECT_TRUE(SetDirectoryMapField(kept, DirectoryMapField::Fax, QStringLiteral(" fax ")));
    EXPECT_EQ(kept.faxAttribute, QLatin1String("fax"));
}

// A directory saved again takes the place of every copy of it; the places it leaves keep no key.
TEST(RecentDirectories, ASlotLeftFreeKeepsNoKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProfileFile settings(dir.filePath("Telvane.ini"));
    const QString section = QLatin1String(kRecentDirectorySection);
    // Two copies of one directory, as a hand-edited settings file may hold them.
    for (const char* key : {"Address1", "Address2"})
        ASSERT_TRUE(settings.WriteString(section, key, "ldap://a/"));
    // Every other key of the second place is filled too, so that one forgotten in the clearing
    // would show up in the file.
    for (const char* key : {"Filter2", "NameAttributes2", "FaxAttribute2", "ReadingAttributes2",
                            "BindDN2", "CAFile2"})
        ASSERT_TRUE(settings.WriteString(section, key, "x"));
    ASSERT_TRUE(settings.WriteInt(section, "Plain2", 1));
    // Reading the list does not merge copies, so both are there until the next save.
    ASSERT_EQ(ReadRecentDirectories(settings).size(), 2u);

    RecentDirectory again;
    again.address = QStringLiteral("LDAP://a/");
    SaveRecentDirectory(settings, again);
    const std::vector<RecentDirectory> recent = ReadRecentDirectories(settings);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0], again);
    QFile file(settings.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // Looks for the end of a key of the second place together with its equals sign. None of the
    // values written in this test contains "2=", so a match could only come from a key left
    // behind.
    EXPECT_FALSE(stored.contains("2=")) << stored.constData();
}

// What the settings keep of a query gives its map back; a map they do not hold is the default.
TEST(RecentDirectories, KeepEverythingButThePasswordAndGiveTheMapBack) {
    // Each field gets a value of its own, so one that is lost or mixed up on the way to the
    // settings and back is noticed.
    DirectoryQuery query;
    query.address = *ParseDirectoryAddress(QStringLiteral("ldap://dir.example.com:1389/dc=x"));
    query.filter = QStringLiteral("(ou=sales)");
    query.map.nameAttributes = {QStringLiteral("cn"), QStringLiteral("sn")};
    query.map.faxAttribute = QStringLiteral("fax");
    query.map.readingAttributes = {QStringLiteral("sn;lang-ja;phonetic")};
    query.security = DirectorySecurity::Plain;
    query.bindDn = QStringLiteral("cn=reader,dc=x");
    query.password = "secret";
    query.caFile = QStringLiteral("/etc/ca.pem");
    const RecentDirectory recent = RecentDirectoryOf(query);
    // The address is put together again as text, with the port, since the query named one.
    EXPECT_EQ(recent.address, QLatin1String("ldap://dir.example.com:1389/dc=x"));
    EXPECT_EQ(recent.filter, query.filter);
    // The list becomes one string joined with slashes, the form the attribute fields of the dialog
    // use; RecentDirectoryMap() below splits it again.
    EXPECT_EQ(recent.nameAttributes, QLatin1String("cn/sn"));
    EXPECT_EQ(recent.bindDn, query.bindDn);
    EXPECT_EQ(recent.caFile, query.caFile);
    EXPECT_TRUE(recent.plain);
    const DirectoryMap map = RecentDirectoryMap(recent);
    EXPECT_EQ(map.nameAttributes, query.map.nameAttributes);
    EXPECT_EQ(map.faxAttribute, query.map.faxAttribute);
    EXPECT_EQ(map.readingAttributes, query.map.readingAttributes);

    RecentDirectory older; // no map: the settings of an older version
    // The comma makes this no valid list of names, and the other two fields are empty. Each then
    // falls back to its default, so a settings entry that cannot be used does not make the
    // conversion fail.
    older.nameAttributes = QStringLiteral("cn,fax=telephoneNumber");
    const DirectoryMap defaults = RecentDirectoryMap(older);
    EXPECT_EQ(defaults.nameAttributes, DirectoryMap{}.nameAttributes);
    EXPECT_EQ(defaults.faxAttribute, DirectoryMap{}.faxAttribute);
    EXPECT_EQ(defaults.readingAttributes, DirectoryMap{}.readingAttributes);
}

} // namespace
