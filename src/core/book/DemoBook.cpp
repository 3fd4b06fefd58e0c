/*
 * Writes example dial entries, boxes, keys and station settings into a device image. The book is
 * seeded in a fixed order: keys and boxes go straight into the image, the image is loaded into a
 * DialBook, the helpers fill records of that book by position, and the book is written back. The
 * destination classes are computed last because they are read from the finished image. Records
 * refer to each other by number (member lists, encryption box, chain), so a changed number must be
 * followed up in the lists that use it. The station data is independent of the book.
 */
#include "core/book/DemoBook.h"

#include "core/book/DialBook.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceLimits.h"
#include "core/platform/CodePage.h"
#include "core/rules/FieldEncoding.h"
#include "core/rules/SearchChar.h"

#include <QString>

#include <algorithm>

namespace dialmap {

namespace {

// Kana entries count through the syllabary from 1, five to a row: さ opens the third row at 2 * 5 +
// 1 = 11, す is two further at 13, and や opens the eighth row at 36.
constexpr int kFirstKana = 1;
constexpr int kKanaYa = 36; // や
constexpr int kKanaSu = 13; // す
constexpr int kKanaTo = 20; // と
constexpr int kKanaSa = 11; // さ
constexpr int kKanaO = 5;   // お
constexpr int kKanaE = 4;   // え

// NUMBER is the zero-based index into the abbreviated records. A null ENGLISH means that NAME
// serves both kinds of book.
struct DemoEntry {
    int number;
    const char* name;    // UTF-8
    const char* english; // the name in an English book
    const char* fax;
    int searchChar; // 0: from the first letter of an English name
    int mode;       // 0 normal, 1 encryption, 2 subaddress
};

// Abbreviated entries; encryption uses key 01 and box 0001, subaddress 1234 / 5678.
constexpr DemoEntry kAbbr[] = {
    {0, "Head Office", nullptr, "0312345678", 0, 0},
    {1, "Osaka Branch", nullptr, "0661234567", 0, 0},
    {2, "Nagoya Sales", nullptr, "0529876543", 0, 1},
    {3, "Sapporo Lab", nullptr, "011-222-3333", 0, 2},
    {4, "山田商事", "Yamada Trading", "0120123456", kKanaYa, 0},
    {5, "鈴木製作所", "Suzuki Works", "0451234567", kKanaSu, 0},
    {6, "東京支社", "Tokyo Office", "0355551234", kKanaTo, 0},
    {7, "Fukuoka Depot", nullptr, "0922223333", 0, 0},
    {10, "佐藤法律事務所", "Sato Law Office", "0332221111", kKanaSa, 0},
};

// Device text of a UTF-8 source: CP932 bytes when it is Japanese, the bytes themselves when not.
std::string DeviceText(const char* utf8) {
    // One character above 0x7F sends the whole text through the CP932 conversion; pure ASCII has
    // the same bytes in UTF-8 and needs none.
    const QString text = QString::fromUtf8(utf8);
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return FromUnicode(text, 932);
    return utf8;
}

// The table entry of the first letter or reading; devices without the table keep the group of
// that letter or kana row instead.
int SearchCharFor(const DemoEntry& e, bool searchCharMode) {
    // Only the first byte is looked at. The lead byte of a Japanese character in UTF-8 lies
    // outside A to Z, so such a name needs its reading in searchChar, or it falls back to the
    // first kana. "Osaka Branch" without a reading gives the first letter's entry plus 14.
    const char c = e.name[0];
    const bool latin = c >= 'A' && c <= 'Z';
    const int entry = e.searchChar ? e.searchChar
                      : latin      ? kSearchCharFirstLetter + (c - 'A')
                                   : kFirstKana;
    if (searchCharMode)
        return entry;
    // Tag mode parses the letter itself, or the table text of the kana entry. The parser's result
    // is not looked at, so the 0 set here is the group when it stores nothing.
    int group = 0;
    const std::string key = latin ? std::string(1, c) : std::string(SearchCharEntry(entry));
    ParseSearchChar(key, group, false, kTagLetterOrKana);
    return group;
}

// Works for abbreviated and dial records alike because both have these field names. Box 0001 is
// the number SeedKeysAndBoxes gives the first encryption box, so the two places must agree.
template <typename Record> void SetTransmission(Record& r, int mode) {
    r.dialMode = mode;
    if (mode == 1) {
        r.encKeyNo = "01";
        r.encBoxNo = "0001";
    } else if (mode == 2) {
        r.subAddress = "1234";
        r.subPassword = "5678";
    }
}

// The entry is taken by value because an English book changes it. Clearing searchChar along with
// the name matters: "Yamada Trading" must be filed under Y (first letter plus 24), not under the
// kana of the Japanese name.
void AddAbbr(DialBook& book, DemoEntry e, bool japaneseNames) {
    if (size_t(e.number) >= book.abbr.size())
        return;
    if (!japaneseNames && e.english) {
        e.name = e.english;
        e.searchChar = 0;
    }
    AbbrWorkRecord& r = book.abbr[size_t(e.number)];
    r.registered = 1;
    r.name = DeviceText(e.name);
    r.faxNumber = e.fax;
    r.searchChar = SearchCharFor(e, book.limits.searchCharMode != 0);
    // Spreads the entries over the speeds 0 to 2; entry 7 gets 1, entry 3 gets 0.
    r.speed = e.number % 3;
    SetTransmission(r, e.mode);
}

// DIAL_NUMBER is one-based, so dial 1 is record 0. Null means the book has no such dial, and the
// callers then skip it. The number or member list is left for the caller to fill.
DialWorkRecord* Dial(DialBook& book, int dialNumber, int kind, const char* name, int searchChar) {
    if (dialNumber < 1 || size_t(dialNumber) > book.dials.size())
        return nullptr;
    DialWorkRecord& r = book.dials[size_t(dialNumber - 1)];
    r.registered = 1;
    r.kind = kind;
    r.name = DeviceText(name);
    r.searchChar =
        SearchCharFor({0, name, nullptr, "", searchChar, 0}, book.limits.searchCharMode != 0);
    return &r;
}

// Member list of references; a reference the numbering has no token for is left out.
std::string Members(std::initializer_list<std::optional<std::string>> tokens) {
    // The order of the arguments is the order in the list, which matters for chains: a chain
    // applies to the token right behind it.
    std::string list;
    for (const auto& t : tokens)
        if (t)
            list += *t;
    return list;
}

// Dials 1 to 4 are what the later groups and programs refer to. Each member list has a second form
// without abbreviated tokens for devices that have no abbreviated entries.
void SeedDials(DialBook& book, bool japaneseNames) {
    const bool hex = book.limits.hexTokenIndex != 0;
    const bool withAbbr = !book.abbr.empty();
    // Letters are given as offsets from A: R for Reception is 17.
    if (auto* r = Dial(book, 1, kWorkOneTouch, "Reception", kSearchCharFirstLetter + 17)) {
        r->number = "0311112222";
        r->speed = 0;
    }
    const bool ja = japaneseNames;
    // The 0 of an English book lets the first letter decide; the Japanese name needs its reading
    // お.
    if (auto* r =
            Dial(book, 2, kWorkOneTouch, ja ? "大阪営業所" : "Osaka Sales", ja ? kKanaO : 0)) {
        r->number = "0662223333";
        r->speed = 1;
    }
    if (auto* r = Dial(book, 3, kWorkOneTouch, "Secure Line", kSearchCharFirstLetter + 18)) {
        r->number = "0359998888";
        SetTransmission(*r, 1);
    }
    if (auto* r = Dial(book, 4, kWorkChain, "Outside Line", kSearchCharFirstLetter + 14))
        r->number = "0033";
    if (auto* r = Dial(book, 5, kWorkGroup, "All Branches", kSearchCharFirstLetter)) {
        // Eight tokens for six destinations: the chain of dial 4 stands once before dial 1 and
        // once before the typed number. The shorter form has three destinations, the last one
        // chained.
        r->number = withAbbr ? Members({AbbrToken(0, hex), AbbrToken(1, hex), AbbrToken(7, hex),
                                        DialToken(2, hex), ChainToken(4, hex), DialToken(1, hex),
                                        ChainToken(4, hex), TypedToken("0312349999")})
                             : Members({DialToken(1, hex), DialToken(2, hex), ChainToken(4, hex),
                                        DialToken(3, hex)});
    }
    if (auto* r = Dial(book, 6, kWorkGroup, ja ? "営業グループ" : "Sales Group", ja ? kKanaE : 0)) {
        r->number = withAbbr ? Members({AbbrToken(4, hex), AbbrToken(5, hex), AbbrToken(6, hex),
                                        DialToken(2, hex)})
                             : Members({DialToken(2, hex), TypedToken("0451230000")});
    }
    if (auto* r =
            Dial(book, 7, kWorkProgramFirst, "Night Broadcast", kSearchCharFirstLetter + 13)) {
        r->number = withAbbr ? Members({AbbrToken(0, hex), AbbrToken(10, hex)})
                             : Members({DialToken(1, hex), DialToken(2, hex)});
        // Two digits of hour, then two of minute: 22:30.
        r->program[0] = "2230"; // start time
    }
    // Both members, abbreviated entry 2 and dial 3, are seeded with encryption, so this group
    // depends on the encryption key and box.
    if (auto* r = Dial(book, 8, kWorkGroup, "Encrypted Partners", kSearchCharFirstLetter + 4)) {
        r->number = withAbbr ? Members({AbbrToken(2, hex), DialToken(3, hex)})
                             : Members({DialToken(3, hex)});
    }
}

// The boxes are checked one by one, so a device with a single relay box still gets the first.
void SeedRelayBoxes(DialBook& book) {
    const bool hex = book.limits.hexTokenIndex != 0;
    const bool withAbbr = !book.abbr.empty();
    if (book.relayBoxes.size() >= 1) {
        RelayBoxWorkRecord& box = book.relayBoxes[0];
        box.registered = 1;
        box.subAddress = "0101";
        box.password = "1111";
        box.printHere = 1;
        box.reportSetting = 1;
        box.reportList = withAbbr ? *AbbrToken(0, hex) : *DialToken(1, hex);
        // The password token has to stay directly behind the typed subaddress token, because it
        // belongs to the destination before it.
        box.destinations = withAbbr
                               ? Members({AbbrToken(1, hex), AbbrToken(5, hex),
                                          TypedSubToken("22", "0312340000"), PasswordToken("33")})
                               : Members({DialToken(2, hex), TypedToken("0312340000")});
    }
    if (book.relayBoxes.size() >= 2) {
        RelayBoxWorkRecord& box = book.relayBoxes[1];
        box.registered = 1;
        box.subAddress = "0202";
        box.password = "2222";
        // The chain applies to dial 1 only; dial 2 is called without it.
        box.destinations = Members({ChainToken(4, hex), DialToken(1, hex), DialToken(2, hex)});
    }
}

void SeedKeysAndBoxes(DeviceImage& image) {
    // The third key begins with F: every digit of a key counts.
    const char* keys[] = {"0123456789ABCDEF", "FEDCBA9876543210", "F00DCAFE0000FFFF"};
    // Stops at the shorter of the demo keys and the device's key slots: a device with two slots
    // gets the first two keys.
    for (size_t k = 0; k < std::size(keys) && k < image.encKeyCount(); ++k) {
        EncKeyRef key = image.encKey(k);
        key.setRegistered(1);
        PackNumber(keys[k], key.key(), 1);
    }
    if (image.encBoxCount() >= 1) {
        EncBoxRef box = image.encBox(0);
        box.setRegistered(1);
        box.setBoxNumber(PackCode("0001", 1));
        box.setBoxId(PackCode("1234", 1));
        box.setKeyNo(1);
        box.setSetting32(1); // printed on reception
        box.setFlags(1);
    }
    if (image.encBoxCount() >= 2) {
        // Keeps received documents (not printed): it can be neither edited nor deleted.
        EncBoxRef box = image.encBox(1);
        box.setRegistered(1);
        box.setBoxNumber(PackCode("0002", 1));
        box.setBoxId(PackCode("5678", 1));
        box.setKeyNo(3);
        box.setSetting16(4);
    }
    const char* conf[][2] = {{"0010", "0000"}, {"0020", "4321"}};
    // Each pair is the subaddress and the password. The third box is filled separately below
    // because it also has a setting.
    for (size_t i = 0; i < std::size(conf) && i < image.confBoxCount(); ++i) {
        ConfBoxRef box = image.confBox(i);
        box.setRegistered(1);
        box.setSubAddress(PackCode(conf[i][0], 1));
        box.setPassword(PackCode(conf[i][1], 1));
        box.setFlags(uint8_t(i == 0 ? 1 : 0));
    }
    if (image.confBoxCount() >= 3) {
        ConfBoxRef box = image.confBox(2);
        box.setRegistered(1);
        box.setSubAddress(PackCode("0030", 1));
        box.setPassword(PackCode("#99*", 1));
        box.setSetting(2); // two pages held
    }
}

} // namespace

// Without items in the image there is nothing to write to, and the call changes nothing.
void SeedDemoBook(DeviceImage& image, bool japaneseNames) {
    if (!image.hasItems())
        return;
    SeedKeysAndBoxes(image);
    // Loaded from the image, not started empty, so that the records have the image's sizes and
    // limits and the bounds checks in the helpers work.
    DialBook book;
    // Names are stored as the Japanese interface stores them: bytes unchanged.
    LoadDialBook(image, book, true);
    for (const DemoEntry& e : kAbbr)
        AddAbbr(book, e, japaneseNames);
    SeedDials(book, japaneseNames);
    SeedRelayBoxes(book);
    // Must come before the classes are computed, since these are read from the image and not from
    // the book.
    WriteDialBook(book, image);
    // Zeroed first, then as many classes are copied as fit: with 300 values and 250 classes the
    // last 50 stay 0, and surplus classes are dropped.
    image.entryValues.assign(image.entryValues.size(), 0);
    const auto classes = ComputeDestinationClasses(image);
    std::copy_n(classes.begin(), std::min(classes.size(), image.entryValues.size()),
                image.entryValues.begin());
}

// LIMITS must belong to this image: its lengths cut the name and number fields, so they may not
// exceed the fields' own sizes.
void SeedDemoStation(DeviceImage& image, const DeviceLimits& limits, bool japaneseNames) {
    if (!image.hasItems())
        return;
    const size_t nameLen = size_t(limits.ownNameLen);
    if (image.ownCount() > 0) {
        auto own = image.ownName(0);
        own.setSet(1);
        PackName("VELTRIN OFFICE", own.name().first(nameLen), 0, japaneseNames);
        // An English book leaves the second name as it was in the image.
        if (japaneseNames)
            PackName(FromUnicode(QString::fromUtf8("本社営業部"), 932), own.name2().first(nameLen),
                     0, true);
    }
    auto numbers = image.ownNumber();
    numbers.setSet1(1);
    PackNumber("+81 3 1234 5678", numbers.number1().first(size_t(limits.ownNumberBytes)), 1);
    numbers.setSet2(1);
    PackNumber("03 1234 5679", numbers.number2().first(size_t(limits.ownNumberBytes)), 1);
    // The item can be shorter than one own ID on some images, so its size is checked before the
    // first record is used.
    if (image.item(IMG_OWN_ID).size() >= 8)
        image.ownId(0).setCode(PackCode("0012", 0));

    image.setNetworkWord(1, 1);
    image.setNetworkWord(2, 0);
    auto netfax = image.netfax();
    netfax.setRxFolder1(1);
    netfax.setRxFolder2(2);
    netfax.setTxFolder1(10);
    netfax.setTxFolder2(11);
    netfax.setText(layout::NetfaxRxName, "rxdoc");
    netfax.setText(layout::NetfaxTxName, "txdoc");
    netfax.setText(layout::NetfaxHost, "mail.example.test");
    netfax.setText(layout::NetfaxMail, "fax-admin@example.test");
    netfax.setText(layout::NetfaxAccount, "faxuser");
}

} // namespace dialmap
