// dialmap-tool's directory source, run as the built program against the test's own slapd.
#include "../tools/ToolProcess.h"
#include "DirectoryServerSuite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using ToolRun = ToolResult<QString>;

// A run of dialmap-tool on a pseudo terminal of its own: INPUT is typed once PROMPT has shown;
// SHOWN is everything the terminal displayed (the tool's output and any echo).
struct TerminalRun {
    // Stays -1 when no terminal could be made or the tool did not exit by itself, for example when
    // a signal ended it.
    int status = -1;
    QByteArray shown;
};
TerminalRun RunOnTerminal(const QStringList& arguments, const QByteArray& prompt,
                          const QByteArray& input) {
    // Owns the bytes that argv points into, so it must stay unchanged until execv. The program's
    // path comes first, as argv[0].
    std::vector<QByteArray> words{QByteArray(DIALMAP_TOOL_PATH)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    TerminalRun run;
    int terminal = -1;
    // The child gets the new terminal as its standard input, output and error and as its
    // controlling terminal; the parent holds the other end in terminal. The argument list is built
    // before the fork, so the child has nothing left to do but execv.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0)
        return run;
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves out the exit handlers and buffered output
        // that the child copied from the test process.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool typed = false;
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits 200 ms at a time, so that the deadline is looked at again even when the tool
        // prints nothing.
        pollfd wait{terminal, POLLIN, 0};
        if (poll(&wait, 1, 200) <= 0)
            continue;
        char buffer[512];
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        // On Linux this read fails with an error, instead of returning 0, once the other side of
        // the terminal is closed; both end the loop.
        if (got <= 0)
            break; // the tool ended and closed the terminal
        run.shown.append(buffer, got);
        // The search goes over everything shown so far, since the prompt may arrive split over two
        // reads. Typing sooner could come before the tool has turned the echo off, and the
        // password would then show.
        if (!typed && run.shown.contains(prompt)) {
            typed = write(terminal, input.constData(), size_t(input.size())) == input.size();
        }
    }
    // Closing this end hangs up the terminal. A tool still running after the deadline gets SIGHUP,
    // which by default ends it, so that waitpid does not wait for good.
    close(terminal);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// The directory server and the description of its content come from the suite and are shared,
// while each test gets a folder and a data file of its own. Tests may therefore write files
// freely, but have to leave the directory as it is.
class DirectoryCommandsTest : public DirectoryServerSuite {
protected:
    void SetUp() override {
        // Shows the server's own start error instead of letting every command fail for a reason
        // hard to see.
        ASSERT_TRUE(started) << qPrintable(startError);
        ASSERT_TRUE(dir.isValid());
        data = Path("device.kvb");
        // A new data file of profile 3, which the imports take as their starting point.
        ASSERT_EQ(RunTool<QByteArray>({"new", "--profile", "3", "-o", data}).status, 0);
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The line break written after the password is not part of it: the bound import succeeds with
    // such a file. The permissions are set after closing, so that a case can ask for a file others
    // may read.
    QString PasswordFile(const char* name, const QByteArray& password,
                         QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(password + "\n");
        file.close();
        file.setPermissions(permissions);
        return path;
    }
    // Makes the tool trust the test server's certificate. A command without these arguments fails
    // with "certificate not trusted", which one of the failure cases relies on.
    static QStringList Tls() { return {"--ca-file", server->CaFile()}; }

    QTemporaryDir dir;
    QString data;
};

TEST_F(DirectoryCommandsTest, PreviewListsTheDirectoryAnonymouslyOverStartTls) {
    const ToolRun run =
        RunTool<QString>(QStringList{"import-preview", server->Url(), "--json", "--filter",
                                     "(objectClass=inetOrgPerson)", "--codepage", "932"} +
                         Tls());
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(root["format"].toString(), "ldap");
    // The expected numbers come from the description of the generated content, so they follow when
    // the directory is filled differently.
    EXPECT_EQ(root["rows"].toArray().size(), TestDirectoryServer::VisibleFaxNumbers(content));
    EXPECT_EQ(root["withoutFax"].toArray().size(), content.noFax);
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("社員0003")));
    // The reading of the Japanese entries gives their tag.
    int tagged = 0;
    // The Japanese entries are told from the others by the 045- at the start of their fax numbers.
    for (const QJsonValue& row : root["rows"].toArray())
        if (row.toObject()["faxNumber"].toString().startsWith("045-")) {
            // The expected tag is the first kana of しゃいん, the reading of 社員.
            EXPECT_EQ(row.toObject()["tag"].toString(), QString::fromUtf8("し"));
            ++tagged;
        }
    // Without this count the loop would also pass if no row had matched at all.
    EXPECT_EQ(tagged, content.japanese);
}

