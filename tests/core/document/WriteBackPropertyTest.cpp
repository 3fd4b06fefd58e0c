// The promise an operator relies on: opening a screen and pressing OK changes no byte, and
// changing one field changes that field of that entry and nothing else. Checked on populated
// images of every built-in profile that also hold values a device may store but the screens
// never make: unknown entry kinds and record states, stale detail fields, national-character
// names, CP932 names whose second bytes look like national characters, network words outside
// the screens' choices, a member list that ends in a chain.
#include "core/book/BoxBook.h"
#include "core/book/BulkEdit.h"
#include "core/book/CompositeDials.h"
#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/book/DialSort.h"
#include "core/book/EncKeyTable.h"
#include "core/book/EntryChecks.h"
#include "core/book/MemberTokens.h"
#include "core/book/RelayBox.h"
#include "core/document/ImageDiff.h"
#include "core/format/ImportPlacement.h"
#include "core/image/DeviceProfile.h"
#include "core/records/NetfaxRecord.h"
#include "core/records/OwnInfoRecord.h"
#include "core/rules/FieldEncoding.h"

#include "support/ViewTestImage.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

// Sets both what is compared and in which order: position i in a result of Items belongs to
// kItems[i]. An item that a screen writes but that is not listed here would change unnoticed by
// the byte comparisons.
const int kItems[] = {
    IMG_ABBR,          IMG_DIAL,      IMG_RELAY_BOX,       IMG_CONF_BOX, IMG_ENC_BOX,
    IMG_ENC_KEY,       IMG_OWN_NAME,  IMG_OWN_NUMBER,      IMG_OWN_ID,   IMG_REMOTE_SW,
    IMG_PERMIT_NUMBER, IMG_PERMIT_ID, IMG_PERMIT_NUMBER_2, IMG_NETWORK,  IMG_NETFAX};

using Bytes = std::vector<uint8_t>;

// Copies the bytes, so a list taken as a baseline stays as it was when the image is written again.
// An item with no storage gives an empty entry and keeps its position.
std::vector<Bytes> Items(const DeviceImage& image) {
    std::vector<Bytes> out;
    for (int id : kItems) {
        const auto item = image.item(id);
        out.emplace_back(item.begin(), item.end());
    }
    return out;
}

