#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real slapd of the test's own, on loopback ports chosen free, in a temporary folder: a test
// CA and a server certificate for 127.0.0.1 made with openssl, a directory loaded with slapadd,
// StartTLS on the LDAP port and TLS on the LDAPS port. Stopped when the object goes.
//
// The directory (suffix dc=dialmap,dc=test):
// - ou=people: ASCII_COUNT people "Person NNN" with fax 03-0000-NNNN (every tenth has a second
//   fax number 06-0000-NNNN), JAPANESE_COUNT people "社員NNN" with fax 045-000-NNNN and the
//   reading "しゃいんNNN" (displayName;lang-ja;phonetic), and
//   NO_FAX_COUNT people without a fax number;
// - ou=restricted: RESTRICTED_COUNT people with fax numbers that only a bound user may read;
// - the bound reader uid=reader,ou=service with the password kReaderPassword.
class TestDirectoryServer {
public:
    struct Content {
        int ascii = 200;
        int japanese = 60;
        int noFax = 40;
        int restricted = 10;
    };
    static constexpr const char* kSuffix = "dc=dialmap,dc=test";
    static constexpr const char* kReaderDn = "uid=reader,ou=service,dc=dialmap,dc=test";
    static constexpr const char* kReaderPassword = "reader-secret-1";

    TestDirectoryServer();
    ~TestDirectoryServer();

    // Makes the certificates and the directory and starts slapd; false with ERROR when any step
    // failed (the error says which, with the programs' output).
    bool Start(const Content& content, QString& error);
    void Stop();

    int LdapPort() const { return m_ldapPort; }
    int LdapsPort() const { return m_ldapsPort; }
    QString CaFile() const;
    QString Folder() const { return m_dir.path(); }
    // "ldap://127.0.0.1:PORT/dc=dialmap,dc=test" (or ldaps://).
    QString Url(bool ldaps = false) const;

    // The entries with a fax number that anonymous reading sees, and fax numbers among them.
    static int VisibleWithFax(const Content& c) { return c.ascii + c.japanese; }
    static int VisibleFaxNumbers(const Content& c) { return c.ascii + c.ascii / 10 + c.japanese; }

private:
    bool MakeCertificates(QString& error);
    bool WriteConfiguration(QString& error);
    bool Load(const Content& content, QString& error);
    bool Launch(QString& error);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_slapd;
    int m_ldapPort = 0;
    int m_ldapsPort = 0;
};

// The path of a program of the Debian packages (slapd lives in /usr/sbin, outside a user's PATH).
QString FindProgram(const QString& name);