TEST_F(DirectoryCommandsTest, BoundImportPlacesTheEntries) {
    const QString password = PasswordFile("reader.pw", TestDirectoryServer::kReaderPassword);
    const QString out = Path("out.kvb");
    // Binds as the reader with the password from the file, and takes each entry's name from the cn
    // attribute through --map.
    const ToolRun run =
        RunTool<QString>(QStringList{"import", data, "--from", server->Url(true), "--bind-dn",
                                     TestDirectoryServer::kReaderDn, "--password-file", password,
                                     "--list", "abbr", "--add", "--map", "name=cn", "-o", out} +
                         Tls());
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    EXPECT_TRUE(run.out.contains("added: ")) << qPrintable(run.out);
    EXPECT_TRUE(QFile::exists(out));
    // The password must appear in neither stream, not even after a successful run.
    EXPECT_FALSE(run.out.contains(TestDirectoryServer::kReaderPassword));
    EXPECT_FALSE(run.err.contains(TestDirectoryServer::kReaderPassword));
}

TEST_F(DirectoryCommandsTest, FailuresAreOneLineAndWriteNothing) {
    const QString wrong = PasswordFile("wrong.pw", "not-it");
    const QString open = PasswordFile("open.pw", TestDirectoryServer::kReaderPassword,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QString out = Path("out.kvb");
    // Port 1 serves as the port where nobody listens, unless the test server itself has it; then
    // it is port 2.
    const QString unreachable =
        QStringLiteral("ldap://127.0.0.1:%1/dc=x").arg(server->LdapPort() == 1 ? 2 : 1);
    struct Case {
        const char* title;
        QStringList arguments;
        int status;
        const char* words;
    };
    // The bind option without a password source; the cases add the file, or leave it out on
    // purpose.
    const QStringList bound{"--bind-dn", TestDirectoryServer::kReaderDn};
    // Status 64 is for command lines whose options do not go together or whose address is none.
    // Status 1 is for runs that fail on their files, the filter, the connection or the bind.
    const Case cases[] = {
        {"wrong password",
         QStringList{server->Url()} + bound + QStringList{"--password-file", wrong} + Tls(), 1,
         "bind refused"},
        {"password file others may read",
         QStringList{server->Url()} + bound + QStringList{"--password-file", open} + Tls(), 1,
         "may be read by other users"},
        {"bind DN without a password file, and no terminal",
         QStringList{server->Url()} + bound + Tls(), 64, "no terminal to ask"},
        {"password file without a bind DN",
         QStringList{server->Url(), "--password-file", wrong} + Tls(), 64, "--bind-dn"},
        {"unreachable port", QStringList{unreachable} + Tls(), 1, "server unreachable"},
        {"untrusted certificate", QStringList{server->Url()}, 1, "certificate not trusted"},
        {"invalid filter", QStringList{server->Url(), "--filter", "(cn=x"} + Tls(), 1,
         "filter invalid"},
        {"not a directory address", QStringList{"ldap://", "--plain"}, 64, "is not ldap://"},
        // Refused before the password file is read.
        {"bind over plain LDAP",
         QStringList{server->Url()} + bound +
             QStringList{"--password-file", Path("none"), "--plain"},
         1, "never sent over plain LDAP"},
        {"missing certificate file", QStringList{server->Url(), "--ca-file", Path("none.pem")}, 1,
         "no certificate file"},
        {"directory option for a file", QStringList{Path("x.csv"), "--filter", "(cn=*)"}, 64,
         "directory options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The first of the case's arguments follows --from directly, so it has to be the source
        // itself and the options come after it.
        const ToolRun run = RunTool<QString>(QStringList{"import", data, "--from"} + c.arguments +
                                             QStringList{"--list", "abbr", "--add", "-o", out});
        EXPECT_EQ(run.status, c.status) << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.words))) << qPrintable(run.err);
        // The same output path serves all the cases, which works because none of them may create
        // it.
        EXPECT_FALSE(QFile::exists(out));
    }
    // Nothing matches: no address to place, and no file written.
    const ToolRun nothing =
        RunTool<QString>(QStringList{"import", data, "--from", server->Url(), "--filter",
                                     "(cn=nobody)", "--list", "abbr", "--add", "-o", out} +
                         Tls());
    // Status 2 tells a run with nothing to place from a failed one with 1 or 64.
    EXPECT_EQ(nothing.status, 2) << qPrintable(nothing.err) << qPrintable(nothing.out);
    EXPECT_FALSE(QFile::exists(out));
}