// The image of one case: the demo book and station of PROFILE, then the unusual values.
struct UnusualImage {
    LocalImage f;
    bool japanese;
    uint32_t row;
    // The demo data goes in first, since the steps below look for registered entries to alter; on
    // an empty image most of them would find nothing.
    UnusualImage(int profile, bool japaneseNames, uint32_t charSetRow)
        : f(profile), japanese(japaneseNames), row(charSetRow) {
        DeviceImage& image = f.image;
        SeedDemoBook(image, japanese);
        SeedDemoStation(image, f.limits, japanese);
        image.setSettingsWord(0, row);
        const size_t nameLen = size_t(f.limits.dialNameLen);
        // Names: national codes (rows 1..16) in the single-byte interface, CP932 characters
        // with the second bytes 0x40, 0x5B, 0x5D in the Japanese one.
        const Bytes name = japanese ? Bytes{0x81, 0x40, 0x81, 0x5B, 0x83, 0x40, 0x81, 0x5D}
                                    : Bytes{'M', 4, 'l', 'l', 'e', 'r', ' ', 1, 16};
        // Only registered entries get the unusual name, and only within the name length of the
        // profile's limits.
        for (size_t i = 0; i < image.abbrCount() && i < 2; ++i)
            if (image.abbr(i).registered() == 1)
                Put(image.abbr(i).name().first(nameLen), name);
        for (size_t i = 0; i < image.dialCount() && i < 8; ++i)
            if (image.dial(i).registered() == 1)
                Put(image.dial(i).name().first(nameLen), name);
        // A one-touch entry in normal mode with detail fields left from an earlier mode.
        for (size_t i = 0; i < image.dialCount(); ++i) {
            DialEntryRef e = image.dial(i);
            // Alters the first entry that fits and stops. The key number and box number are set
            // while the mode stays 0, so a write-back meets detail fields that the mode does not
            // use.
            if (e.registered() == 1 && e.kind() == kKindOneTouch && e.dialMode() == 0) {
                e.setEncKeyNo(3);
                e.setEncBoxNo(PackCode("0042", 1));
                break;
            }
        }
        // Records in states this program does not know, and an entry of an unknown kind.
        const auto plant = dialmap::testing::PlantRecordState;
        // The counts differ between profiles, so each unusual record is planted only where its
        // place exists.
        if (image.abbrCount() > 40)
            plant(image.abbr(40).bytes(), 2);
        if (image.dialCount() > 40) {
            plant(image.dial(40).bytes(), 2);
            DialEntryRef unknown = image.dial(41);
            unknown.setRegistered(1);
            unknown.setKind(9);
            unknown.setIndex(41);
        }
        if (image.relayBoxCount() > 5)
            plant(image.relayBox(5).bytes(), 2);
        if (image.confBoxCount() > 20)
            plant(image.confBox(20).bytes(), 3);
        if (image.encBoxCount() > 10)
            plant(image.encBox(10).bytes(), 2);
        // Network words outside the screen's choices.
        if (!image.item(IMG_NETWORK).empty()) {
            image.setNetworkWord(2, 7);
            image.setNetworkWord(4, 0xFFFFFFFF);
        }
        // A group whose member list ends in a chain (the chain waits for a destination).
        for (size_t i = 0; i < image.dialCount(); ++i) {
            DialEntryRef e = image.dial(i);
            if (e.registered() == 1 && e.kind() == kKindGroup) {
                // Member lists are packed in one of two forms, chosen by the profile's limits.
                // Unpacking, the chain token and packing must all use the same choice, or the list
                // would be read back as other members.
                const bool hex = f.limits.hexTokenIndex != 0;
                std::string list =
                    UnpackMemberList(e.number().first(size_t(f.limits.memberListLen)), hex);
                // Dereferenced without a test, so a token for abbreviated or dial number 4 has to
                // exist in both forms.
                list += *ChainToken(4, hex);
                PackMemberList(list, e.number().first(size_t(f.limits.memberListLen)));
                break;
            }
        }
    }
    // Clears the whole field first so that no tail of the old name survives. The 9-byte name in a
    // 12-byte field is followed by three zeros, and in a 6-byte field it is cut after six bytes.
    static void Put(std::span<uint8_t> field, const Bytes& bytes) {
        std::fill(field.begin(), field.end(), uint8_t(0));
        std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    }
};

// Everything the screens hold while they are open: the book with the boxes, the keys, the own
// information and network fax records.
struct Screens {
    BoxBook boxes;
    EncKeyTable keys;
    OwnInfoRecord own;
    NetfaxRecord netfax;
    // Loading the box book also fills the dial book inside it, boxes.book, which is the one the
    // dial screens work on.
    void Load(const DeviceImage& image, bool japanese) {
        LoadBoxBook(image, boxes, japanese);
        LoadEncKeys(image, keys);
        ShowOwnInfo(image, own);
        ShowNetfax(image, netfax);
    }
    // Writes all the screens, changed or not, because the tests ask whether untouched data
    // survives being written. The dial book and the box book share their relay boxes through
    // boxes.book, so neither write can bring back an older copy of them.
    void Write(DeviceImage& image) {
        WriteDialBook(boxes.book, image);
        WriteBoxBook(boxes, image);
        WriteEncKeys(keys, image);
        StoreOwnInfo(own, image);
        StoreNetfax(netfax, image, true);
    }
};

// Gives the indexes of the records that pick accepts, in ascending order. They are positions in
// the list and can be used directly as entry numbers.
std::vector<int> Registered(const auto& records, auto pick) {
    std::vector<int> out;
    for (size_t i = 0; i < records.size(); ++i)
        if (pick(records[i]))
            out.push_back(int(i));
    return out;
}

