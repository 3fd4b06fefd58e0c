/*
 * Walks a loaded book without changing it and collects problems, each with a code, the entry
 * concerned and, where it helps, the offending text and a second entry. Checker visits the
 * abbreviated entries, then the dial entries, then the relay boxes; this order decides which of
 * two equal fax numbers counts as the first. Single addresses go through CheckAddress and member
 * lists through CheckList. The overload that takes only an image builds the box book first and
 * passes it to the other one.
 */
#include "core/book/BookCheck.h"

#include "core/book/AddressKeys.h"
#include "core/book/BoxBook.h"
#include "core/book/DestinationRows.h"
#include "core/book/EncKeyTable.h"
#include "core/image/DeviceImage.h"
#include "core/rules/InputCheck.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace dialmap {

namespace {

// Indexed by the value of CheckCode, so the order must follow that enumeration. A name left out at
// the end would still compile and leave an empty text.
constexpr std::array<std::string_view, kCheckCodeCount> kCodeNames{
    "dangling-reference",  "bad-reference",        "chain-not-chain",
    "name-too-long",       "fax-number-missing",   "fax-number-invalid",
    "fax-number-too-long", "key-not-registered",   "enc-box-invalid",
    "subaddress-missing",  "list-empty",           "list-too-long",
    "too-many-composites", "duplicate-fax-number", "relay-subaddress-taken",
};

// A typed fax number, with or without a subaddress: no entry behind it.
bool IsTypedToken(std::string_view token) {
    // The length test protects the look at token[1]. A token starting with "E4" or "e4" is
    // accepted at once; other E tokens are left to IsTypedSubToken.
    return token.size() >= 2 && (token[0] == 'E' || token[0] == 'e') &&
           (token[1] == '4' || IsTypedSubToken(token));
}

// Walks the book once, appending problems as it goes.
class Checker {
public:
    // Only references are kept, so the book, the image and the output vector must outlive the
    // checker. Members are initialized in the order of their declaration: book_ has to stay
    // declared before numbering_, which reads its limits.
    Checker(const BoxBook& boxes, const DeviceImage& image, std::vector<CheckProblem>& out)
        : boxes_(boxes), book_(boxes.book), image_(image), out_(out),
          numbering_(NumberingOf(book_.limits)) {}

    void Run() {
        for (size_t k = 0; k < book_.abbr.size(); ++k)
            CheckAbbr(k);
        // Counted across the whole dial table, because the limit applies to all its member lists
        // together.
        size_t composites = 0;
        for (size_t d = 0; d < book_.dials.size(); ++d)
            CheckDial(d, composites);
        for (size_t b = 0; b < book_.relayBoxes.size(); ++b)
            CheckRelayBox(b);
    }

private:
    void Add(CheckCode code, EntryRef entry, std::string value = {},
             std::optional<EntryRef> other = std::nullopt) {
        out_.push_back({code, entry, other, std::move(value)});
    }

    void CheckName(const std::string& name, EntryRef entry) {
        // One less than the field length: a length of 20 allows 19 bytes. A length of 1 or less
        // allows none, and the test keeps a negative result from becoming a huge size_t.
        const size_t limit =
            book_.limits.dialNameLen > 1 ? size_t(book_.limits.dialNameLen - 1) : 0;
        if (name.size() > limit)
            Add(CheckCode::NameTooLong, entry, name);
    }

    // The fax number of an address, then its transmission details.
    void CheckAddress(const std::string& fax, int32_t mode, const std::string& key,
                      const std::string& box, const std::string& sub, EntryRef entry) {
        const size_t digits =
            book_.limits.faxNumberDigits > 1 ? size_t(book_.limits.faxNumberDigits - 1) : 0;
        // Only the first fault found is reported: a number that is both malformed and too long
        // gives FaxNumberInvalid alone.
        if (fax.empty())
            Add(CheckCode::FaxNumberMissing, entry);
        else if (!InputCheck::IsFaxNumber(fax))
            Add(CheckCode::FaxNumberInvalid, entry, fax);
        else if (fax.size() > digits)
            Add(CheckCode::FaxNumberTooLong, entry, fax);
        // Mode 1 needs a registered key and a box of exactly four digits, so "012" and "01234"
        // both fail. Key and box are tested separately and can give two problems for one entry.
        if (mode == 1) {
            if (!IsKeyRegistered(image_, key))
                Add(CheckCode::KeyNotRegistered, entry, key);
            if (box.size() != 4 || !InputCheck::IsDigitsOnly(box))
                Add(CheckCode::EncBoxInvalid, entry, box);
        } else if (mode == 2 && sub.empty()) {
            Add(CheckCode::SubAddressMissing, entry);
        }
        // Also runs for a number reported above, so a malformed number can be a duplicate as well.
        NoteFaxNumber(fax, entry);
    }

    // The same digits dial the same machine: the second entry with them is reported.
    void NoteFaxNumber(const std::string& fax, EntryRef entry) {
        const std::string key = DialledDigits(fax);
        if (key.empty())
            return;
        // The map keeps the first entry with these digits. If entries 3, 7 and 9 share a number, 7
        // and 9 are both reported with 3 as the other entry.
        const auto [it, inserted] = firstWithDigits_.try_emplace(key, entry);
        if (!inserted)
            Add(CheckCode::DuplicateFaxNumber, entry, fax, it->second);
    }

    void CheckAbbr(size_t k) {
        const AbbrWorkRecord& r = book_.abbr[k];
        if (r.registered != 1)
            return;
        const EntryRef entry{BookList::Abbr, k};
        CheckName(r.name, entry);
        CheckAddress(r.faxNumber, r.dialMode, r.encKeyNo, r.encBoxNo, r.subAddress, entry);
    }

