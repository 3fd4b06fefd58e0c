/*
 * Compares pairs of device images and checks the differences found, as entries and in their text
 * and JSON forms. Both images start from the same demo book; a test changes the records loaded
 * from the second, writes them back and compares, so whatever is reported stems from that change.
 * Passwords and keys must be reported as changed without their values. The last test compares
 * images that have no storage or belong to different models.
 */
#include "support/ImageFileFixtures.h"

#include "core/book/BoxBook.h"
#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/book/EncKeyTable.h"
#include "core/document/ImageDiff.h"
#include "core/records/NetfaxRecord.h"
#include "core/records/OwnInfoRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

constexpr int kCodePage = 1252;

// Two images of the same demo book; a case plants one change in the second.
struct DiffPair {
    DiffPair() {
        SeedDemoBook(first.image, false);
        SeedDemoBook(second.image, false);
        // Only the second image is loaded into records; the first stays as seeded and serves as
        // the reference.
        LoadBoxBook(second.image, boxes, false);
        LoadEncKeys(second.image, keys);
    }
    // Changes to the records reach the second image only through this call, so it has to come
    // after the change and before the compare.
    void Write() {
        WriteDialBook(boxes.book, second.image);
        WriteBoxBook(boxes, second.image);
        WriteEncKeys(keys, second.image);
    }
    ProfileImage first{3};
    ProfileImage second{3};
    BoxBook boxes;
    EncKeyTable keys;
};

// Returns the size when no record is registered. The callers index with the result unchecked, so
// they depend on the demo book having such a record.
size_t FirstRegistered(const auto& records) {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].registered == 1)
            return i;
    return records.size();
}
// Any value other than 1 counts as free. As above, a full list gives its size, which is not a
// valid index.
size_t FirstFree(const auto& records) {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].registered != 1)
            return i;
    return records.size();
}

TEST(ImageDiffTest, EqualImagesHaveNoDifference) {
    DiffPair pair;
    pair.Write(); // written back unchanged
    // The second image has been through a load and a write, the first has not. An empty result
    // shows that this round trip adds no differences of its own, which the tests below build on.
    const ImageDiff diff = CompareImages(pair.first.image, pair.second.image);
    EXPECT_TRUE(diff.empty());
    EXPECT_TRUE(DiffText(diff, kCodePage).isEmpty());
    EXPECT_TRUE(DiffJson(diff, kCodePage)["equal"].toBool());
}

// One change and the single entry it must produce. expectedLine is searched for within the text,
// so it can stop before a value, as "  keyNumber: " does; nullptr skips that check.
struct PlantedChange {
    const char* name;
    std::function<void(DiffPair&)> plant;
    DiffList list;
    DiffKind kind;
    const char* expectedLine; // a line of the text form
};