// OK without a change in every screen and dialog that writes the image.
void OkEverywhere(Screens& s, const DeviceImage& image) {
    DialBook& book = s.boxes.book;
    // Passes the entry's own fields back under its own number. The result must be that same
    // number, which shows the entry was stored in place. A failed ASSERT leaves this function but
    // not the calling test, so the caller still writes and compares.
    for (const int n : Registered(book.abbr, [](const auto& r) { return r.registered == 1; }))
        ASSERT_EQ(StoreAbbrEntry(book, image, EntryFieldsOf(book.abbr[size_t(n)]), n), n);
    for (size_t i = 0; i < book.dials.size(); ++i) {
        const DialWorkRecord& r = book.dials[i];
        if (r.registered != 1 || r.carried)
            continue;
        const int n = int(i);
        // Starts as n so that a registered kind with no branch below counts as stored in place and
        // is simply left alone.
        int stored = n;
        if (r.kind == kWorkOneTouch)
            stored = StoreOneTouchEntry(book, image, EntryFieldsOf(r), n);
        else if (r.kind == kWorkGroup)
            stored = StoreGroupDial(book, CompositeFieldsOf(book, n), n);
        else if (r.isProgram())
            stored = StoreProgramDial(book, CompositeFieldsOf(book, n), r.kind, n);
        else if (r.kind == kWorkChain)
            stored = StoreChainDial(book, ChainFieldsOf(book, n), n);
        ASSERT_EQ(stored, n);
    }
    // Boxes with stored pages are passed over, here and in the changed-field cases below; relay
    // boxes have no such condition.
    for (size_t i = 0; i < s.boxes.conf.size(); ++i)
        if (s.boxes.conf[i].registered == 1 && s.boxes.conf[i].storedPages == 0)
            StoreConfBox(s.boxes, i, FieldsOf(s.boxes.conf[i]));
    for (size_t i = 0; i < s.boxes.enc.size(); ++i)
        if (s.boxes.enc[i].registered == 1 && s.boxes.enc[i].storedPages == 0)
            StoreEncBox(s.boxes, i, FieldsOf(s.boxes.enc[i]));
    for (size_t i = 0; i < book.relayBoxes.size(); ++i)
        if (book.relayBoxes[i].registered == 1)
            StoreRelayBox(s.boxes, i, FieldsOf(book.relayBoxes[i]));
    // Multi-edit with nothing ticked, a replace that finds nothing, a sort without moves, an
    // import of no rows.
    const std::vector<int> abbr =
        Registered(book.abbr, [](const auto& r) { return r.registered == 1; });
    // Leaves out carried records, as the loop over the dial entries above does.
    const std::vector<int> dials =
        Registered(book.dials, [](const auto& r) { return r.registered == 1 && !r.carried; });
    // The empty braces are the set of ticked fields. The values are prefilled from the entries,
    // but with nothing ticked none of them may be applied.
    ApplyAbbrMultiEdit(book, image, abbr, {}, PrefillAbbrMultiEdit(book, abbr));
    ApplyDialMultiEdit(book, image, dials, {}, PrefillDialMultiEdit(book, dials));
    ReplaceRequest nothing;
    nothing.name = true;
    // The search text is two bytes of 0x7F, which occur in none of the names planted above, so the
    // replace runs through the entries without a hit.
    nothing.nameFrom = "\x7F\x7F";
    ReplaceInAbbrEntries(book, abbr, nothing);
    ReplaceInDialEntries(book, dials, nothing);
    // One sort at a time: each is finished and taken back into the book before the next is built
    // from it. Finish has to succeed first, as the result is taken back from the finished sort.
    for (const SortTwin twin : {SortTwin::Abbr, SortTwin::Dial}) {
        DialSort sort(book, twin);
        ASSERT_TRUE(sort.Finish());
        TakeBackSort(sort, book);
    }
    AddEntries(book, ImportTarget::Dial, std::span<const size_t>(),
               std::span<const ImportedEntry>());
    UpdateImportedClasses(book, image, ImportTarget::Dial);
}

