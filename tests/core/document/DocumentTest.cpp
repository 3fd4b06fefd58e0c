/*
 * Drives a Document through new, open, save, close and reset with real files in a temporary
 * folder, while the dialogs, the view and the date are scripted. A test queues dialog answers in
 * the chooser, starts an operation through RunToEnd and compares the messages it returns with the
 * title, the modified flag, the recent list and the start page state. The document works on the
 * same image that the fixture holds as data, so a test sees there what was loaded, kept or
 * emptied. Dialog answers have to be queued beforehand, in the order in which the dialogs come up.
 */
#include "support/ImageFileFixtures.h"

#include "core/document/Document.h"
#include "core/document/RecentFileList.h"
#include "core/format/DataFile.h"
#include "core/format/NewData.h"
#include "core/platform/CodePage.h"
#include "support/SaidMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Answers the file dialogs from a script; an empty answer is Cancel.
class ScriptedChooser : public FileChooser {
public:
    // The request is stored before the answer is taken, so a cancelled dialog is counted too. Open
    // and save requests are kept apart, but both kinds of dialog draw on the same queue of
    // answers.
    std::optional<QString> ChooseOpenFile(const Request& request) override {
        openRequests.push_back(request);
        return Next();
    }
    std::optional<QString> ChooseSaveFile(const Request& request) override {
        saveRequests.push_back(request);
        return Next();
    }
    void Answer(const QString& path) { answers.push_back(path); }
    void Cancel() { answers.push_back(std::nullopt); }

