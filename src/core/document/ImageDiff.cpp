/*
 * Compares two device images position by position and renders the outcome as text or JSON.
 * CompareImages loads each image into its own address book and key table, sends every numbered
 * list through CompareList, then appends the own-station and network fax records. The per-record
 * functions gather their results in a FieldComparer, which stores only fields that differ, so an
 * empty field vector means "no change" and yields no entry. The values in an ImageDiff remain
 * code-page bytes; DiffText and DiffJson decode them with the code page the caller passes.
 */
#include "core/document/ImageDiff.h"

#include "core/book/BoxBook.h"
#include "core/book/DialBook.h"
#include "core/book/EncKeyTable.h"
#include "core/book/MemberTokens.h"
#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "core/records/NetfaxRecord.h"
#include "core/records/OwnInfoRecord.h"

#include <QJsonArray>
#include <algorithm>
#include <functional>
#include <map>

namespace dialmap {

namespace {

// A destination of a member list as a stable label. Passwords stay out of it.
std::string DestinationLabel(std::string_view token, const TokenNumbering& numbering) {
    // The labels carry the same numbers as the entries of the difference: an abbreviated number is
    // its index as it stands, dials and chains count from 1. Index 4 therefore gives "abbr 4" but
    // "dial 5" or "chain 5".
    const DecodedToken t = DecodeToken(token, numbering);
    switch (t.kind) {
    case TokenKind::Abbr:
        return "abbr " + std::to_string(t.index);
    case TokenKind::Dial:
        return "dial " + std::to_string(t.index + 1);
    case TokenKind::Chain:
        return "chain " + std::to_string(t.index + 1);
    case TokenKind::Typed:
        return "fax " + t.second;
    case TokenKind::TypedSub:
        return "fax " + t.first + " sub " + t.second;
    case TokenKind::SubPassword:
        return "sub password";
    case TokenKind::None:
        break;
    }
    // A token that does not decode keeps its raw text in the label, so two different undecodable
    // tokens still compare as different.
    return "token " + std::string(token);
}

std::vector<std::string> Destinations(const std::string& list, const TokenNumbering& numbering) {
    std::vector<std::string_view> tokens;
    SplitTokenViews(list, tokens);
    // The tokens are only views; the labels are strings of their own, so the result does not
    // depend on LIST staying alive.
    std::vector<std::string> labels;
    for (const std::string_view token : tokens)
        labels.push_back(DestinationLabel(token, numbering));
    return labels;
}

// Labels of FROM that are not matched one for one in OTHER, in FROM's order.
std::vector<std::string> Unmatched(const std::vector<std::string>& from,
                                   const std::vector<std::string>& other) {
    // Counts how often each label is still available in OTHER, so repeated destinations are
    // matched one by one. With FROM {dial 5, dial 5, abbr 2} and OTHER {dial 5}, the first "dial
    // 5" uses up the count of 1, the second finds 0 and is reported, and "abbr 2", which the map
    // creates with 0, is reported too.
    std::map<std::string, int> left;
    for (const std::string& label : other)
        ++left[label];
    std::vector<std::string> out;
    for (const std::string& label : from)
        if (left[label]-- <= 0)
            out.push_back(label);
    return out;
}

// Collects the differences of one record pair. Each call adds at most one FieldDiff, and none for
// equal values, so the fields come out in the order in which the compare functions make their
// calls.
struct FieldComparer {
    std::vector<FieldDiff> fields;