// Reports the first differing byte of each item, with -1 for a side that has already ended. If 10
// bytes are left of an item that had 12 and those 10 agree, the message says byte 10 and -1
// instead of the old value. Both lists must come from Items, as they are matched by position.
void ExpectSame(const std::vector<Bytes>& after, const std::vector<Bytes>& before) {
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const Bytes& a = after[i];
        const Bytes& b = before[i];
        const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        EXPECT_TRUE(at.first == a.end() && at.second == b.end())
            << "item " << kItems[i] << " differs at byte " << (at.first - a.begin()) << ": "
            << (at.first == a.end() ? -1 : int(*at.first)) << " instead of "
            << (at.second == b.end() ? -1 : int(*at.second));
    }
}

// The bytes of entry E that the write-back normalisation may change (see WriteDialBook).
std::vector<bool> NormalisedBytes(ConstDialEntryRef e, bool abbr) {
    const size_t size = e.bytes().size();
    std::vector<bool> out(size, false);
    const auto mark = [&](size_t at, size_t n) {
        // Stops at the end of the entry, so a field reaching past it marks only the part inside.
        // For example, mark(4, 4) sets bytes 4 to 7.
        for (size_t k = at; k < at + n && k < size; ++k)
            out[k] = true;
    };
    // Works only for spans that lie within the entry's own bytes, since it subtracts the two start
    // addresses.
    const auto offsetOf = [&](auto span) { return size_t(span.data() - e.bytes().data()); };
    if (abbr)
        mark(4, 4); // kind
    mark(offsetOf(e.number()), e.number().size());
    // The tail fields follow the name and the number, and their offsets count from here. With a
    // 24-byte name and a 20-byte number the tail would start 44 bytes after the name offset.
    const size_t tail = layout::kDialNameOffset + e.name().size() + e.number().size();
    using Tail = layout::DialTailFields;
    for (const layout::IntField field : {Tail::reserved2, Tail::encKeyNo, Tail::encBoxNo})
        mark(tail + field.offset, field.width);
    mark(offsetOf(e.subAddress()), e.subAddress().size());
    mark(offsetOf(e.subPassword()), e.subPassword().size());
    return out;
}

// Bytes that differ between two forms of the dial lists lie in the normalised fields of
// registered abbreviated and one-touch entries only.
void ExpectOnlyNormalised(const DeviceImage& before, const DeviceImage& after) {
    // Equal entries pass at once. A differing one must be registered and of a kind the write-back
    // normalises, and then each byte is checked against the allowed ones. The ASSERT leaves just
    // this lambda, so the remaining entries are still checked.
    const auto check = [](ConstDialEntryRef a, ConstDialEntryRef b, bool abbr, size_t i) {
        const auto x = a.bytes();
        const auto y = b.bytes();
        if (std::equal(x.begin(), x.end(), y.begin(), y.end()))
            return;
        // The kind is not asked for abbreviated entries, as their kind bytes are themselves among
        // those that may change.
        const bool normalised = a.registered() == 1 && (abbr || a.kind() == kKindOneTouch);
        ASSERT_TRUE(normalised) << (abbr ? "abbreviated " : "dial ") << i;
        const std::vector<bool> allowed = NormalisedBytes(a, abbr);
        for (size_t k = 0; k < x.size(); ++k)
            EXPECT_TRUE(x[k] == y[k] || allowed[k])
                << (abbr ? "abbreviated " : "dial ") << i << " byte " << k;
    };
    for (size_t i = 0; i < before.abbrCount(); ++i)
        check(before.abbr(i), after.abbr(i), true, i);
    for (size_t i = 0; i < before.dialCount(); ++i)
        check(before.dial(i), after.dial(i), false, i);
    const std::vector<Bytes> x = Items(before);
    const std::vector<Bytes> y = Items(after);
    // All other items must be equal byte for byte. The two dial lists are left out because they
    // were checked entry by entry above.
    for (size_t i = 0; i < std::size(kItems); ++i) {
        if (kItems[i] != IMG_ABBR && kItems[i] != IMG_DIAL) {
            EXPECT_EQ(y[i], x[i]) << "item " << kItems[i];
        }
    }
}