TEST(ImageDiffTest, EachPlantedChangeIsReportedOnce) {
    const PlantedChange cases[] = {
        {"abbr added",
         [](DiffPair& p) {
             auto& abbr = p.boxes.book.abbr;
             const size_t free = FirstFree(abbr);
             abbr[free] = abbr[FirstRegistered(abbr)];
             // The copied record still carries the number of its source; a record's number has to
             // match its place in the list.
             abbr[free].number = int32_t(free);
         },
         DiffList::Abbr, DiffKind::Added, nullptr},
        {"abbr removed",
         [](DiffPair& p) {
             auto& abbr = p.boxes.book.abbr;
             const size_t i = FirstRegistered(abbr);
             abbr[i] = FreeAbbrRecord(int32_t(i));
         },
         DiffList::Abbr, DiffKind::Removed, nullptr},
        {"abbr name and number changed",
         [](DiffPair& p) {
             auto& r = p.boxes.book.abbr[FirstRegistered(p.boxes.book.abbr)];
             r.name = "Renamed";
             r.faxNumber = "0123";
         },
         DiffList::Abbr, DiffKind::Changed, "  faxNumber: "},
        {"group member dropped",
         [](DiffPair& p) {
             for (auto& d : p.boxes.book.dials)
                 if (d.holdsMemberList() && d.kind == kWorkGroup) {
                     DestinationList list;
                     // A failed ASSERT leaves only this lambda, not the test, which then goes on
                     // with its own checks.
                     ASSERT_TRUE(SplitMemberList(d.number, list));
                     // Drops the last member; the text form shows a lost member with a minus sign.
                     list.erase(list.tokens.size() - 1);
                     d.number = JoinMemberList(list);
                     return;
                 }
             FAIL() << "no group";
         },
         DiffList::Dial, DiffKind::Changed, "  members: -"},
        {"relay destinations reordered",
         [](DiffPair& p) {
             for (auto& box : p.boxes.book.relayBoxes)
                 if (box.registered == 1) {
                     DestinationList list;
                     ASSERT_TRUE(SplitMemberList(box.destinations, list));
                     // With a single destination the swap would change nothing and there would be
                     // no difference to find.
                     ASSERT_GE(list.tokens.size(), 2u);
                     std::swap(list.tokens.front(), list.tokens.back());
                     box.destinations = JoinMemberList(list);
                     return;
                 }
             FAIL() << "no relay box";
         },
         DiffList::RelayBox, DiffKind::Changed, "  destinations: order changed"},
        {"confidential box added",
         [](DiffPair& p) {
             StoreConfBox(p.boxes, FirstFree(p.boxes.conf), {"7777", "1234", false});
         },
         DiffList::ConfBox, DiffKind::Added, nullptr},
        {"encryption box key number changed",
         [](DiffPair& p) {
             auto& box = p.boxes.enc[FirstRegistered(p.boxes.enc)];
             // Gives a new value whatever the box holds: "02" becomes "03", anything else becomes
             // "02".
             box.keyNumber = box.keyNumber == "02" ? "03" : "02";
         },
         DiffList::EncBox, DiffKind::Changed, "  keyNumber: "},
        {"confidential box password changed",
         [](DiffPair& p) { p.boxes.conf[FirstRegistered(p.boxes.conf)].password = "9182"; },
         DiffList::ConfBox, DiffKind::Changed, "  password: changed"},
    };
    for (const PlantedChange& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each case keeps the changes from adding up.
        DiffPair pair;
        c.plant(pair);
        pair.Write();
        const ImageDiff diff = CompareImages(pair.first.image, pair.second.image);
        ASSERT_EQ(diff.entries.size(), 1u) << DiffText(diff, kCodePage).toStdString();
        EXPECT_EQ(diff.entries[0].list, c.list);
        EXPECT_EQ(diff.entries[0].kind, c.kind);
        if (c.expectedLine) {
            EXPECT_TRUE(DiffText(diff, kCodePage).contains(QString::fromLatin1(c.expectedLine)))
                << DiffText(diff, kCodePage).toStdString();
        }
        // The other way round the change is the opposite one.
        const ImageDiff back = CompareImages(pair.second.image, pair.first.image);
        ASSERT_EQ(back.entries.size(), 1u);
        // Only an added entry is checked for its opposite, a removal; for the other kinds a single
        // entry is enough.
        if (c.kind == DiffKind::Added) {
            EXPECT_EQ(back.entries[0].kind, DiffKind::Removed);
        }
    }
}

TEST(ImageDiffTest, TextAndJsonFormOfAFieldChange) {
    DiffPair pair;
    auto& r = pair.boxes.book.abbr[FirstRegistered(pair.boxes.book.abbr)];
    // Copied first, because r refers to the record itself and the next line overwrites the name.
    const std::string oldName = r.name;
    r.name = "Sales dept";
    pair.Write();
    const ImageDiff diff = CompareImages(pair.first.image, pair.second.image);
    const QString number = QString::number(diff.entries.at(0).number);
    EXPECT_EQ(DiffText(diff, kCodePage),
              QStringLiteral("abbr %1 \"Sales dept\" changed\n  name: \"%2\" -> \"Sales dept\"\n")
                  .arg(number, QString::fromStdString(oldName)));
    const QJsonObject json = DiffJson(diff, kCodePage);
    EXPECT_FALSE(json["equal"].toBool());
    const QJsonObject change = json["changes"].toArray().at(0).toObject();
    EXPECT_EQ(change["list"].toString(), "abbr");
    EXPECT_EQ(change["kind"].toString(), "changed");
    const QJsonObject field = change["fields"].toArray().at(0).toObject();
    EXPECT_EQ(field["field"].toString(), "name");
    EXPECT_EQ(field["after"].toString(), "Sales dept");
}