// Without a password file the bind password is asked on the terminal, with echo off; an empty
// one is refused rather than sent as an anonymous bind.
TEST_F(DirectoryCommandsTest, TheBindPasswordIsAskedOnTheTerminal) {
    const QString out = Path("out.kvb");
    const QStringList arguments = QStringList{"import",    data,
                                              "--from",    server->Url(true),
                                              "--bind-dn", TestDirectoryServer::kReaderDn,
                                              "--list",    "abbr",
                                              "--add",     "--map",
                                              "name=cn",   "-o",
                                              out} +
                                  Tls();
    // Typing waits for this text. It includes the bind DN, so the user sees whose password is
    // wanted.
    const QByteArray prompt = QByteArray("Bind password of ") + TestDirectoryServer::kReaderDn;
    // The line break at the end of each input is the Enter key. The last case is Enter alone,
    // which gives an empty password.
    const struct {
        const char* title;
        QByteArray typed;
        int status;
        const char* words;
    } cases[] = {
        {"right password", QByteArray(TestDirectoryServer::kReaderPassword) + "\n", 0, "added: "},
        {"wrong password", "not-it\n", 1, "bind refused"},
        {"empty line", "\n", 1, "no bind password was given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The first case writes this file, and the later ones have to show that they do not, so it
        // is removed before each run.
        QFile::remove(out);
        const TerminalRun run = RunOnTerminal(arguments, prompt, c.typed);
        EXPECT_EQ(run.status, c.status) << run.shown.constData();
        EXPECT_TRUE(run.shown.contains(prompt)) << run.shown.constData();
        EXPECT_TRUE(run.shown.contains(c.words)) << run.shown.constData();
        // For the input "\n" the trimmed text is empty, and any text contains the empty one, so
        // the check would fail without meaning anything. For the others, finding the typed text
        // would mean that the echo was on.
        if (c.typed.size() > 1) {
            EXPECT_FALSE(run.shown.contains(c.typed.trimmed())) << run.shown.constData();
        }
        // Status 0 and a written file go together: both refusals leave nothing behind.
        EXPECT_EQ(QFile::exists(out), c.status == 0);
    }
}

// Keeping a data file in step with the directory: the plan of a dry run (a changed fax number
// updated, an entry the directory no longer holds deleted), the run itself, then nothing to do.
TEST_F(DirectoryCommandsTest, UpdateWithMissingKeepsTheDataFileInStep) {
    const QString vcf = Path("before.vcf");
    QFile file(vcf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One card for each case: Person 0001 agrees with the directory, Person 0002 has an outdated
    // fax number, and Left Company is not in the directory at all.
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person 0001\r\nTEL;TYPE=fax:03-0000-0001\r\n"
               "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person 0002\r\n"
               "TEL;TYPE=fax:03-9999-0002\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
               "FN:Left Company\r\nTEL;TYPE=fax:03-7777-0000\r\nEND:VCARD\r\n");
    file.close();
    const QString book = Path("book.kvb");
    // Places the three cards as abbreviated dials 0, 1 and 2 in this order, the numbers the plan
    // below refers to.
    ASSERT_EQ(
        RunTool<QString>({"import", data, "--from", vcf, "--list", "abbr", "--add", "-o", book})
            .status,
        0);
    // Asks for three entries: two that the book knows and a0003, which it does not. Every run that
    // has to see the same source shares these arguments.
    const QStringList directory =
        QStringList{"--from", server->Url(), "--filter", "(|(uid=a0001)(uid=a0002)(uid=a0003))",
                    "--list", "abbr",        "--add",    "--update-differing"} +
        Tls();
    const QString out = Path("in-step.kvb");

    const ToolRun plan = RunTool<QString>(QStringList{"import", book} + directory +
                                          QStringList{"--delete-missing", "--dry-run"});
    ASSERT_EQ(plan.status, 0) << qPrintable(plan.err);
    // Entry 3 is Person 0003, entry 1 gets its new number and entry 2 goes. Entry 0 agrees and is
    // not named. The new entry takes number 3 and not the 2 that is being freed.
    for (const char* line : {"added: 1 entries, numbers 3 to 3", "updated: 1 entries (abbr 1)",
                             "deleted, not in the source: 1 entries (abbr 2 (Left Company))",
                             "dry run: nothing written"})
        EXPECT_TRUE(plan.out.contains(QLatin1String(line))) << line << qPrintable(plan.out);
    // Without --delete-missing the entry is named and kept.
    const ToolRun kept =
        RunTool<QString>(QStringList{"import", book} + directory + QStringList{"--dry-run"});
    EXPECT_TRUE(kept.out.contains("not in the source, kept: 1 entries (abbr 2 (Left Company))"))
        << qPrintable(kept.out);

    // The same arguments as the plan, with an output file in place of --dry-run. The result goes
    // to a new file, so book keeps the state before the update.
    const ToolRun run = RunTool<QString>(QStringList{"import", book} + directory +
                                         QStringList{"--delete-missing", "-o", out});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    const ToolRun check = RunTool<QString>(QStringList{"import-preview", server->Url(), "--filter",
                                                       "(|(uid=a0001)(uid=a0002)(uid=a0003))",
                                                       "--against", out, "--json"} +
                                           Tls());
    ASSERT_EQ(check.status, 0) << qPrintable(check.err);
    const QJsonObject root = QJsonDocument::fromJson(check.out.toUtf8()).object();
    // The three matches are the untouched entry, the updated one and the added one; an empty
    // "missing" shows that Left Company is gone.
    EXPECT_EQ(root["matches"].toObject()["same"].toInt(), 3);
    EXPECT_TRUE(root["missing"].toArray().isEmpty());

    // In step: a second run has nothing to do and writes nothing.
    const QString again = Path("again.kvb");
    // Starts from the result of the last run and names another output file, so that a needless
    // write would show.
    const ToolRun second = RunTool<QString>(QStringList{"import", out} + directory +
                                            QStringList{"--delete-missing", "-o", again});
    // Nothing to do has status 2, so a script can tell it from a run that wrote a file.
    EXPECT_EQ(second.status, 2) << qPrintable(second.err);
    EXPECT_TRUE(second.err.contains("nothing new to add, update or delete"));
    EXPECT_FALSE(QFile::exists(again));

    // A source read only in part, or one that gave nothing, deletes nothing.
    const struct {
        const char* title;
        QStringList arguments;
        const char* words;
    } refused[] = {
        {"size limit", {"--filter", "(uid=a00*)", "--size-limit", "5"}, "not read whole"},
        {"nothing matches", {"--filter", "(uid=nobody)"}, "gave no addresses"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.title);
        const ToolRun none = RunTool<QString>(
            QStringList{"import", out, "--from", server->Url()} + c.arguments +
            QStringList{"--list", "abbr", "--add", "--delete-missing", "-o", again} + Tls());
        EXPECT_EQ(none.status, 2) << qPrintable(none.err);
        EXPECT_TRUE(none.err.contains(QLatin1String(c.words))) << qPrintable(none.err);
        // Still the path of the second run, which wrote nothing, so a file here could only come
        // from one of these cases.
        EXPECT_FALSE(QFile::exists(again));
    }
    // A vCard file as source, --overwrite and --delete-missing together are turned down as a
    // command line, hence 64 and not the 2 of the cases above.
    EXPECT_EQ(RunTool<QString>({"import", out, "--from", vcf, "--list", "abbr", "--overwrite",
                                "--delete-missing", "-o", again})
                  .status,
              64);
}

} // namespace