struct Variant {
    int profile;
    bool japanese;
    uint32_t row;
};

// Four variants for each built-in profile: Japanese with row 0, and the single-byte interface with
// rows 0, 5 and 7.
std::vector<Variant> Variants() {
    std::vector<Variant> out;
    for (int profile = 0; profile < kBuiltInProfileCount; ++profile) {
        out.push_back({profile, true, 0});
        for (uint32_t row : {0u, 5u, 7u})
            out.push_back({profile, false, row});
    }
    return out;
}

TEST(WriteBackPropertyTest, OpeningAndOkChangesNoByte) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(::testing::Message() << "profile " << v.profile << (v.japanese ? " ja" : " en")
                                          << " row " << v.row);
        UnusualImage u(v.profile, v.japanese, v.row);
        DeviceImage& image = u.f.image;
        // Taken before the first write, because the image itself is overwritten twice below.
        const DeviceImage original = image;
        // The write-back of untouched screens is the baseline a no-change OK must equal; it
        // differs from what the device sent by the normalisation only.
        Screens plain;
        plain.Load(image, v.japanese);
        plain.Write(image);
        ExpectOnlyNormalised(original, image);
        const std::vector<Bytes> baseline = Items(image);

        Screens s;
        // Loads what the plain write left behind, so this pass also shows that writing an already
        // normalised image changes nothing more.
        s.Load(image, v.japanese);
        OkEverywhere(s, image);
        s.Write(image);
        ExpectSame(Items(image), baseline);
        // Compared with the image as it was before any write, not with the baseline. The diff must
        // stay empty even where normalisation changed bytes, so that an operator is shown no
        // change that was not made.
        const ImageDiff diff = CompareImages(original, image, v.japanese);
        EXPECT_TRUE(diff.empty()) << DiffText(diff, v.japanese ? 932 : 1252).toStdString();
    }
}

// One field changed in one screen: the bytes that differ lie in that entry, and the diff names
// that field alone.
struct OneField {
    const char* screen;
    DiffList list;
    const char* field;
    // The result of the store is part of the answer, so a refused store skips the case for that
    // variant as well. The count at the end of the test demands that every case gets through at
    // least once.
    std::function<bool(Screens&, const DeviceImage&)> change; // false: not on this profile
};

// Finds the first registered entry of the kind that is not carried, or gives -1. Asking for
// kWorkProgramFirst accepts any program kind, which is why the caller passes the entry's own kind
// on when it stores.
int FirstOf(const std::vector<DialWorkRecord>& dials, int32_t kind) {
    for (size_t i = 0; i < dials.size(); ++i)
        if (dials[i].registered == 1 && !dials[i].carried &&
            (dials[i].kind == kind || (kind == kWorkProgramFirst && dials[i].isProgram())))
            return int(i);
    return -1;
}