    // Used up from the front; nullopt is a queued Cancel. An answer left over at the end means
    // that an expected dialog did not come up.
    std::deque<std::optional<QString>> answers;
    std::vector<Request> openRequests;
    std::vector<Request> saveRequests;

private:
    // With no answer left the dialog counts as cancelled, so an unexpected one cannot hang the
    // test; it still leaves its request in the lists.
    std::optional<QString> Next() {
        if (answers.empty())
            return std::nullopt;
        // Has to be a copy: pop_front() destroys the element that front() refers to.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Plays the view: settle = false refuses the pending edits, and the counters show how often the
// document called back. Each test has its own fixture and so starts from zero.
class RecordingHost : public DocumentHost {
public:
    bool SettlePendingEdits() override { return settle; }
    void SelectOwnInformation() override { ++ownInfoSelections; }
    void ReleaseEditArrays() override { ++releases; }
    bool settle = true;
    int ownInfoSelections = 0;
    int releases = 0;
};

std::set<int> NewDataItems(int profile) {
    std::set<int> items;
    for (int id = 0; id < kItemSlotCount; ++id)
        if (NewDataHasItem(profile, id))
            items.insert(id);
    return items;
}

// Any value but zero counts as received. Comparing whole sets finds surplus items as well as
// lacking ones.
std::set<int> ReceivedItems(const DeviceImage& image) {
    std::set<int> items;
    for (int id = 0; id < kItemSlotCount; ++id)
        if (image.items[size_t(id)].received)
            items.insert(id);
    return items;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that needs
// real content has to check for that first.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest()
        : profile(recentPath()),
          recent(profile), context{data.image, data.limits, data.state, data.tagMode},
          document(context) {
        document.SetHost(&host);
        document.SetFileChooser(&chooser);
        document.SetStartPage(&startPage);
        document.SetRecentFiles(&recent);
        // A fixed day makes the default name predictable: 15 December gives "fdt1215" whenever the
        // tests run.
        document.SetToday([] { return QDate(2024, 12, 15); });
        QObject::connect(&document, &Document::dataReplaced, [this] { ++replacements; });
    }

    // Called while profile is being constructed, so it may use only members declared before
    // profile, which means dir.
    QString recentPath() { return dir.filePath("settings.ini"); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Modified new data of profile 4, as the start page creates it.
    void NewData(int profileNumber = 4) { ASSERT_TRUE(document.StartNewData(profileNumber)); }

    // A saved data file of profile 4 with one abbreviated dial name set.
    QString SavedFile(const QString& name) {
        // The file is made from an image of its own, so neither data nor the document changes and
        // a test can call this before or after loading something.
        ProfileImage source(4);
        for (int id : NewDataItems(4))
            source.image.items[size_t(id)].received = 1;
        MarkReceivedToSend(source.image);
        const QString path = Path(name);
        SaveDataFile(path, source.image);
        return path;
    }

    // Members are constructed in the order of declaration, not in that of the initialiser list:
    // dir has to come before profile, whose path lies in it, and data before context, which is
    // built from its parts.
    QTemporaryDir dir;
    ProfileFile profile;
    RecentFileList recent;
    ProfileImage data{0};
    ImageContext context;
    Document document;
    RecordingHost host;
    ScriptedChooser chooser;
    StartPageState startPage;
    int replacements = 0; // dataReplaced signals
};

TEST(DocumentName, DefaultNameHasMonthAndDay) {
    // Month and day take two digits each, so 5 January keeps its zeros: "fdt0105". The year is not
    // part of the name.
    EXPECT_EQ(Document::DefaultName(QDate(2024, 12, 15)), "fdt1215");
    EXPECT_EQ(Document::DefaultName(QDate(2025, 1, 5)), "fdt0105");
}

TEST_F(DocumentTest, SaveOfUntitledDataProposesTodaysName) {
    NewData();
    EXPECT_EQ(document.Title(), Document::UntitledTitle());
    EXPECT_TRUE(document.IsModified());
    chooser.Answer(Path("fdt1215.kvb"));
    EXPECT_TRUE(RunToEnd(document.Save()).done);

    ASSERT_EQ(chooser.saveRequests.size(), 1u);
    // The name is proposed without its suffix, which travels in a field of its own.
    EXPECT_EQ(chooser.saveRequests[0].proposedName, "fdt1215");
    EXPECT_EQ(chooser.saveRequests[0].defaultSuffix, "kvb");
    EXPECT_EQ(chooser.saveRequests[0].kind, FileKind::DataFile);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.Title(), "fdt1215.kvb");
    EXPECT_EQ(startPage.savedFile, Path("fdt1215.kvb"));
    EXPECT_EQ(recent.Entries(), QStringList{Path("fdt1215.kvb")});
}

TEST_F(DocumentTest, SaveOfDataTitledTodaysNameAsksAgain) {
    NewData();
    chooser.Answer(Path("fdt1215.kvb"));
    ASSERT_TRUE(RunToEnd(document.Save()).done);

    // Saved under today's default name: Save asks again instead of writing silently.
    document.SetModified();
    chooser.Cancel();
    EXPECT_FALSE(RunToEnd(document.Save()).done);
    ASSERT_EQ(chooser.saveRequests.size(), 2u);
    // Data that already has a file offers its full path; untitled data offers the bare name of the
    // day.
    EXPECT_EQ(chooser.saveRequests[1].proposedName, Path("fdt1215.kvb"));
    EXPECT_TRUE(document.IsModified());

    // Saved under another name: Save writes to it without a dialog.
    chooser.Answer(Path("office.kvb"));
    ASSERT_TRUE(RunToEnd(document.SaveAs()).done);
    document.SetModified();
    EXPECT_TRUE(RunToEnd(document.Save()).done);
    // Three requests: the first Save, the cancelled one and Save As. The last Save added none,
    // because "office.kvb" is not the default name of the day.
    EXPECT_EQ(chooser.saveRequests.size(), 3u);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(recent.Entries(), (QStringList{Path("office.kvb"), Path("fdt1215.kvb")}));
}

TEST_F(DocumentTest, DefaultNameOfACancelledSaveAsIsNeverWrittenSilently) {
    NewData();
    QStringList titles;
    // Connected after NewData(), so the list holds only the title changes from here on.
    QObject::connect(&document, &Document::titleChanged,
                     [&titles](const QString& t) { titles << t; });
    chooser.Cancel();
    EXPECT_FALSE(RunToEnd(document.Save()).done);
    // The title names a file only once one was written.
    EXPECT_EQ(document.Title(), Document::UntitledTitle());
    EXPECT_TRUE(titles.isEmpty());
    chooser.Cancel();
    EXPECT_FALSE(RunToEnd(document.SaveAs()).done);
    EXPECT_EQ(document.Title(), Document::UntitledTitle());

    // The next day nothing was ever written: Save still asks where to write instead of writing
    // into the working folder, and offers that day's name.
    document.SetToday([] { return QDate(2024, 12, 16); });
    chooser.Answer(Path("next.kvb"));
    EXPECT_TRUE(RunToEnd(document.Save()).done);
    ASSERT_EQ(chooser.saveRequests.size(), 3u);
    // The name is worked out for each request: Save As on the 15th offers "fdt1215", Save on the
    // 16th "fdt1216".
    EXPECT_EQ(chooser.saveRequests[1].proposedName, "fdt1215");
    EXPECT_EQ(chooser.saveRequests[2].proposedName, "fdt1216");
    EXPECT_EQ(titles, QStringList{"next.kvb"});
    // A silent save under the bare name would have been relative to the current folder, so this is
    // where a stray file would lie.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("fdt1215")));
    EXPECT_EQ(document.Title(), "next.kvb");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, DialogFiltersInEachInterfaceLanguage) {
    // The open dialog takes its filter from the string library; the save dialog keeps the one
    // filter of the document type whatever the language.
    const int saved = InterfaceCodePage();
    for (int codePage : {1252, 932}) {
        SCOPED_TRACE(codePage);
        SetInterfaceCodePage(codePage);
        chooser.openRequests.clear();
        chooser.saveRequests.clear();
        chooser.Cancel();
        RunToEnd(document.FileOpen());
        NewData();
        chooser.Cancel();
        RunToEnd(document.SaveAs());
        ASSERT_EQ(chooser.openRequests.size(), 1u);
        ASSERT_EQ(chooser.saveRequests.size(), 1u);
        // The expected open filter is built while the code page of this pass is set; the save
        // filter is compared with a fixed text.
        EXPECT_EQ(chooser.openRequests[0].filter, ToUnicode(Str(StrId::FT_KVB)) + "|");
        EXPECT_EQ(chooser.saveRequests[0].filter, "FAX Data Files (*.kvb)|*.kvb|");
        EXPECT_EQ(chooser.saveRequests[0].defaultSuffix, "kvb");
        document.ResetData();
    }
    // The code page outlives the test's own objects, so it is put back for the tests that follow.
    SetInterfaceCodePage(saved);
}

TEST_F(DocumentTest, SaveStopsWhenTheViewRefusesItsEdits) {
    NewData();
    // The view is asked before the dialog comes up: a refusal ends both Save and Save As without a
    // request, and the data stays modified.
    host.settle = false;
    EXPECT_FALSE(RunToEnd(document.Save()).done);
    EXPECT_FALSE(RunToEnd(document.SaveAs()).done);
    EXPECT_TRUE(chooser.saveRequests.empty());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(DocumentTest, UnsavedDataQuestion) {
    const QString file = SavedFile("other.kvb");
    struct Case {
        const char* name;
        MessageAnswer answer;
        bool cancelSave; // Yes, then Cancel in the save dialog
        bool opened;
    };
    for (const Case& c : {Case{"cancel", MessageAnswer::Cancel, false, false},
                          Case{"yes then cancel the dialog", MessageAnswer::Yes, true, false},
                          Case{"yes and save", MessageAnswer::Yes, false, true},
                          Case{"no", MessageAnswer::No, false, true}}) {
        SCOPED_TRACE(c.name);
        NewData();
        startPage.savedFile.clear(); // the start page empties it for new data
        // The open dialog comes before the question, so its answer is queued first and the save
        // dialog takes the second. For "yes and save" the queue is other.kvb, then kept.kvb.
        chooser.Answer(file);
        if (c.answer == MessageAnswer::Yes) {
            if (c.cancelSave)
                chooser.Cancel();
            else
                chooser.Answer(Path("kept.kvb"));
        }
        const Said said = RunToEnd(document.FileOpen(), {c.answer});
        ASSERT_FALSE(said.messages.empty());
        EXPECT_EQ(said.Codes(), std::vector<int>{69});
        EXPECT_EQ(said.messages[0].text, Str(StrId::ST_UNTITLED));
        EXPECT_EQ(said.done, c.opened);
        if (c.opened) {
            EXPECT_EQ(document.Title(), "other.kvb");
            EXPECT_FALSE(document.IsModified());
            EXPECT_EQ(startPage.savedFile, file);
        } else {
            // The data stays loaded and modified; nothing was opened.
            EXPECT_TRUE(data.image.hasItems());
            EXPECT_TRUE(document.DataLoaded());
            EXPECT_TRUE(document.IsModified());
        }
        EXPECT_TRUE(document.DataLoaded());
        // Each queued dialog really came up; a skipped save dialog would leave its answer here.
        EXPECT_TRUE(chooser.answers.empty());
    }
    // Only the "yes and save" case writes this file, so it proves that the old data was saved
    // before the other file replaced it.
    EXPECT_TRUE(QFile::exists(Path("kept.kvb")));
}

TEST_F(DocumentTest, UnsavedDataQuestionNamesTheSavedFile) {
    chooser.Answer(SavedFile("office.kvb"));
    RunToEnd(document.FileOpen());
    ASSERT_TRUE(document.DataLoaded());
    document.SetModified();
    // Closing asks the same question as opening. It names the file without its folder, and Cancel
    // leaves the data loaded.
    const Said said = RunToEnd(document.CloseData(), {MessageAnswer::Cancel});
    EXPECT_FALSE(said.done);
    ASSERT_EQ(said.Codes(), std::vector<int>{69});
    EXPECT_EQ(said.messages[0].text, "office.kvb");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.DataLoaded());
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    NewData();
    // Any name but "fdt1215" will do: the later Save must write without asking, or it would end as
    // a cancelled dialog instead of a failed write.
    chooser.Answer(Path("data.kvb"));
    ASSERT_TRUE(RunToEnd(document.Save()).done);
    const QByteArray before = FileBytes(Path("data.kvb"));
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* name;
        // Runs just before the save and sets up the failure. A case that also queues a dialog
        // answer is run through Save As.
        std::function<void()> arrange;
        int message;
    };
    const std::vector<Case> cases = {
        {"full disk",
         [&] {
             document.SetFileWriter([](const QString&, const DeviceImage& image) {
                 // Writes to /dev/full fail for lack of space, and the real target is not touched.
                 // Where the device is missing, the exception thrown below reports the same kind
                 // of error.
                 QFile full("/dev/full");
                 if (!full.open(QIODevice::WriteOnly))
                     throw FileWriteError(FileWriteError::DiskFull, "no /dev/full");
                 WriteImage(full, image, false);
             });
         },
         7},
        {"file size limit reached while writing",
         [&] {
             document.SetFileWriter(nullptr);
             // The writer meets the limit half-way: the old file must survive.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             rlimit small = limit;
             // Only the soft limit is lowered, so the process may raise it again without special
             // rights.
             small.rlim_cur = 512;
             setrlimit(RLIMIT_FSIZE, &small);
             document.SetFileWriter([limit](const QString& path, const DeviceImage& image) {
                 // The destructor lifts the limit on the way out even when SaveDataFile throws;
                 // otherwise later writes of the process would fail too. The writer holds the old
                 // limit by value, because the local variable is gone by the time it runs.
                 struct Restore {
                     rlimit l;
                     ~Restore() { setrlimit(RLIMIT_FSIZE, &l); }
                 } restore{limit};
                 SaveDataFile(path, image);
             });
         },
         8},
        {"target folder missing",
         [&] {
             // The cases run one after another on the same document, so the writer of the case
             // before has to be dropped.
             document.SetFileWriter(nullptr);
             chooser.Answer(Path("missing/data.kvb"));
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.SetModified();
        c.arrange();
        // Only the missing folder needs a new path and so queues an answer. Save would write to
        // data.kvb without asking.
        const bool saveAs = !chooser.answers.empty();
        const Said said = RunToEnd(saveAs ? document.SaveAs() : document.Save());
        EXPECT_FALSE(said.done);
        EXPECT_EQ(said.Codes(), std::vector<int>{c.message});
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.Title(), "data.kvb");
        EXPECT_EQ(FileBytes(Path("data.kvb")), before);
        // Hidden files are listed as well, so a temporary file left behind by a broken save would
        // show up. settings.ini belongs to the fixture.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"data.kvb", "settings.ini"}));
    }
}

TEST_F(DocumentTest, SavedFileHoldsExactlyTheReceivedItems) {
    for (int profileNumber : {3, 4}) {
        SCOPED_TRACE(profileNumber);
        NewData(profileNumber);
        data.image.items[IMG_ITEM5].toSend = 1; // a stale mark is not written
        chooser.Answer(Path(QString("p%1.kvb").arg(profileNumber)));
        ASSERT_TRUE(RunToEnd(document.Save()).done);

        ProfileImage check(0);
        // Emptied before reading, so that each item found afterwards must have come from the file.
        FreeItems(check.image);
        ImageContext readBack{check.image, check.limits, check.state, check.tagMode};
        ASSERT_EQ(ReadDataFile(Path(QString("p%1.kvb").arg(profileNumber)), readBack),
                  DataFileStatus::Ok);
        EXPECT_EQ(ReceivedItems(check.image), NewDataItems(profileNumber));
        EXPECT_EQ(check.limits.abbrCount, data.limits.abbrCount);
        document.ResetData();
    }
}

TEST_F(DocumentTest, OpenChecksTheExtension) {
    // The extension is accepted in capitals too, and the title keeps the spelling of the file.
    const QString good = SavedFile("upper.KVB");
    chooser.Answer(good);
    EXPECT_TRUE(RunToEnd(document.FileOpen()).messages.empty());
    EXPECT_TRUE(document.DataLoaded());
    EXPECT_EQ(document.Title(), "upper.KVB");
    EXPECT_EQ(document.OpenedPath(), good);
    EXPECT_EQ(document.CurrentDataPath(), good);
    EXPECT_EQ(startPage.savedFile, good);
    EXPECT_TRUE(startPage.offlineMode);
    EXPECT_EQ(replacements, 1);
    EXPECT_EQ(host.ownInfoSelections, 1);
    EXPECT_EQ(recent.Entries(), QStringList{good});

    // A file of another type is not read and the open data stays, modified as it was.
    document.SetModified();
    replacements = 0;
    // Same bytes under another extension, so the refusal can only come from the name. It comes
    // before the question about unsaved data: the only message is 13, not 69.
    QFile::copy(good, Path("data.txt"));
    chooser.Answer(Path("data.txt"));
    const Said said = RunToEnd(document.FileOpen());
    EXPECT_EQ(said.Codes(), std::vector<int>{13});
    EXPECT_EQ(said.messages.back().text, Path("data.txt").toStdString());
    EXPECT_TRUE(document.DataLoaded());
    EXPECT_TRUE(data.image.hasItems());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.Title(), "upper.KVB");
    EXPECT_EQ(document.CurrentDataPath(), good);
    EXPECT_EQ(replacements, 0);
}

TEST_F(DocumentTest, FailedOpenKeepsTheOpenData) {
    QFile broken(Path("broken.kvb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // SavedFile() is called here to write good.kvb; the condition makes sure this happens before
    // FileBytes() reads it.
    QByteArray bytes = SavedFile("good.kvb").isEmpty() ? QByteArray() : FileBytes(Path("good.kvb"));
    broken.write(bytes.left(kImageHeaderSize + 40)); // cut inside the capability block
    broken.close();
    QFile foreign(Path("foreign.kvb"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(600, 'x'));
    foreign.close();
    // Neither is read: a FIFO would wait for a writer, a huge file would be held whole.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.kvb")).constData(), 0600), 0);
    QFile huge(Path("huge.kvb"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(FileBytes(Path("good.kvb")));
    // One byte over the limit, with a good file at the front, so that the size is the reason for
    // the refusal.
    ASSERT_TRUE(huge.resize(kMaxImageFileSize + 1));
    huge.close();

    // Loaded data of another model, with an unsaved edit.
    NewData(3);
    const DeviceLimits limitsBefore = data.limits;
    // Copied out, because the comparison after each failed open needs bytes that do not depend on
    // the image.
    const std::vector<uint8_t> ownBefore(data.image.item(IMG_OWN_NAME).begin(),
                                         data.image.item(IMG_OWN_NAME).end());
    struct Case {
        const char* file;
        int message;
    };
    // A file that does not exist gives message 12; one that exists but cannot be taken as data
    // gives 9.
    for (const Case& c : {Case{"missing.kvb", 12}, Case{"broken.kvb", 9}, Case{"foreign.kvb", 9},
                          Case{"fifo.kvb", 9}, Case{"huge.kvb", 9}}) {
        SCOPED_TRACE(c.file);
        replacements = 0;
        startPage.savedFile = "kept.kvb";

        chooser.Answer(Path(c.file));
        const Said said = RunToEnd(document.FileOpen());
        // Reported without the question about unsaved data: nothing was replaced.
        EXPECT_FALSE(said.done);
        EXPECT_EQ(said.Codes(), std::vector<int>{c.message});
        EXPECT_EQ(said.messages.back().text, QDir::toNativeSeparators(Path(c.file)).toStdString());
        EXPECT_TRUE(document.DataLoaded());
        ASSERT_TRUE(data.image.hasItems());
        EXPECT_EQ(data.limits.abbrCount, limitsBefore.abbrCount);
        EXPECT_EQ(std::vector<uint8_t>(data.image.item(IMG_OWN_NAME).begin(),
                                       data.image.item(IMG_OWN_NAME).end()),
                  ownBefore);
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(document.Title(), Document::UntitledTitle());
        EXPECT_EQ(startPage.savedFile, "kept.kvb");
        EXPECT_EQ(replacements, 0);
        // Not reset between the cases, so a single release in any of them fails the test.
        EXPECT_EQ(host.releases, 0);
    }
}

TEST_F(DocumentTest, OpenRecentFile) {
    const QString first = SavedFile("first.kvb");
    const QString second = SavedFile("second.kvb");
    recent.Add(first);
    recent.Add(Path("gone.kvb"));
    recent.Add(second);
    ASSERT_EQ(recent.Entries().size(), 3);

    // The newest entry comes first: after the three calls of Add the order is second, gone, first,
    // so index 2 is first.kvb.
    EXPECT_TRUE(RunToEnd(document.OpenRecentFile(2)).done);
    EXPECT_EQ(document.Title(), "first.kvb");
    EXPECT_EQ(recent.Entries().first(), first);

    // Modified data: Cancel on the question keeps it.
    document.SetModified();
    // Opening moved first.kvb to the top, which makes the order first, second, gone; index 1 is
    // now second.kvb.
    const Said cancelled = RunToEnd(document.OpenRecentFile(1), {MessageAnswer::Cancel});
    EXPECT_FALSE(cancelled.done);
    EXPECT_EQ(cancelled.Codes(), std::vector<int>{69});
    EXPECT_EQ(document.Title(), "first.kvb");
    EXPECT_TRUE(document.IsModified());

    // A recent file that is gone is reported and leaves the list; the data stays.
    const int gone = int(recent.Entries().indexOf(Path("gone.kvb")));
    // The data is modified, yet only message 12 appears: a missing file is found out before the
    // question is asked.
    const Said reported = RunToEnd(document.OpenRecentFile(gone));
    EXPECT_FALSE(reported.done);
    EXPECT_EQ(reported.Codes(), std::vector<int>{12});
    EXPECT_EQ(document.Title(), "first.kvb");
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(recent.Entries().contains(Path("gone.kvb")));
    // A second list read from the same settings shows that the removal was stored and not only
    // made in memory.
    RecentFileList reloaded(profile);
    reloaded.Load();
    EXPECT_EQ(reloaded.Entries(), recent.Entries());
    // Two entries are left, so index 7 lies past the end; the call is refused and reports that
    // nothing was done.
    EXPECT_FALSE(RunToEnd(document.OpenRecentFile(7)).done);
}

TEST_F(DocumentTest, ResetDataEmptiesEverything) {
    NewData();
    // Values set by hand in the image, the document and the start page, so that the reset has
    // something to clear in each of them.
    data.image.deviceAddress[0] = 'x';
    document.viewEdited = 1;
    startPage.connected = true;
    document.ResetData();
    EXPECT_FALSE(data.image.hasItems());
    EXPECT_EQ(data.image.deviceAddress[0], 0);
    EXPECT_EQ(document.viewEdited, 0);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(startPage.connected);
    EXPECT_FALSE(document.DataLoaded());
    EXPECT_EQ(host.releases, 1);
    EXPECT_EQ(document.Title(), Document::UntitledTitle());
}

TEST(NewData, ItemsAndStorageFollowTheProfile) {
    ProfileImage data(0);
    ImageContext context{data.image, data.limits, data.state, data.tagMode};
    // A mark from before the new data. The exact comparison in the loop fails if CreateNewData
    // keeps it for a profile that lacks the item.
    data.image.items[IMG_SETTINGS].received = 1;
    // The image is reused without a reset, so each profile must also drop what the one before
    // left: IMG_ABBR belongs to profile 3 but not to 4.
    for (int profileNumber : {3, 4, 0}) {
        SCOPED_TRACE(profileNumber);
        ASSERT_TRUE(CreateNewData(profileNumber, context));
        EXPECT_EQ(ReceivedItems(data.image), NewDataItems(profileNumber));
        EXPECT_EQ(data.image.layout().abbrCount, data.limits.abbrCount);
        // The limits and the number of stored records have to agree, since an index that is valid
        // by the limits must also find a record.
        EXPECT_EQ(data.image.abbrCount(), size_t(data.limits.abbrCount));
        EXPECT_EQ(data.image.dialCount(), size_t(data.limits.dialCount));
    }
    EXPECT_TRUE(NewDataHasItem(3, IMG_ABBR));
    EXPECT_FALSE(NewDataHasItem(4, IMG_ABBR));
    EXPECT_TRUE(NewDataHasItem(4, IMG_DIAL_MEMBERS));
    EXPECT_FALSE(NewDataHasItem(4, IMG_SETTINGS));
}

} // namespace
