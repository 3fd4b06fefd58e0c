/*
 * Edits working books of dial entries and boxes inside an undo scope, lets the scope write them
 * back to the device image, and compares snapshots of the image before the step, after it, after
 * undo and after redo. The books are separate from the image: undo and redo change the image
 * alone, so a test that goes on editing has to load its books again. The first fixture drives the
 * history directly, while the second goes through a document and also watches its modified flag,
 * its signals and the host that may refuse an undo.
 */
#include "support/ImageFileFixtures.h"

#include "core/book/BoxBook.h"
#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/book/DialList.h"
#include "core/book/EntryChecks.h"
#include "core/document/Document.h"
#include "core/document/UndoHistory.h"
#include "core/format/NewData.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

// Everything an undo step may restore, as one comparable value.
struct ImageState {
    std::vector<std::vector<uint8_t>> items;
    // Two values for each item, received and then toSend, so item k owns places 2k and 2k + 1.
    std::vector<uint32_t> flags;
    std::vector<uint32_t> entryValues;
    std::set<int> repaired;
    bool operator==(const ImageState&) const = default;
};

// Copies the bytes of each item, so a snapshot keeps its values while the image is edited further.
ImageState StateOf(const DeviceImage& image) {
    ImageState s;
    for (const ItemSlot& slot : image.items) {
        s.items.push_back(slot.storage);
        s.flags.push_back(slot.received);
        s.flags.push_back(slot.toSend);
    }
    s.entryValues = image.entryValues;
    s.repaired = image.repairedItems;
    return s;
}

// A view's working book on the image: the operation edits the book, the sync writes it back.
struct BookOperation {
    const char* name;
    // Returns void because an ASSERT macro inside the lambda needs that; a failed one leaves the
    // lambda and not the whole test.
    std::function<void(DialBook&, BoxBook&, DeviceImage&)> change;
};

class UndoHistoryTest : public ::testing::Test {
protected:
    // Seeding happens outside a scope, so it leaves no step behind and each test starts with an
    // empty history. The books are loaded after the seed so that they match the image.
    UndoHistoryTest() {
        SeedDemoBook(data.image, false);
        LoadDialBook(data.image, book, false);
        LoadBoxBook(data.image, boxes, false);
    }
    // The box view's relay boxes are those of its own book: the dial book's go in last.
    void Sync() {
        WriteBoxBook(boxes, data.image);
        WriteDialBook(book, data.image);
    }

    ProfileImage data{3};
    DialBook book;
    BoxBook boxes;
    // Constructed from data.image, so it must stay declared after data.
    UndoHistory history{data.image};
};

TEST_F(UndoHistoryTest, EachOperationUndoneGivesBackTheImageAndRedoTheChangedOne) {
    const BookOperation operations[] = {
        {"store", [](DialBook& b, BoxBook&, DeviceImage&) { b.abbr[0].name = "Changed name"; }},
        {"copy", [](DialBook& b, BoxBook&,
                    DeviceImage&) { ASSERT_TRUE(CopyAbbrEntry(b, 0, int(b.abbr.size()) - 1)); }},
        {"delete abbreviated with repair",
         [](DialBook& b, BoxBook&, DeviceImage&) {
             RepairResult repaired;
             const int numbers[] = {0, 1, 2};
             DeleteAbbrEntries(b, numbers, repaired);
             // Makes sure the deleted numbers were in use by dial entries, so the step has to
             // cover both the abbreviated list and the dial list.
             EXPECT_TRUE(repaired.dialsChanged);
         }},
        {"delete dial entries with repair",
         [](DialBook& b, BoxBook&, DeviceImage&) {
             RepairResult repaired;
             const int indexes[] = {0, 1};
             EXPECT_FALSE(DeleteDialEntries(b, indexes, repaired).empty());
         }},
        {"box store",
         [](DialBook&, BoxBook& x, DeviceImage&) {
             // Takes the last box, which needs a profile with at least one confidential box: with
             // none, size() - 1 would wrap round.
             StoreConfBox(x, x.conf.size() - 1, {"4321", "9876", true});
         }},
        {"key change",
         [](DialBook&, BoxBook&, DeviceImage& image) {
             // Writes the image directly, as neither working book of this fixture is used for
             // keys. The sync at the end of the step then writes only the books.
             EncKeyRef key = image.encKey(0);
             key.setRegistered(1);
             std::fill(key.key().begin(), key.key().end(), uint8_t(0x5A));
         }},
    };
    for (const BookOperation& op : operations) {
        SCOPED_TRACE(op.name);
        // Puts the image into its written-back form before the snapshot, so a difference found
        // later comes from the operation and not from the write-back itself.
        Sync();
        const ImageState before = StateOf(data.image);
        {
            // The inner block matters: the operation mostly edits just the books, and it is the
            // end of the scope that runs Sync and records the step. A snapshot taken inside the
            // block would still show the old image.
            UndoScope step(&history, QString::fromLatin1(op.name), [this] { Sync(); });
            op.change(book, boxes, data.image);
        }
        const ImageState after = StateOf(data.image);
        ASSERT_NE(before, after);
        EXPECT_EQ(history.UndoName(), QString::fromLatin1(op.name));

        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(StateOf(data.image), before);
        EXPECT_EQ(history.RedoName(), QString::fromLatin1(op.name));
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(StateOf(data.image), after);
        // The views take their books from the image again after an undo or redo.
        LoadDialBook(data.image, book, false);
        LoadBoxBook(data.image, boxes, false);
    }
    // Every undo above was followed by a redo, so each operation leaves its step in place and the
    // next one builds on its result.
    EXPECT_EQ(history.StepCount(), std::size(operations));
}