TEST(WriteBackPropertyTest, OneChangedFieldChangesThatFieldOnly) {
    const OneField cases[] = {
        {"abbreviated entry", DiffList::Abbr, "faxNumber",
         [](Screens& s, const DeviceImage& image) {
             auto& abbr = s.boxes.book.abbr;
             if (abbr.empty() || abbr[0].registered != 1)
                 return false;
             DialEntryFields fields = EntryFieldsOf(abbr[0]);
             // Has to differ from the number the demo book puts there. With the same value the
             // diff would be empty and the test would fail; the same holds for the fixed texts in
             // the cases below.
             fields.faxNumber = "0399887766";
             return StoreAbbrEntry(s.boxes.book, image, fields, 0) == 0;
         }},
        {"one-touch entry", DiffList::Dial, "name",
         [](Screens& s, const DeviceImage& image) {
             const int n = FirstOf(s.boxes.book.dials, kWorkOneTouch);
             if (n < 0)
                 return false;
             DialEntryFields fields = EntryFieldsOf(s.boxes.book.dials[size_t(n)]);
             fields.name = "Renamed";
             return StoreOneTouchEntry(s.boxes.book, image, fields, n) == n;
         }},
        {"group", DiffList::Dial, "name",
         [](Screens& s, const DeviceImage&) {
             const int n = FirstOf(s.boxes.book.dials, kWorkGroup);
             if (n < 0)
                 return false;
             CompositeFields fields = CompositeFieldsOf(s.boxes.book, n);
             fields.name = "Renamed";
             return StoreGroupDial(s.boxes.book, fields, n) == n;
         }},
        {"program", DiffList::Dial, "program1",
         [](Screens& s, const DeviceImage&) {
             const int n = FirstOf(s.boxes.book.dials, kWorkProgramFirst);
             if (n < 0)
                 return false;
             CompositeFields fields = CompositeFieldsOf(s.boxes.book, n);
             fields.timer = true;
             // Picks an hour other than the present one, so the change is real whatever the demo
             // book holds: "05" becomes "06", anything else becomes "05". Timer, hour and minute
             // together must show up in the diff as the one field program1.
             fields.hour = fields.hour == "05" ? "06" : "05";
             fields.minute = "30";
             return StoreProgramDial(s.boxes.book, fields, s.boxes.book.dials[size_t(n)].kind, n) ==
                    n;
         }},
        {"chain", DiffList::Dial, "number",
         [](Screens& s, const DeviceImage&) {
             const int n = FirstOf(s.boxes.book.dials, kWorkChain);
             if (n < 0)
                 return false;
             ChainFields fields = ChainFieldsOf(s.boxes.book, n);
             fields.chainNumber = "987";
             return StoreChainDial(s.boxes.book, fields, n) == n;
         }},
        {"confidential box", DiffList::ConfBox, "subAddress",
         [](Screens& s, const DeviceImage&) {
             // Changes the first registered box without stored pages and leaves the loop, so a
             // single entry differs.
             for (size_t i = 0; i < s.boxes.conf.size(); ++i) {
                 if (s.boxes.conf[i].registered != 1 || s.boxes.conf[i].storedPages != 0)
                     continue;
                 ConfBoxFields fields = FieldsOf(s.boxes.conf[i]);
                 fields.subAddress = "9876";
                 StoreConfBox(s.boxes, i, fields);
                 return true;
             }
             return false;
         }},
        {"encryption box", DiffList::EncBox, "boxId",
         [](Screens& s, const DeviceImage&) {
             for (size_t i = 0; i < s.boxes.enc.size(); ++i) {
                 if (s.boxes.enc[i].registered != 1 || s.boxes.enc[i].storedPages != 0)
                     continue;
                 EncBoxFields fields = FieldsOf(s.boxes.enc[i]);
                 // Switches between two values so that the new one differs from the old in every
                 // case.
                 fields.boxId = fields.boxId == "4321" ? "1234" : "4321";
                 StoreEncBox(s.boxes, i, fields);
                 return true;
             }
             return false;
         }},
        {"relay box", DiffList::RelayBox, "subAddress",
         [](Screens& s, const DeviceImage&) {
             auto& relay = s.boxes.book.relayBoxes;
             for (size_t i = 0; i < relay.size(); ++i) {
                 if (relay[i].registered != 1)
                     continue;
                 RelayBoxFields fields = FieldsOf(relay[i]);
                 fields.subAddress = "8765";
                 StoreRelayBox(s.boxes, i, fields);
                 return true;
             }
             return false;
         }},
        {"key", DiffList::EncKey, "key",
         [](Screens& s, const DeviceImage&) {
             if (s.keys.count() == 0)
                 return false;
             // Fills the key to the table's own number of digits, so its length suits the profile.
             s.keys.keys[0] = std::string(size_t(s.keys.digits), 'C');
             return true;
         }},
        {"own information", DiffList::Own, "ownNumber1",
         [](Screens& s, const DeviceImage& image) {
             // Some profiles may lack this item; the record could then be changed, but there would
             // be nothing in the image to compare.
             if (image.item(IMG_OWN_NUMBER).empty())
                 return false;
             s.own.number1 = "0355554444";
             return true;
         }},
        {"network fax", DiffList::Netfax, "txFileName",
         [](Screens& s, const DeviceImage& image) {
             if (image.item(IMG_NETFAX).empty())
                 return false;
             s.netfax.txFileName = "NEWNAME";
             return true;
         }},
        {"multi-edit", DiffList::Abbr, "speed",
         [](Screens& s, const DeviceImage& image) {
             auto& abbr = s.boxes.book.abbr;
             if (abbr.empty() || abbr[0].registered != 1)
                 return false;
             const std::vector<int> one{0};
             MultiEditFields fields;
             // Only speed is ticked. The other values are prefilled from the same entry and must
             // stay without effect.
             fields.speed = true;
             MultiEditValues values = PrefillAbbrMultiEdit(s.boxes.book, one);
             // Turns 1 into 2 and any other speed into 1, so the value changes whatever it was.
             values.speed = abbr[0].speed == 1 ? 2 : 1;
             return ApplyAbbrMultiEdit(s.boxes.book, image, one, fields, values);
         }},
    };
    // Counts by screen name, so every case needs a name of its own.
    std::map<std::string, int> ran;
    for (const Variant& v : Variants()) {
        for (const OneField& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.screen << ", profile " << v.profile
                                              << (v.japanese ? " ja" : " en") << " row " << v.row);
            // Builds a new image for each case, so changes from one case cannot show up in the
            // diff of the next.
            UnusualImage u(v.profile, v.japanese, v.row);
            DeviceImage& image = u.f.image;
            Screens plain;
            plain.Load(image, v.japanese);
            plain.Write(image);
            // Taken after the plain write. Normalisation is then already in both the reference and
            // the baseline, and what differs later comes from the one changed field.
            const DeviceImage reference = image;
            const std::vector<Bytes> baseline = Items(image);

            Screens s;
            s.Load(image, v.japanese);
            if (!c.change(s, image))
                continue;
            ++ran[c.screen];
            s.Write(image);
            const ImageDiff diff = CompareImages(reference, image, v.japanese);
            // These two size checks are ASSERTs because the lines after them index element 0.
            ASSERT_EQ(diff.entries.size(), 1u) << DiffText(diff, 1252).toStdString();
            EXPECT_EQ(diff.entries[0].list, c.list);
            ASSERT_EQ(diff.entries[0].fields.size(), 1u) << DiffText(diff, 1252).toStdString();
            EXPECT_EQ(diff.entries[0].fields[0].field, c.field);
            // Every other item is byte for byte the baseline.
            const std::vector<Bytes> after = Items(image);
            int changedItems = 0;
            for (size_t i = 0; i < std::size(kItems); ++i)
                changedItems += after[i] != baseline[i] ? 1 : 0;
            // Exactly one: zero would mean the change never reached the image, and two that it
            // spilled into another item. The diff above has already tied the change to one field
            // of one entry.
            EXPECT_EQ(changedItems, 1);
        }
    }
    // A case that was skipped for every variant would otherwise pass without having tested
    // anything.
    for (const OneField& c : cases)
        EXPECT_GT(ran[c.screen], 0) << c.screen << " never ran";
}

} // namespace
