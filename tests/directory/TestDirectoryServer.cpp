/*
 * Runs a private LDAP server for tests: it makes a CA and a server certificate, writes a
 * configuration, fills a database offline and then starts slapd on two loopback ports. Start()
 * takes these steps in a fixed order, because later ones read files that earlier ones left in the
 * temporary folder, and the first step that fails ends the sequence. Launch() records the ports
 * that Url() reports and the process that Stop() ends. The destructor goes through Stop() too, so
 * the server is gone before its folder is.
 */
#include "TestDirectoryServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

namespace {

bool WriteText(const QString& path, const QByteArray& text) {
    // An existing file is truncated. The destructor closes the file on return, so a program run
    // next finds the buffered text on disk.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Runs PROGRAM to its end (30 s at most); false with ERROR naming it and its output otherwise.
bool Run(const QString& program, const QStringList& arguments, QString& error,
         const QString& input = {}) {
    QProcess process;
    // With both channels merged, readAll() below also returns what the program wrote to stderr,
    // which is where the reason of a failure usually is.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    else
        process.setStandardInputFile(QProcess::nullDevice());
    // Without an input file the program reads end of file at once, so one that prompts cannot wait
    // for the keyboard.
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started. After a timeout the
    // QProcess destructor kills what still runs.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QStringLiteral("%1 %2 failed: %3")
                    .arg(program, arguments.join(' '), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

int FreePort() {
    // Port 0 lets the system choose. The listener closes on return, so the port is free but not
    // reserved: another process can take it before slapd binds it, which is why Launch() tries
    // more than once. 0 means that no port was found.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

// For LDIF values written with a double colon, which carry base64 of UTF-8. Plain LDIF values
// cannot hold text such as 社員.
QByteArray Base64(const QString& text) {
    return text.toUtf8().toBase64();
}

} // namespace

QString FindProgram(const QString& name) {
    // PATH comes first, so an installation of the user's own wins over the system folders. The
    // result is empty when neither has the program, and callers test for that.
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

TestDirectoryServer::TestDirectoryServer() = default;

TestDirectoryServer::~TestDirectoryServer() {
    // The body runs before the members are destroyed, so slapd has ended when QTemporaryDir
    // removes the database files it had open.
    Stop();
}

QString TestDirectoryServer::CaFile() const {
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

QString TestDirectoryServer::Url(bool ldaps) const {
    return QStringLiteral("%1://127.0.0.1:%2/%3")
        .arg(QLatin1String(ldaps ? "ldaps" : "ldap"))
        .arg(ldaps ? m_ldapsPort : m_ldapPort)
        .arg(QLatin1String(kSuffix));
}

bool TestDirectoryServer::MakeCertificates(QString& error) {
    const QString openssl = FindProgram(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        error = QStringLiteral("openssl not found");
        return false;
    }
    const QString d = m_dir.path() + QLatin1Char('/');
    // The calls depend on each other: the CA key and certificate come first, then the server key
    // with its request, then the extension file, and the last call signs the request with the CA.
    // The keys stay unencrypted (-nodes) so that slapd can read them without a passphrase. Clients
    // connect by address and check it against subjectAltName, so the IP entry is needed there.
    return Run(openssl,
               {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                "-nodes", "-days", "2", "-subj", "/CN=Dialmap Test CA", "-keyout", d + "ca.key",
                "-out", d + "ca.pem", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                "keyUsage=critical,keyCertSign,cRLSign"},
               error) &&
           Run(openssl,
               {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-subj", "/CN=127.0.0.1", "-keyout", d + "server.key", "-out", d + "server.csr"},
               error) &&
           WriteText(d + "server.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                       "extendedKeyUsage=serverAuth\n") &&
           Run(openssl,
               {"x509", "-req", "-in", d + "server.csr", "-CA", d + "ca.pem", "-CAkey",
                d + "ca.key", "-CAcreateserial", "-days", "2", "-extfile", d + "server.ext", "-out",
                d + "server.pem"},
               error);
}

bool TestDirectoryServer::WriteConfiguration(QString& error) {
    const QString d = m_dir.path() + QLatin1Char('/');
    // The mdb backend does not create its own folder. mkpath() also succeeds when the folder
    // exists.
    if (!QDir().mkpath(d + "db")) {
        error = QStringLiteral("cannot make %1db").arg(d);
        return false;
    }
    // slapd applies the first access rule that matches, so the rule for ou=restricted must stand
    // before the general read rule, or anonymous searches would see those people. The userPassword
    // rule lets a bind check the password but lets nobody read it. Naming attributeoptions
    // replaces the predefined lang- prefix, so it is listed again beside phonetic; without both,
    // displayName;lang-ja;phonetic would be refused. In the text, %1 is the folder with its
    // trailing slash and %2 the suffix.
    const QString config =
        QStringLiteral("include /etc/ldap/schema/core.schema\n"
                       "include /etc/ldap/schema/cosine.schema\n"
                       "include /etc/ldap/schema/inetorgperson.schema\n"
                       "modulepath /usr/lib/ldap\n"
                       "moduleload back_mdb\n"
                       "pidfile %1slapd.pid\n"
                       "TLSCACertificateFile %1ca.pem\n"
                       "TLSCertificateFile %1server.pem\n"
                       "TLSCertificateKeyFile %1server.key\n"
                       "attributeoptions lang- phonetic\n"
                       "sizelimit unlimited\n"
                       "database mdb\n"
                       "maxsize 268435456\n"
                       "suffix \"%2\"\n"
                       "rootdn \"cn=admin,%2\"\n"
                       "directory %1db\n"
                       "access to attrs=userPassword by anonymous auth by * none\n"
                       "access to dn.subtree=\"ou=restricted,%2\" by users read by * none\n"
                       "access to * by * read\n")
            .arg(d, QLatin1String(kSuffix));
    if (!WriteText(d + "slapd.conf", config.toUtf8())) {
        error = QStringLiteral("cannot write slapd.conf");
        return false;
    }
    return true;
}

bool TestDirectoryServer::Load(const Content& content, QString& error) {
    QByteArray ldif;
    const QByteArray suffix(kSuffix);
    // The suffix entry and the three units come before the people, so that a parent is in the file
    // ahead of its children. A blank line ends an LDIF record.
    ldif += "dn: " + suffix +
            "\nobjectClass: dcObject\nobjectClass: organization\no: Dialmap Test\n"
            "dc: dialmap\n\n";
    for (const char* unit : {"people", "restricted", "service"})
        ldif += QByteArray("dn: ou=") + unit + "," + suffix +
                "\nobjectClass: organizationalUnit\nou: " + unit + "\n\n";
    // Appends one record to ldif. The name serves as both cn and sn, since inetOrgPerson requires
    // the two. The uid and the fax numbers are ASCII and are written plainly.
    const auto person = [&](const QByteArray& unit, const QByteArray& uid, const QString& name,
                            const QStringList& faxes, const QString& reading = {}) {
        ldif += "dn: uid=" + uid + ",ou=" + unit + "," + suffix + "\nobjectClass: inetOrgPerson\n";
        ldif += "uid: " + uid + "\ncn:: " + Base64(name) + "\nsn:: " + Base64(name) + "\n";
        if (!reading.isEmpty())
            ldif += "displayName;lang-ja;phonetic:: " + Base64(reading) + "\n";
        for (const QString& fax : faxes)
            ldif += "facsimileTelephoneNumber: " + fax.toUtf8() + "\n";
        ldif += "\n";
    };
    // For i = 10 this gives uid a0010 with 03-0000-0010 and 06-0000-0010; i = 11 gets the first
    // number only. The loops all count from 0, so the letter before the number (a, j, n) keeps the
    // entries under ou=people distinct.
    for (int i = 0; i < content.ascii; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        QStringList faxes{QStringLiteral("03-0000-") + n};
        if (i % 10 == 0)
            faxes << QStringLiteral("06-0000-") + n;
        person("people", "a" + n.toLatin1(), QStringLiteral("Person ") + n, faxes);
    }
    for (int i = 0; i < content.japanese; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        person("people", "j" + n.toLatin1(), QStringLiteral("社員") + n,
               {QStringLiteral("045-000-") + n}, QStringLiteral("しゃいん") + n);
    }
    for (int i = 0; i < content.noFax; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        person("people", "n" + n.toLatin1(), QStringLiteral("No Fax ") + n, {});
    }
    for (int i = 0; i < content.restricted; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        person("restricted", "r" + n.toLatin1(), QStringLiteral("Restricted ") + n,
               {QStringLiteral("099-000-") + n});
    }
    ldif += "dn: " + QByteArray(kReaderDn) +
            "\nobjectClass: account\nobjectClass: simpleSecurityObject\n"
            "uid: reader\nuserPassword: " +
            QByteArray(kReaderPassword) + "\n\n";
    const QString path = m_dir.filePath(QStringLiteral("data.ldif"));
    if (!WriteText(path, ldif)) {
        error = QStringLiteral("cannot write data.ldif");
        return false;
    }
    const QString slapadd = FindProgram(QStringLiteral("slapadd"));
    if (slapadd.isEmpty()) {
        error = QStringLiteral("slapadd not found (bash scripts/setup.sh installs it)");
        return false;
    }
    // slapadd writes the database files directly and -q skips its consistency checks, so it must
    // run while no slapd has the database open.
    return Run(slapadd, {"-q", "-f", m_dir.filePath(QStringLiteral("slapd.conf")), "-l", path},
               error);
}

bool TestDirectoryServer::Launch(QString& error) {
    const QString slapd = FindProgram(QStringLiteral("slapd"));
    if (slapd.isEmpty()) {
        error = QStringLiteral("slapd not found (bash scripts/setup.sh installs it)");
        return false;
    }
    // A port taken between the choice and slapd's start: choose again, a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_ldapPort = FreePort();
        m_ldapsPort = FreePort();
        // The first listener is closed before the second call, so both calls can return the same
        // port.
        if (!m_ldapPort || !m_ldapsPort || m_ldapPort == m_ldapsPort)
            continue;
        m_slapd = std::make_unique<QProcess>();
        m_slapd->setProcessChannelMode(QProcess::MergedChannels);
        m_slapd->setStandardInputFile(QProcess::nullDevice());
        // A test that dies takes its slapd with it.
        m_slapd->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -d keeps slapd in the foreground, a child of the test that the test stops.
        m_slapd->start(slapd, {"-d", "0", "-f", m_dir.filePath(QStringLiteral("slapd.conf")), "-h",
                               QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/")
                                   .arg(m_ldapPort)
                                   .arg(m_ldapsPort)});
        // A program that cannot be started has nothing to do with ports, so this ends the
        // attempts.
        if (!m_slapd->waitForStarted(5000)) {
            error = QStringLiteral("slapd did not start");
            return false;
        }
        // Both ports must take a connection: slapd binds them one after the other and gives up
        // when the second is taken, and a connection to the first can land in that moment.
        const auto listens = [](int port) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(port));
            return probe.waitForConnected(200);
        };
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired() && m_slapd->state() == QProcess::Running) {
            // waitForFinished() returning false is the good case here: slapd still runs 50 ms
            // after both ports answered. If it has ended, the state check ends the loop.
            if (listens(m_ldapPort) && listens(m_ldapsPort) && !m_slapd->waitForFinished(50))
                return true;
            QThread::msleep(20);
        }
        // The output is read before Stop() destroys the process. A later attempt that succeeds
        // leaves this text in place, so callers must go by the result and not by the error string.
        error = QStringLiteral("slapd did not listen: %1")
                    .arg(QString::fromLocal8Bit(m_slapd->readAll()));
        Stop();
    }
    return false;
}

bool TestDirectoryServer::Start(const Content& content, QString& error) {
    if (!m_dir.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    return MakeCertificates(error) && WriteConfiguration(error) && Load(content, error) &&
           Launch(error);
}

void TestDirectoryServer::Stop() {
    // Nothing was started, or an earlier call has already cleaned up; repeated calls are therefore
    // harmless.
    if (!m_slapd)
        return;
    m_slapd->terminate();
    // terminate() lets slapd close its database. Only one that has not ended within five seconds
    // is killed.
    if (!m_slapd->waitForFinished(5000)) {
        m_slapd->kill();
        m_slapd->waitForFinished(2000);
    }
    m_slapd.reset();
}