TEST_F(UndoHistoryTest, SeveralStepsUndoInReverseOrder) {
    // states[k] is the image before step k, and states[3] the one after the last step. Undoing
    // "store 2" must therefore give states[2], and undoing "store 0" the seeded image in
    // states[0].
    std::vector<ImageState> states{StateOf(data.image)};
    for (size_t k = 0; k < 3; ++k) {
        UndoScope step(&history, QStringLiteral("store %1").arg(k), [this] { Sync(); });
        book.abbr[k].name = "step " + std::to_string(k);
        // Commits by hand because the snapshot on the next line is taken while the scope is still
        // open. The scope's end must not record the step a second time, which the empty history
        // after three undos confirms.
        step.Commit();
        states.push_back(StateOf(data.image));
    }
    for (size_t k = 3; k > 0; --k) {
        EXPECT_EQ(history.UndoName(), QStringLiteral("store %1").arg(k - 1));
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(StateOf(data.image), states[k - 1]);
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    EXPECT_TRUE(history.UndoName().isEmpty());
}

TEST_F(UndoHistoryTest, NewStepDropsWhatWasUndone) {
    {
        UndoScope step(&history, QStringLiteral("first"), [this] { Sync(); });
        book.abbr[0].name = "first";
    }
    ASSERT_TRUE(history.Undo());
    // Undo left the name "first" in the book. Without this load the second step would write it
    // back together with its own change.
    LoadDialBook(data.image, book, false);
    {
        UndoScope step(&history, QStringLiteral("second"), [this] { Sync(); });
        book.abbr[1].name = "second";
    }
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 1u);
    EXPECT_EQ(history.UndoName(), QStringLiteral("second"));
}

TEST_F(UndoHistoryTest, StepsThatChangeNothingOrAreCancelledAreNotRecorded) {
    {
        // Sync runs at the end here too, but the books equal the image, so there is no difference
        // to record.
        UndoScope step(&history, QStringLiteral("nothing"), [this] { Sync(); });
    }
    {
        // Has no sync callback, so the edited book does not reach the image.
        UndoScope step(&history, QStringLiteral("refused"));
        book.abbr[0].name = "not written";
        step.Cancel();
    }
    EXPECT_EQ(history.StepCount(), 0u);
    EXPECT_FALSE(history.Recording());
}

// A step keeps only the items it changed.
TEST_F(UndoHistoryTest, OtherItemsAreLeftAlone) {
    {
        UndoScope step(&history, QStringLiteral("store"), [this] { Sync(); });
        book.abbr[0].name = "changed";
    }
    // A form elsewhere writes own information after the step.
    data.image.item(IMG_OWN_NAME)[4] = 'Q';
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(data.image.item(IMG_OWN_NAME)[4], 'Q');
}

// Undo never writes a step into storage of another size (the data was replaced).
TEST_F(UndoHistoryTest, StepOfOtherStorageIsRefused) {
    {
        UndoScope step(&history, QStringLiteral("store"), [this] { Sync(); });
        book.abbr[0].name = "changed";
    }
    // Releases the storage the step was recorded on, so its saved bytes no longer match the size
    // of the items.
    FreeItems(data.image);
    EXPECT_FALSE(history.Undo());
    ProfileImage other{4};
    UndoHistory elsewhere{other.image};
    EXPECT_FALSE(elsewhere.Undo());
}

TEST_F(UndoHistoryTest, OldestStepsAreDroppedBeyondTheLimit) {
    // Every name differs from the one before, so each pass makes a real change and records a step.
    // Five more than the limit are made, and the five oldest have to go.
    for (size_t k = 0; k < UndoHistory::kMaxSteps + 5; ++k) {
        UndoScope step(&history, QStringLiteral("store"), [this] { Sync(); });
        book.abbr[0].name = "n" + std::to_string(k);
    }
    EXPECT_EQ(history.StepCount(), UndoHistory::kMaxSteps);
    // The saved state (before the first step) was dropped with it.
    while (history.Undo())
        EXPECT_FALSE(history.AtSavedState());
}