// A key is compared, but neither the text nor the JSON form carries its digits.
TEST(ImageDiffTest, KeyChangeIsReportedWithoutItsDigits) {
    DiffPair pair;
    const size_t i = 0;
    // As long as the table's keys are, and made of a single digit that is easy to search for.
    const std::string digits(size_t(pair.keys.digits), '7');
    pair.keys.keys[i] = digits;
    pair.Write();
    const ImageDiff diff = CompareImages(pair.first.image, pair.second.image);
    ASSERT_EQ(diff.entries.size(), 1u);
    EXPECT_EQ(diff.entries[0].list, DiffList::EncKey);
    const QString text = DiffText(diff, kCodePage);
    const QString json = QString::fromUtf8(QJsonDocument(DiffJson(diff, kCodePage)).toJson());
    EXPECT_TRUE(text.contains("key: changed")) << text.toStdString();
    // Searching for four digits rather than the whole key also catches a key that is shown in
    // part.
    EXPECT_FALSE(text.contains("7777")) << text.toStdString();
    EXPECT_FALSE(json.contains("7777")) << json.toStdString();
    // The values are absent from the entry itself, so no other form built from it can show them.
    for (const FieldDiff& f : diff.entries[0].fields)
        EXPECT_TRUE(f.secret && f.before.empty() && f.after.empty());
}

// A changed own number, network fax file name or network word is a change a send makes: the
// compare names it field by field (the password only as changed).
TEST(ImageDiffTest, OwnInformationAndNetworkFaxSettingsAreCompared) {
    DiffPair pair;
    DeviceImage& image = pair.second.image;
    OwnInfoRecord own;
    // The record is filled from the image before one field is changed, so that storing it leaves
    // the other fields as they were. The network fax settings below follow the same steps.
    ShowOwnInfo(image, own);
    own.number1 = "0399990000";
    StoreOwnInfo(own, image);
    NetfaxRecord netfax;
    ShowNetfax(image, netfax);
    netfax.txFileName = "SCAN";
    netfax.password = "new-secret";
    StoreNetfax(netfax, image, true);
    // Flips the word between zero and one, so it differs from the first image whatever the demo
    // book holds.
    image.setNetworkWord(2, image.networkWord(2) == 0 ? 1 : 0);

    const ImageDiff diff = CompareImages(pair.first.image, image);
    // Three things were changed but two entries result: the network word is reported as a field of
    // the network fax settings.
    ASSERT_EQ(diff.entries.size(), 2u);
    EXPECT_EQ(diff.entries[0].list, DiffList::Own);
    EXPECT_EQ(diff.entries[1].list, DiffList::Netfax);
    const QString text = DiffText(diff, kCodePage);
    EXPECT_TRUE(text.contains("own changed\n  ownNumber1: \"\" -> \"0399990000\"\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("netfax changed\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("  printHere: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("  txFileName: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("  password: changed")) << text.toStdString();
    EXPECT_FALSE(text.contains("new-secret"));

    // Only the lists asked for are compared.
    const std::set<int> dialsOnly{IMG_DIAL};
    // No dial entry was changed, so a compare limited to that list finds nothing.
    EXPECT_TRUE(CompareImages(pair.first.image, image, false, &dialsOnly).empty());
}

TEST(ImageDiffTest, ImagesWithoutStorageAndOfOtherModels) {
    ProfileImage empty{3};
    FreeItems(empty.image);
    ProfileImage seeded{3};
    SeedDemoBook(seeded.image, false);
    const ImageDiff added = CompareImages(empty.image, seeded.image);
    ASSERT_FALSE(added.empty());
    // With nothing on the first side, every entry of the demo book counts as added.
    for (const EntryDiff& e : added.entries)
        EXPECT_EQ(e.kind, DiffKind::Added);
    EXPECT_TRUE(CompareImages(empty.image, empty.image).empty());
    // A smaller model: the records beyond its counts are reported, nothing is read past them.
    ProfileImage small{0};
    SeedDemoBook(small.image, false);
    (void)CompareImages(small.image, seeded.image);
}

} // namespace