    void Text(const char* field, const std::string& a, const std::string& b) {
        if (a == b)
            return;
        FieldDiff d;
        d.field = field;
        d.before = a;
        d.after = b;
        fields.push_back(std::move(d));
    }
    // Numbers are stored as decimal text so that FieldDiff needs a single pair of values; a bool
    // argument arrives as 0 or 1.
    void Number(const char* field, int64_t a, int64_t b) {
        Text(field, std::to_string(a), std::to_string(b));
    }
    // Sets only the flag and leaves before and after empty. Code that renders a FieldDiff has to
    // test secret before it looks at the values.
    void Secret(const char* field, const std::string& a, const std::string& b) {
        if (a == b)
            return;
        FieldDiff d;
        d.field = field;
        d.secret = true;
        fields.push_back(std::move(d));
    }
    // Each side decodes with its own numbering; the labels are comparable.
    void Members(const char* field, const std::string& a, const std::string& b,
                 const TokenNumbering& numberingA, const TokenNumbering& numberingB) {
        // Equal bytes settle the matter only when both sides agree on hex. Otherwise the same
        // token text may stand for different destinations, and both lists have to be decoded
        // first.
        if (a == b && numberingA.hex == numberingB.hex)
            return;
        const std::vector<std::string> first = Destinations(a, numberingA);
        const std::vector<std::string> second = Destinations(b, numberingB);
        // Lists with different bytes can still name the same destinations in the same order; that
        // is no difference.
        if (first == second)
            return;
        FieldDiff d;
        d.field = field;
        d.removed = Unmatched(first, second);
        d.added = Unmatched(second, first);
        // The label lists are known to differ here, so if nothing is left unmatched on either
        // side, only the order can have changed: {dial 1, dial 2} against {dial 2, dial 1}. Once a
        // destination is added or removed the flag stays false, even if the remaining ones moved
        // as well.
        d.reordered = d.removed.empty() && d.added.empty();
        fields.push_back(std::move(d));
    }
};

std::string KindText(int32_t kind) {
    switch (kind) {
    case kWorkOneTouch:
        return "one-touch";
    case kWorkChain:
        return "chain";
    case kWorkText:
        return "text";
    case kWorkGroup:
        return "group";
    default:
        // Programs are numbered from 1: kWorkProgramFirst itself gives "program 1" and
        // kWorkProgramFirst + 2 gives "program 3". Every kind without a case of its own ends up
        // here.
        return "program " + std::to_string(kind - kWorkProgramFirst + 1);
    }
}

// Expects two registered records, which CompareList ensures; the registered flag itself is
// therefore not among the fields.
std::vector<FieldDiff> CompareAbbr(const AbbrWorkRecord& a, const AbbrWorkRecord& b) {
    FieldComparer c;
    c.Text("name", a.name, b.name);
    c.Text("faxNumber", a.faxNumber, b.faxNumber);
    c.Number("speed", a.speed, b.speed);
    c.Number("searchChar", a.searchChar, b.searchChar);
    c.Number("dialMode", a.dialMode, b.dialMode);
    c.Text("encKeyNo", a.encKeyNo, b.encKeyNo);
    c.Text("encBoxNo", a.encBoxNo, b.encBoxNo);
    c.Text("subAddress", a.subAddress, b.subAddress);
    c.Secret("subPassword", a.subPassword, b.subPassword);
    c.Number("deviceValue", a.deviceValue, b.deviceValue);
    // A returned member is not moved implicitly, so without std::move the vector would be copied.
    return std::move(c.fields);
}

std::vector<FieldDiff> CompareDial(const DialWorkRecord& a, const DialWorkRecord& b,
                                   const TokenNumbering& na, const TokenNumbering& nb) {
    FieldComparer c;
    c.Text("kind", KindText(a.kind), KindText(b.kind));
    c.Text("name", a.name, b.name);
    // The number field is decoded into destinations only if both records hold a member list. In
    // any other pairing it is compared as stored text, under the name "faxNumber" when both are
    // one-touch dials and "number" otherwise, for example when a one-touch dial has become a
    // group.
    if (a.holdsMemberList() && b.holdsMemberList())
        c.Members("members", a.number, b.number, na, nb);
    else
        c.Text(a.kind == kWorkOneTouch && b.kind == kWorkOneTouch ? "faxNumber" : "number",
               a.number, b.number);
    c.Number("speed", a.speed, b.speed);
    c.Number("searchChar", a.searchChar, b.searchChar);
    c.Number("dialMode", a.dialMode, b.dialMode);
    c.Text("encKeyNo", a.encKeyNo, b.encKeyNo);
    c.Text("encBoxNo", a.encBoxNo, b.encBoxNo);
    c.Text("subAddress", a.subAddress, b.subAddress);
    c.Secret("subPassword", a.subPassword, b.subPassword);
    // The loop below takes its bound from the record's program array, so this table needs a name
    // for each element of that array.
    static const char* const kProgram[] = {"program1", "program2", "program3", "program4"};
    for (size_t k = 0; k < a.program.size(); ++k)
        c.Text(kProgram[k], a.program[k], b.program[k]);
    c.Number("programValue", a.programValue, b.programValue);
    c.Number("deviceValue", a.deviceValue, b.deviceValue);
    return std::move(c.fields);
}

// Both member lists need the numbering of the image they come from: na belongs to a, nb to b.
// Swapping them would decode the tokens by the wrong rules.
std::vector<FieldDiff> CompareRelay(const RelayBoxWorkRecord& a, const RelayBoxWorkRecord& b,
                                    const TokenNumbering& na, const TokenNumbering& nb) {
    FieldComparer c;
    c.Text("subAddress", a.subAddress, b.subAddress);
    c.Secret("password", a.password, b.password);
    c.Number("printHere", a.printHere, b.printHere);
    c.Number("reportSetting", a.reportSetting, b.reportSetting);
    c.Members("reportList", a.reportList, b.reportList, na, nb);
    c.Members("destinations", a.destinations, b.destinations, na, nb);
    return std::move(c.fields);
}

// Stored pages are the device's own count, not data an operator sends: left out.
std::vector<FieldDiff> CompareConf(const ConfBoxWorkRecord& a, const ConfBoxWorkRecord& b) {
    FieldComparer c;
    c.Text("subAddress", a.subAddress, b.subAddress);
    c.Secret("password", a.password, b.password);
    // Any nonzero value counts as on, so stored values of 1 and 2 are equal here.
    c.Number("netfaxRx", a.netfaxRx != 0, b.netfaxRx != 0);
    return std::move(c.fields);
}

// The key number is compared openly because it only names a key. The two flags are reduced to 0 or
// 1 before the comparison.
std::vector<FieldDiff> CompareEnc(const EncBoxWorkRecord& a, const EncBoxWorkRecord& b) {
    FieldComparer c;
    c.Text("boxNumber", a.boxNumber, b.boxNumber);
    c.Text("boxId", a.boxId, b.boxId);
    c.Text("keyNumber", a.keyNumber, b.keyNumber);
    c.Number("printOnRx", a.printOnRx != 0, b.printOnRx != 0);
    c.Number("netfaxRx", a.netfaxRx != 0, b.netfaxRx != 0);
    return std::move(c.fields);
}

// Walks two record arrays by position: registered on one side only is added or removed, on
// both sides a change when a field differs.
template <typename Record, typename Registered, typename Fields, typename Name>
void CompareList(DiffList list, const std::vector<Record>& first, const std::vector<Record>& second,
                 int firstNumber, Registered registered, Fields fields, Name name,
                 ImageDiff& diff) {
    // Runs to the end of the longer array. With 3 records against 5, positions 3 and 4 count as
    // free on the first side and can only come out as added. The size test stands before
    // registered(), so no record past the end is read.
    const size_t n = std::max(first.size(), second.size());
    for (size_t i = 0; i < n; ++i) {
        const bool inFirst = i < first.size() && registered(first[i]);
        const bool inSecond = i < second.size() && registered(second[i]);
        if (!inFirst && !inSecond)
            continue;
        EntryDiff e;
        e.list = list;
        e.number = firstNumber + int(i);
        // At least one side is registered at this point, so when the second is not, first[i]
        // exists.
        e.name = inSecond ? name(second[i]) : name(first[i]);
        if (!inFirst)
            e.kind = DiffKind::Added;
        else if (!inSecond)
            e.kind = DiffKind::Removed;
        else {
            // Only here are both records within bounds and registered, as the field functions
            // require. Added and removed entries keep an empty field vector.
            e.fields = fields(first[i], second[i]);
            if (e.fields.empty())
                continue;
        }
        diff.entries.push_back(std::move(e));
    }
}

// Used for the lists whose entries are told apart by number alone; the name stays empty and
// DiffText leaves it out.
const auto kNoName = [](const auto&) { return std::string(); };

using Wanted = std::function<bool(int)>;

// hasItems() comes first so that item() is asked only of an image that has items.
bool Holds(const DeviceImage& image, int id) {
    return image.hasItems() && !image.item(id).empty();
}

// The own-station items field by field, as the own information screen shows them.
std::vector<FieldDiff> CompareOwn(const DeviceImage& x, const DeviceImage& y,
                                  const Wanted& wanted) {
    OwnInfoRecord a;
    OwnInfoRecord b;
    ShowOwnInfo(x, a);
    ShowOwnInfo(y, b);
    FieldComparer c;
    // A group of fields takes part only if its item is wanted and holds data in both images. An
    // item missing on one side is passed over, not reported as emptied.
    const auto held = [&](int id) { return wanted(id) && Holds(x, id) && Holds(y, id); };
    if (held(IMG_OWN_NAME)) {
        c.Text("ownName", a.name, b.name);
        c.Text("ownName2", a.name2, b.name2);
    }
    if (held(IMG_OWN_NUMBER)) {
        c.Text("ownNumber1", a.number1, b.number1);
        c.Text("ownNumber2", a.number2, b.number2);
    }
    if (held(IMG_OWN_ID))
        c.Text("ownId", a.ownId, b.ownId);
    if (held(IMG_REMOTE_SW))
        c.Text("remoteSwitch", a.remoteSwitch, b.remoteSwitch);
    const auto list = [&](int id, const char* field, const std::vector<std::string>& p,
                          const std::vector<std::string>& q) {
        if (!held(id))
            return;
        // The shorter list is filled up with empty strings, so surplus entries that are empty make
        // no difference. Field names count from 1: index 2 of "permitId" becomes "permitId3".
        for (size_t i = 0; i < std::max(p.size(), q.size()); ++i) {
            const std::string name = std::string(field) + std::to_string(i + 1);
            c.Text(name.c_str(), i < p.size() ? p[i] : std::string(),
                   i < q.size() ? q[i] : std::string());
        }
    };
    list(IMG_PERMIT_NUMBER, "permitNumber", a.permitNumbers, b.permitNumbers);
    list(IMG_PERMIT_ID, "permitId", a.permitIds, b.permitIds);
    // The underscore keeps the names apart: the third entry is "permitNumber2_3", whereas
    // "permitNumber23" would read as entry 23 of the first list.
    list(IMG_PERMIT_NUMBER_2, "permitNumber2_", a.permitNumbers2, b.permitNumbers2);
    return std::move(c.fields);
}

// The network words as stored (a word outside the screen's choices counts as it is) and the
// network fax texts and folders.
std::vector<FieldDiff> CompareNetfax(const DeviceImage& x, const DeviceImage& y,
                                     const Wanted& wanted) {
    FieldComparer c;
    if (wanted(IMG_NETWORK) && Holds(x, IMG_NETWORK) && Holds(y, IMG_NETWORK)) {
        static const char* const kWords[] = {"orvexRx", "printHere", "saveTxOriginal", "fileType"};
        // Words 1 to 4 are compared and word 0 is not; the names start at index 0, hence the shift
        // by one.
        for (size_t word = 1; word <= 4; ++word)
            c.Number(kWords[word - 1], int64_t(x.networkWord(word)), int64_t(y.networkWord(word)));
    }
    if (wanted(IMG_NETFAX) && Holds(x, IMG_NETFAX) && Holds(y, IMG_NETFAX)) {
        NetfaxRecord a;
        NetfaxRecord b;
        ShowNetfax(x, a);
        ShowNetfax(y, b);
        c.Text("rxFileName", a.rxFileName, b.rxFileName);
        c.Text("rxFolder1", a.rxFolder1, b.rxFolder1);
        c.Text("rxFolder2", a.rxFolder2, b.rxFolder2);
        c.Text("txFileName", a.txFileName, b.txFileName);
        c.Text("txFolder1", a.txFolder1, b.txFolder1);
        c.Text("txFolder2", a.txFolder2, b.txFolder2);
        c.Text("host", a.host, b.host);
        c.Text("mail", a.mail, b.mail);
        c.Text("account", a.account, b.account);
        c.Secret("password", a.password, b.password);
    }
    return std::move(c.fields);
}

// The entry keeps its default number 0 and kind Changed, which is what marks a single record;
// without differing fields there is no entry at all.
void AddRecordDiff(DiffList list, std::vector<FieldDiff> fields, ImageDiff& diff) {
    if (fields.empty())
        return;
    EntryDiff e;
    e.list = list;
    e.fields = std::move(fields);
    diff.entries.push_back(std::move(e));
}

} // namespace

// The result can be passed as ITEMS to CompareImages, so that a list carried by one file alone
// does not show up as wholly added or removed.
std::set<int> ItemsHeldByBoth(const DeviceImage& first, const DeviceImage& second) {
    std::set<int> items;
    for (int id = 0; id < kItemSlotCount; ++id)
        if (first.items[size_t(id)].received && second.items[size_t(id)].received)
            items.insert(id);
    return items;
}

ImageDiff CompareImages(const DeviceImage& first, const DeviceImage& second, bool japaneseInterface,
                        const std::set<int>* items) {
    BoxBook a;
    BoxBook b;
    LoadBoxBook(first, a, japaneseInterface);
    LoadBoxBook(second, b, japaneseInterface);
    EncKeyTable keysA;
    EncKeyTable keysB;
    LoadEncKeys(first, keysA);
    LoadEncKeys(second, keysB);
    // Read only after LoadBoxBook has filled the books, and kept apart per image, since each
    // member list is decoded with its own side's numbering.
    const TokenNumbering numbersA = a.book.numbering();
    const TokenNumbering numbersB = b.book.numbering();

    ImageDiff diff;
    const auto wanted = [items](int id) { return !items || items->contains(id); };
    // Only the value 1 counts as registered; a record with any other value is treated as free.
    const auto registeredOne = [](const auto& r) { return r.registered == 1; };
    const auto named = [](const auto& r) { return r.name; };
    if (wanted(IMG_ABBR))
        CompareList(DiffList::Abbr, a.book.abbr, b.book.abbr, 0, registeredOne, CompareAbbr, named,
                    diff);
    if (wanted(IMG_DIAL))
        CompareList(
            DiffList::Dial, a.book.dials, b.book.dials, 1, registeredOne,
            [&](const DialWorkRecord& x, const DialWorkRecord& y) {
                return CompareDial(x, y, numbersA, numbersB);
            },
            named, diff);
    if (wanted(IMG_RELAY_BOX))
        CompareList(
            DiffList::RelayBox, a.book.relayBoxes, b.book.relayBoxes, 1, registeredOne,
            [&](const RelayBoxWorkRecord& x, const RelayBoxWorkRecord& y) {
                return CompareRelay(x, y, numbersA, numbersB);
            },
            kNoName, diff);
    if (wanted(IMG_CONF_BOX))
        CompareList(DiffList::ConfBox, a.conf, b.conf, 1, registeredOne, CompareConf, kNoName,
                    diff);
    if (wanted(IMG_ENC_BOX))
        CompareList(DiffList::EncBox, a.enc, b.enc, 1, registeredOne, CompareEnc, kNoName, diff);
    // A key's digits are never part of the difference, only that it changed.
    const auto keyFields = [](const std::string& x, const std::string& y) {
        FieldComparer c;
        c.Secret("key", x, y);
        return std::move(c.fields);
    };
    // Keys have no registered flag, so a non-empty string counts as present. The numbers start
    // from the second table, or from the first when the second has no keys, so that keys removed
    // from an emptied table are still numbered.
    if (wanted(IMG_ENC_KEY))
        CompareList(
            DiffList::EncKey, keysA.keys, keysB.keys,
            keysB.count() ? keysB.firstNumber : keysA.firstNumber,
            [](const std::string& key) { return !key.empty(); }, keyFields, kNoName, diff);
    // These two records are built from several items, so the filter is handed down and tested for
    // each item inside. Appending them last keeps the entries in the order of DiffList.
    AddRecordDiff(DiffList::Own, CompareOwn(first, second, wanted), diff);
    AddRecordDiff(DiffList::Netfax, CompareNetfax(first, second, wanted), diff);
    return diff;
}

// These strings are part of both the text and the JSON output, so renaming one changes what
// readers of either form see.
const char* DiffListName(DiffList list) {
    switch (list) {
    case DiffList::Abbr:
        return "abbr";
    case DiffList::Dial:
        return "dial";
    case DiffList::RelayBox:
        return "relay";
    case DiffList::ConfBox:
        return "confbox";
    case DiffList::EncBox:
        return "encbox";
    case DiffList::EncKey:
        return "key";
    case DiffList::Own:
        return "own";
    case DiffList::Netfax:
        return "netfax";
    }
    return "";
}

const char* DiffKindName(DiffKind kind) {
    switch (kind) {
    case DiffKind::Added:
        return "added";
    case DiffKind::Removed:
        return "removed";
    case DiffKind::Changed:
        return "changed";
    }
    return "";
}

// DiffText drops the number for these lists, while DiffJson still writes it, as 0.
bool IsSingleRecord(DiffList list) {
    return list == DiffList::Own || list == DiffList::Netfax;
}

namespace {

// The quotes keep an empty value visible: a cleared field reads `"A" -> ""`.
QString Quoted(const std::string& bytes, int codePage) {
    return '"' + ToUnicode(bytes, codePage) + '"';
}

QJsonArray Labels(const std::vector<std::string>& labels, int codePage) {
    QJsonArray out;
    for (const std::string& label : labels)
        out.append(ToUnicode(label, codePage));
    return out;
}

} // namespace

QString FieldDiffText(const FieldDiff& f, int codePage, const FieldDiffWords& words) {
    const QString line = QString::fromLatin1(f.field.c_str()) + QStringLiteral(": ");
    // Has to come first: a secret has empty values and would otherwise be printed as an unchanged
    // empty text.
    if (f.secret)
        return line + words.changed;
    // FieldDiff has no mark for member lists; they are recognized by these three members.
    // Members() never stores a difference in which all three are unset, so a list cannot fall
    // through to the before and after form.
    if (!f.removed.empty() || !f.added.empty() || f.reordered) {
        QStringList parts;
        for (const std::string& d : f.removed)
            parts << '-' + ToUnicode(d, codePage);
        for (const std::string& d : f.added)
            parts << '+' + ToUnicode(d, codePage);
        if (f.reordered)
            parts << words.orderChanged;
        return line + parts.join(' ');
    }
    return line + Quoted(f.before, codePage) + words.arrow + Quoted(f.after, codePage);
}

QString DiffText(const ImageDiff& diff, int codePage) {
    QString text;
    for (const EntryDiff& e : diff.entries) {
        text += QString::fromLatin1(DiffListName(e.list));
        if (!IsSingleRecord(e.list))
            text += ' ' + QString::number(e.number);
        if (!e.name.empty())
            text += ' ' + Quoted(e.name, codePage);
        text += ' ' + QString::fromLatin1(DiffKindName(e.kind)) + '\n';
        // No words are passed, so this text uses the defaults of FieldDiffWords whatever language
        // a window shows.
        for (const FieldDiff& f : e.fields)
            text += QStringLiteral("  ") + FieldDiffText(f, codePage) + '\n';
    }
    return text;
}

QJsonObject DiffJson(const ImageDiff& diff, int codePage) {
    QJsonArray changes;
    for (const EntryDiff& e : diff.entries) {
        QJsonObject entry;
        entry["list"] = DiffListName(e.list);
        entry["number"] = e.number;
        entry["kind"] = DiffKindName(e.kind);
        entry["name"] = ToUnicode(e.name, codePage);
        QJsonArray fields;
        for (const FieldDiff& f : e.fields) {
            QJsonObject field;
            field["field"] = QString::fromLatin1(f.field.c_str());
            // Each field object takes exactly one of three shapes, tested in the same order as in
            // FieldDiffText. Keys of the other shapes are absent rather than null, so a reader
            // should check which ones exist.
            if (f.secret) {
                field["secret"] = true;
            } else if (!f.removed.empty() || !f.added.empty() || f.reordered) {
                field["removed"] = Labels(f.removed, codePage);
                field["added"] = Labels(f.added, codePage);
                field["reordered"] = f.reordered;
            } else {
                field["before"] = ToUnicode(f.before, codePage);
                field["after"] = ToUnicode(f.after, codePage);
            }
            fields.append(field);
        }
        entry["fields"] = fields;
        changes.append(entry);
    }
    return {{"equal", diff.empty()}, {"changes", changes}};
}

} // namespace dialmap