// The document's modified flag follows the history back to the saved state.
class UndoDocumentTest : public ::testing::Test {
protected:
    UndoDocumentTest() : context{data.image, data.limits, data.state, data.tagMode} {
        document.SetHost(&host);
        SeedDemoBook(data.image, false);
        LoadDialBook(data.image, book, false);
    }
    // One complete edit: the scope opens, the flag is set, the book changes, and the closing scope
    // writes the book and records the step. When it returns, the new name is in the image. Only
    // the dial book is written, as this fixture has no box book.
    void Store(const std::string& name) {
        UndoScope step(&document.History(), QStringLiteral("store"),
                       [this] { WriteDialBook(book, data.image); });
        document.SetModified(true); // the view's edit mark comes inside the step
        book.abbr[0].name = name;
    }
    struct Host : DocumentHost {
        // Asked before an undo; false makes Document::Undo refuse and leave the image and the
        // history as they are.
        bool SettlePendingEdits() override { return settle; }
        void ImageRestored() override { ++restored; }
        bool settle = true;
        int restored = 0;
    };

    ProfileImage data{3};
    ImageContext context;
    Document document{context};
    Host host;
    DialBook book;
};

TEST_F(UndoDocumentTest, ModifiedFlagClearsAtTheSavedState) {
    document.SetModified(false); // as after open or save
    // The flag was clear with no steps made, so that is the saved state. After two stores the
    // first undo still leaves "one" in the image and the flag set; the second reaches the saved
    // state and clears it.
    Store("one");
    Store("two");
    EXPECT_TRUE(document.IsModified());
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.IsModified());
    ASSERT_TRUE(document.Undo());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(host.restored, 2);
    ASSERT_TRUE(document.Redo());
    EXPECT_TRUE(document.IsModified());

    // Saved in the middle: undo from there is a change, redo back is the saved state again.
    document.SetModified(false);
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.IsModified());
    ASSERT_TRUE(document.Redo());
    EXPECT_FALSE(document.IsModified());
}

// The main window follows these signals instead of looking after every input.
TEST_F(UndoDocumentTest, SignalsTellTheFlagTheTitleAndTheHistory) {
    document.SetModified(false);
    std::vector<bool> flags;
    QStringList titles;
    int historyChanges = 0;
    QObject::connect(&document, &Document::modifiedChanged, [&](bool on) { flags.push_back(on); });
    QObject::connect(&document, &Document::titleChanged, [&](const QString& t) { titles << t; });
    QObject::connect(&document, &Document::historyChanged, [&] { ++historyChanges; });

    Store("one");
    // One signal, though the flag is set inside the step and the step is recorded after that.
    EXPECT_EQ(flags, std::vector<bool>{true});
    EXPECT_EQ(historyChanges, 1);
    EXPECT_EQ(document.History().UndoName(), "store");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(historyChanges, 2);
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(historyChanges, 3);
    document.SetModified(true); // no change of the flag: no signal
    EXPECT_EQ(flags.size(), 3u);
    // Stores, undo and redo switch the flag without announcing a new title.
    EXPECT_TRUE(titles.isEmpty());

    // New data: untitled, not modified, the history cleared.
    historyChanges = 0;
    document.NewDocument();
    EXPECT_EQ(titles, QStringList{Document::UntitledTitle()});
    EXPECT_EQ(flags.back(), false);
    // Asks for at least one signal, so clearing the history may announce itself more than once.
    EXPECT_GE(historyChanges, 1);
    EXPECT_EQ(document.History().UndoName(), QString());
}

TEST_F(UndoDocumentTest, EditOutsideTheHistoryKeepsTheFlag) {
    document.SetModified(false);
    Store("one");
    // Made outside a scope, so no step can take this change back. The undo returns the image to
    // its bytes at the saved state, yet the flag has to stay set.
    document.SetModified(true); // a form field typed, not an undoable step
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(UndoDocumentTest, RefusedEditsOnScreenStopTheUndo) {
    Store("one");
    host.settle = false;
    EXPECT_FALSE(document.Undo());
    // The refused undo does not use up the step, so it can be tried again once the edits are
    // settled.
    EXPECT_TRUE(document.History().CanUndo());
    EXPECT_EQ(host.restored, 0);
}

TEST_F(UndoDocumentTest, NewOpenedOrReceivedDataClearsTheHistory) {
    Store("one");
    ASSERT_TRUE(document.History().CanUndo());
    document.NewDocument(); // open, receive and new data all start here
    EXPECT_FALSE(document.History().CanUndo());
    EXPECT_FALSE(document.Undo());
}

} // namespace