    void CheckDial(size_t d, size_t& composites) {
        const DialWorkRecord& r = book_.dials[d];
        // Carried entries are left out completely: they neither count as composites nor take part
        // in the search for duplicates.
        if (r.registered != 1 || r.carried)
            return;
        const EntryRef entry{BookList::Dial, d};
        CheckName(r.name, entry);
        if (r.kind == kWorkOneTouch) {
            CheckAddress(r.number, r.dialMode, r.encKeyNo, r.encBoxNo, r.subAddress, entry);
        } else if (r.kind == kWorkChain) {
            // A chain entry may have an empty number. Its digits do not reach NoteFaxNumber, so it
            // is not compared with other numbers.
            if (!r.number.empty() && !InputCheck::IsFaxNumber(r.number))
                Add(CheckCode::FaxNumberInvalid, entry, r.number);
        } else if (r.holdsMemberList()) {
            // Each list beyond the limit is reported, not just the first: with a limit of 2, the
            // third and the fourth both are. A negative limit counts as 0.
            if (++composites > size_t(std::max(0, book_.limits.compositeCount)))
                Add(CheckCode::TooManyComposites, entry);
            CheckList(r.number, CapacityOf(book_.limits), entry);
        }
    }

    void CheckRelayBox(size_t b) {
        const RelayBoxWorkRecord& r = book_.relayBoxes[b];
        if (r.registered != 1)
            return;
        const EntryRef entry{BookList::RelayBox, b};
        if (boxes_.numberTaken(r.subAddress, BoxKind::Relay, b))
            Add(CheckCode::RelaySubAddressTaken, entry, r.subAddress);
        CheckList(r.destinations, CapacityOf(book_.limits), entry);
        // The report list is optional. An empty one is not examined, and one that holds nothing
        // but password tokens is not reported as empty.
        if (!r.reportList.empty())
            CheckList(r.reportList, ReportCapacityOf(book_.limits), entry, false);
    }

    // The references of a member list, its size, and (unless it may be empty) its emptiness.
    void CheckList(std::string_view text, const ListCapacity& capacity, EntryRef entry,
                   bool needsDestination = true) {
        SplitTokenViews(text, tokens_);
        int destinations = 0;
        std::vector<EntryRef> reported;
        for (std::string_view token : tokens_) {
            if (IsPasswordToken(token))
                continue;
            // Counted before the reference is looked up, so typed numbers and broken references
            // take up room in the list too.
            ++destinations;
            if (IsTypedToken(token))
                continue;
            const TokenReference ref = ReferenceOf(token, numbering_);
            std::optional<EntryRef> target;
            CheckCode code = CheckCode::DanglingReference;
            switch (ref.kind) {
            case TokenKind::Abbr:
                if (book_.abbr[ref.index].registered != 1)
                    target = EntryRef{BookList::Abbr, ref.index};
                break;
            case TokenKind::Dial:
                if (book_.dials[ref.index].registered != 1)
                    target = EntryRef{BookList::Dial, ref.index};
                break;
            case TokenKind::Chain:
                // Registration is tested before the kind: an unregistered entry is a dangling
                // reference whatever its kind, and only a registered one can be ChainNotChain.
                if (book_.dials[ref.index].registered != 1) {
                    target = EntryRef{BookList::Dial, ref.index};
                } else if (book_.dials[ref.index].kind != kWorkChain) {
                    target = EntryRef{BookList::Dial, ref.index};
                    code = CheckCode::ChainNotChain;
                }
                break;
            case TokenKind::Typed:
            case TokenKind::TypedSub:
            case TokenKind::SubPassword:
                break;
            case TokenKind::None:
                // There is no target to remember here, so the same bad token twice in a list gives
                // two problems.
                Add(CheckCode::BadReference, entry, std::string(token));
                break;
            }
            // One problem for each target in a list: a missing entry named three times is reported
            // once but still counts as three destinations.
            if (target && std::ranges::find(reported, *target) == reported.end()) {
                reported.push_back(*target);
                Add(code, entry, std::string(token), target);
            }
        }
        if (destinations == 0 && needsDestination)
            Add(CheckCode::ListEmpty, entry);
        else if (destinations > capacity.maxMembers)
            Add(CheckCode::ListTooLong, entry, std::to_string(destinations));
    }

    const BoxBook& boxes_;
    const DialBook& book_;
    const DeviceImage& image_;
    std::vector<CheckProblem>& out_;
    TokenNumbering numbering_;
    std::vector<std::string_view> tokens_;
    // Keyed by the result of DialledDigits and filled through CheckAddress, so it holds
    // abbreviated and one-touch entries only.
    std::unordered_map<std::string, EntryRef> firstWithDigits_;
};

} // namespace

// Abbreviated numbers start at 0, those of the other lists at 1: index 4 is shown as 4 in the
// first case and as 5 in the second.
int ShownNumber(const EntryRef& entry) {
    return entry.list == BookList::Abbr ? int(entry.index) : int(entry.index) + 1;
}

std::string_view CheckCodeName(CheckCode code) {
    const auto i = size_t(code);
    return i < kCodeNames.size() ? kCodeNames[i] : std::string_view("unknown");
}

std::vector<CheckProblem> CheckBook(const BoxBook& boxes, const DeviceImage& image) {
    std::vector<CheckProblem> problems;
    // A book that is not loaded gives an empty result, the same as a book without problems.
    if (boxes.book.loaded())
        Checker(boxes, image, problems).Run();
    return problems;
}

std::vector<CheckProblem> CheckBook(const DeviceImage& image, bool japaneseInterface) {
    BoxBook boxes;
    LoadBoxBook(image, boxes, japaneseInterface);
    return CheckBook(boxes, image);
}

} // namespace dialmap
