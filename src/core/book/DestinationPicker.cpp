/*
 * Lists the dial book entries that can be chosen as destinations and puts chosen entries or typed
 * numbers into a token list. The check methods answer whether a command may run, needs a question
 * first or is refused; the adding methods repeat the check, change a copy of the list and take it
 * over only when something was added. The purpose number decides whether one or several
 * destinations, groups and encrypted entries are accepted, and the entry's class in the book
 * decides for the single row. A chain token at the end of the list waits for its destination, so
 * the pending chain is synchronised again after rows were removed or copied in.
 */
#include "core/book/DestinationPicker.h"

#include "core/book/DialBook.h"
#include "core/image/DeviceImage.h"
#include "core/image/ItemIds.h"
#include "core/strings/StringLibrary.h"

#include <cstdio>
#include <set>
#include <utility>

namespace dialmap {

namespace {

constexpr MessageCode kMessageNoSelection = MessageCode::DialNotSelected;
constexpr MessageCode kMessageSelectOne = MessageCode::SelectOnlyOne;
constexpr MessageCode kMessageCannotAdd = MessageCode::NotRegisteredData;
constexpr MessageCode kMessageNoEncryption = MessageCode::NotRegisteredEncryption;
constexpr MessageCode kMessageKeyNotRegistered = MessageCode::EncryptionKeyNotRegistered;
constexpr MessageCode kMessageGroupTooLarge = MessageCode::ExceedsMax;
constexpr MessageCode kMessageAlreadyListed = MessageCode::AlreadyRegistered;
constexpr MessageCode kMessagePickChainDestination = MessageCode::InputDestinationChain;
constexpr MessageCode kMessageAskReplace = MessageCode::ConfirmChange;

// Refusals that would repeat for every selected row are said once per command.
class OnceMessages {
public:
    // Keeps a reference to the caller's vector, so that vector must outlive this object. Messages
    // pushed to the vector directly are unknown to it and may repeat one said here.
    explicit OnceMessages(std::vector<MessageCode>& messages) : messages_(messages) {}
    void Say(MessageCode code) {
        // The insert reports true only for a code not seen before, so messages stay in the order
        // of their first occurrence.
        if (said_.insert(code).second)
            messages_.push_back(code);
    }

private:
    std::vector<MessageCode>& messages_;
    std::set<MessageCode> said_;
};

// Pads to at least four digits: 7 gives "0007", while 12345 keeps all five.
std::string Number04(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", number);
    return buf;
}

// One column order for abbreviated and one-touch rows. The fax number comes in separately because
// the two record types keep it in different fields, faxNumber and number.
template <class Record>
std::vector<std::string> EntryTexts(int number, const Record& r, const std::string& fax) {
    return {Number04(number),
            r.name,
            fax,
            TableRow(TableId::SpeedStr, r.speed),
            TableRow(TableId::DialModeShown, r.dialMode),
            r.encKeyNo,
            r.encBoxNo,
            r.subAddress};
}

bool IsPlainOneTouch(const DialWorkRecord& r) {
    return r.registered == 1 && !r.carried && r.kind == kWorkOneTouch;
}

// Appends without any limit check, so CopyGroup tests the capacity beforehand. A password belongs
// to the destination before it and is not counted; a chain token is, so a chain with its number
// raises the count by two.
void AppendRaw(DestinationList& list, const std::string& token) {
    if (!IsPasswordToken(token))
        ++list.destinationCount;
    list.tokens.push_back(token);
}

} // namespace

// Both are needed: the layout must support abbreviated dials and the item must have been received.
bool HasAbbreviatedTab(const DeviceImage& image) {
    return image.layout().abbrSupported == 1 && image.items[size_t(IMG_ABBR)].received != 0;
}

// None of these purposes is in AllowsGroups, so a group, which can bring several destinations,
// never meets a list meant for one.
bool IsSingleDestination(int purpose) {
    return purpose == 6 || purpose == 7 || purpose == 9 || purpose == 12;
}

bool AllowsGroups(int purpose) {
    return purpose == 4 || purpose == 5 || purpose == 8 || purpose == 10 || purpose == 11;
}

bool AllowsEncryption(int purpose) {
    return purpose == 3 || purpose == 4 || purpose == 5 || purpose == 12;
}

DestinationPicker::DestinationPicker(const DialBook& book, int purpose, bool abbrTab,
                                     DestinationList list, const ListCapacity& capacity)
    : book_(book), purpose_(purpose), list_(std::move(list)), capacity_(capacity) {
    // The order matters: AddChain asks for the first tab, which is the abbreviated one when
    // present and the dial tab otherwise.
    if (abbrTab)
        tabs_.push_back(PickerTab::Abbr);
    tabs_.push_back(PickerTab::Dial);
    tabs_.push_back(PickerTab::Chain);
    // The list may come back ending in a chain: the next destination goes behind it.
    SyncPendingChain(list_, capacity_.numbering);
}

// The number in a row is what Add expects back for the same tab: a zero-based index for
// abbreviated entries, but index plus one for dials and chains. The first abbreviated entry is 0,
// the first dial is 1.
std::vector<PickerRow> DestinationPicker::rows(PickerTab tab) const {
    std::vector<PickerRow> rows;
    const bool hex = capacity_.numbering.hex;
    if (tab == PickerTab::Abbr) {
        for (size_t k = 0; k < book_.abbr.size(); ++k) {
            const AbbrWorkRecord& r = book_.abbr[k];
            // An entry whose number gives no token in this numbering is left out, as it could not
            // be stored in the list.
            if (r.registered == 1 && AbbrToken(int(k), hex))
                rows.push_back({int(k), EntryTexts(int(k), r, r.faxNumber)});
        }
        return rows;
    }
    const bool groups = AllowsGroups(purpose_);
    for (size_t d = 0; d < book_.dials.size(); ++d) {
        const DialWorkRecord& r = book_.dials[d];
        const int number = int(d) + 1;
        if (r.registered != 1 || r.carried || !DialToken(number, hex))
            continue;
        if (tab == PickerTab::Chain) {
            if (r.kind == kWorkChain)
                rows.push_back({number, {Number04(number), r.name, r.number}});
        } else if (r.kind == kWorkOneTouch) {
            rows.push_back({number, EntryTexts(number, r, r.number)});
        } else if (r.kind == kWorkGroup && groups) {
            // Groups have only two texts, the number and the kind's label with the name; the fax,
            // speed and key columns have no value for them.
            rows.push_back(
                {number,
                 {Number04(number), TableRow(TableId::q_1tchfunc_2, r.kind) + " " + r.name}});
        }
    }
    return rows;
}

// A lone chain token is not yet a destination: the next pick completes it instead of replacing it.
// A chain followed by a number does need replacing.
bool DestinationPicker::NeedsReplacing() const {
    const auto& t = list_.tokens;
    return !t.empty() && !(t.size() == 1 && IsChainToken(t.front()));
}

CommandCheck DestinationPicker::ReplaceCheck() const {
    if (IsSingleDestination(purpose_) && NeedsReplacing())
        return CommandCheck::Ask(kMessageAskReplace);
    return CommandCheck::Run();
}

// The selection is judged before the question about replacing, so the user is not asked about a
// command that would be refused anyway. A chain applies to one destination, hence one row on that
// tab for any purpose.
CommandCheck DestinationPicker::CheckAdd(PickerTab tab,
                                         const std::vector<int>& selectedNumbers) const {
    if (selectedNumbers.empty())
        return CommandCheck::Refuse(kMessageNoSelection);
    if ((IsSingleDestination(purpose_) || tab == PickerTab::Chain) && selectedNumbers.size() > 1)
        return CommandCheck::Refuse(kMessageSelectOne);
    return ReplaceCheck();
}

DestinationPicker::AddResult DestinationPicker::Add(PickerTab tab,
                                                    const std::vector<int>& selectedNumbers) {
    // Checked again here because AddChain reads the first selected number and relies on the
    // selection not being empty.
    if (!CheckAdd(tab, selectedNumbers).allowed)
        return {};
    // A replaced destination leaves only when its successor was taken.
    DestinationList work = list_;
    if (IsSingleDestination(purpose_) && NeedsReplacing()) {
        DeleteRowTokens(work, 0, false);
        // The removed row may have changed how the list ends, and AddDial reads the pending chain
        // to decide about groups.
        SyncPendingChain(work, capacity_.numbering);
    }
    AddResult result;
    switch (tab) {
    case PickerTab::Abbr:
        result = AddAbbr(work, selectedNumbers);
        break;
    case PickerTab::Dial:
        result = AddDial(work, selectedNumbers);
        break;
    case PickerTab::Chain:
        result = AddChain(work, selectedNumbers);
        break;
    }
    // A command stopped halfway keeps what it had added: with three rows picked and the third
    // refused, two stay and the message is returned as well. With nothing added, the copy is
    // dropped and only the messages go back.
    if (result.added > 0) {
        list_ = std::move(work);
        result.listChanged = true;
    }
    return result;
}

// Numbers are zero-based. An unsuitable entry is skipped and the next one tried, but a token the
// list cannot store ends the command, keeping the earlier additions.
DestinationPicker::AddResult DestinationPicker::AddAbbr(DestinationList& list,
                                                        const std::vector<int>& numbers) {
    AddResult result;
    OnceMessages once(result.messages);
    const bool encryption = AllowsEncryption(purpose_);
    for (int n : numbers) {
        if (n < 0 || size_t(n) >= book_.abbr.size() || book_.abbr[size_t(n)].registered != 1)
            continue;
        const uint32_t cls = book_.abbrClass(size_t(n));
        // The missing key is worth mentioning only where encryption is possible at all; otherwise
        // the purpose itself is the reason for the refusal.
        if (cls == kClassEncryptionNoKey) {
            once.Say(encryption ? kMessageKeyNotRegistered : kMessageNoEncryption);
            continue;
        }
        if (cls != kClassAbbrNormal && cls != kClassEncryptionKey && cls != kClassSubaddress) {
            once.Say(kMessageCannotAdd);
            continue;
        }
        if (cls == kClassEncryptionKey && !encryption) {
            once.Say(kMessageNoEncryption);
            continue;
        }
        if (const auto refusal = CheckAddEntry(list, capacity_, TokenKind::Abbr, n)) {
            once.Say(*refusal);
            continue;
        }
        if (const ListAddition added = AddToken(list, capacity_, TokenKind::Abbr, n);
            !added.stored()) {
            result.messages.push_back(*added.refusal);
            break;
        }
        ++result.added;
    }
    return result;
}

// Numbers are one-based, so entry n is read at n - 1. Inside the switch, continue moves on to the
// next selected number, while return ends the command with what was added so far.
DestinationPicker::AddResult DestinationPicker::AddDial(DestinationList& list,
                                                        const std::vector<int>& numbers) {
    AddResult result;
    OnceMessages once(result.messages);
    const bool encryption = AllowsEncryption(purpose_);
    const bool groups = AllowsGroups(purpose_);
    for (int n : numbers) {
        if (n < 1 || size_t(n) > book_.dials.size())
            continue;
        const DialWorkRecord& r = book_.dials[size_t(n - 1)];
        if (r.registered != 1 || r.carried)
            continue;
        const uint32_t cls = book_.dialClass(size_t(n - 1));
        switch (cls) {
        case kClassEncryptionKey:
        case kClassSubaddress:
        case kClassOneTouch:
            if (cls == kClassEncryptionKey && !encryption) {
                once.Say(kMessageNoEncryption);
                continue;
            }
            if (const auto refusal = CheckAddEntry(list, capacity_, TokenKind::Dial, n)) {
                once.Say(*refusal);
                continue;
            }
            if (const ListAddition added = AddToken(list, capacity_, TokenKind::Dial, n);
                !added.stored()) {
                result.messages.push_back(*added.refusal);
                return result;
            }
            ++result.added;
            continue;
        case kClassEncryptionNoKey:
            once.Say(encryption ? kMessageKeyNotRegistered : kMessageNoEncryption);
            continue;
        case kClassGroup:
        case kClassGroupKey:
            if (!groups || r.kind != kWorkGroup) {
                result.messages.push_back(kMessageCannotAdd);
                return result;
            }
            if (cls == kClassGroupKey && !encryption) {
                once.Say(kMessageNoEncryption);
                continue;
            }
            // A waiting chain takes a single destination, so a group cannot follow it and the
            // command ends here.
            if (!list.pendingChain.empty()) {
                result.messages.push_back(kMessageCannotAdd);
                return result;
            }
            // CopyGroup raises the added count itself. A group whose members are all listed
            // already succeeds with nothing added and no message.
            if (!CopyGroup(list, r.number, result.added)) {
                result.messages.push_back(kMessageGroupTooLarge);
                return result;
            }
            continue;
        case kClassGroupNoKey:
            once.Say(encryption && groups ? kMessageKeyNotRegistered : kMessageNoEncryption);
            continue;
        default:
            once.Say(kMessageCannotAdd);
            continue;
        }
    }
    return result;
}

DestinationPicker::AddResult DestinationPicker::AddChain(DestinationList& list,
                                                         const std::vector<int>& numbers) {
    AddResult result;
    // A chain cannot stand behind another chain that still waits for its destination.
    if (!list.tokens.empty() && IsChainToken(list.tokens.back())) {
        result.messages.push_back(kMessageCannotAdd);
        return result;
    }
    const int n = numbers.front();
    const bool chain = n >= 1 && size_t(n) <= book_.dials.size() &&
                       book_.dials[size_t(n - 1)].registered == 1 &&
                       book_.dialClass(size_t(n - 1)) == kClassChain;
    if (!chain) {
        result.messages.push_back(kMessageCannotAdd);
        return result;
    }
    if (const ListAddition added = AddToken(list, capacity_, TokenKind::Chain, n);
        !added.stored()) {
        result.messages.push_back(*added.refusal);
        return result;
    }
    // This message accompanies success: it tells the user to pick the destination that completes
    // the chain.
    result.messages.push_back(kMessagePickChainDestination);
    result.added = 1;
    result.showFirstTab = true;
    return result;
}

// Copies the members of a group instead of a reference to it. False means the group does not fit,
// and the list is then untouched because the test comes before the first append.
bool DestinationPicker::CopyGroup(DestinationList& list, const std::string& members,
                                  int& added) const {
    DestinationList group;
    SplitMemberList(members, group);
    // Counts the whole group, including members that would be skipped below. With a limit of 100
    // and 95 counted, a group of 10 is refused even if 6 of them are already listed.
    if (int(TextLength(list) + TextLength(group)) > capacity_.textCapacity() ||
        list.destinationCount + group.destinationCount > capacity_.maxMembers)
        return false;
    const TokenNumbering& numbering = capacity_.numbering;
    std::string heldChain;
    const auto& t = group.tokens;
    for (size_t i = 0; i < t.size(); ++i) {
        // A chain is held back until its destination is judged, so both are copied or dropped
        // together. One at the end of the group has no destination and is not copied.
        if (IsChainToken(t[i])) {
            heldChain = t[i];
            continue;
        }
        const DecodedToken d = DecodeToken(t[i], numbering);
        bool keep = false;
        switch (d.kind) {
        case TokenKind::Abbr:
            keep = d.index < book_.abbr.size() && book_.abbr[d.index].registered == 1;
            break;
        case TokenKind::Dial:
            // Only plain one-touch entries pass, so a group or program inside a group is not
            // copied.
            keep = d.index < book_.dials.size() && IsPlainOneTouch(book_.dials[d.index]);
            break;
        case TokenKind::Typed:
        case TokenKind::TypedSub:
            keep = true;
            break;
        default: // an "EB" goes with its "EA"; unknown tokens are not copied
            break;
        }
        // Taking the chain also clears it, so it cannot slip to the next member when this one is
        // dropped.
        const std::string chain = std::exchange(heldChain, {});
        const bool withPassword =
            d.kind == TokenKind::TypedSub && i + 1 < t.size() && IsPasswordToken(t[i + 1]);
        const int chainNumber =
            chain.empty() ? 0 : TokenDialNumber(chain, numbering.hex).value_or(0);
        // A chain to an entry that is no longer a chain dial is not copied with its destination.
        const DecodedToken c = DecodeToken(chain, numbering);
        if (!chain.empty() &&
            (c.kind != TokenKind::Chain || c.index >= book_.dials.size() ||
             book_.dials[c.index].kind != kWorkChain || book_.dials[c.index].registered != 1))
            keep = false;
        // Members copied in this loop are already in the list being tested, so a repeat within the
        // group counts too. The password of a skipped number is stepped over with it.
        if (!keep || IsListed(list, capacity_, t[i], chainNumber)) {
            i += withPassword ? 1 : 0;
            continue;
        }
        if (!chain.empty())
            AppendRaw(list, chain);
        AppendRaw(list, t[i]);
        if (withPassword)
            AppendRaw(list, t[++i]);
        // Counts destinations, not tokens: a chain, a subaddress number and its password append
        // three tokens and raise destinationCount by two, but this by one.
        ++added;
    }
    // AppendRaw changes only the tokens and their count, so the pending chain is brought in line
    // here.
    SyncPendingChain(list, numbering);
    return true;
}

CommandCheck DestinationPicker::CheckAddTyped(const TypedNumber& typed) const {
    // An empty number is refused without a message.
    if (typed.faxNumber.empty())
        return CommandCheck::Refuse(std::nullopt);
    return ReplaceCheck();
}

DestinationPicker::AddResult DestinationPicker::AddTyped(const TypedNumber& typed) {
    if (!CheckAddTyped(typed).allowed)
        return {};
    DestinationList work = list_;
    if (IsSingleDestination(purpose_) && NeedsReplacing()) {
        DeleteRowTokens(work, 0, false);
        SyncPendingChain(work, capacity_.numbering);
    }
    AddResult result;
    // The subaddress takes part in the duplicate test only in subaddress mode; otherwise an empty
    // one is compared, whatever the field holds.
    const std::string_view sub = typed.subaddressMode ? typed.subAddress : std::string_view();
    // Tested after the old destination left the copy, so typing the replaced number again is not
    // held against it. On a refusal the copy is dropped and the old destination stays.
    if (!MayAddTypedNumber(work, capacity_, typed.faxNumber, sub)) {
        result.messages.push_back(kMessageAlreadyListed);
        return result;
    }
    const ListAddition added =
        typed.subaddressMode
            ? AddTypedSubaddress(work, capacity_, typed.subAddress, typed.faxNumber, typed.password)
            : AddTypedNumber(work, capacity_, typed.faxNumber);
    if (!added.stored()) {
        result.messages.push_back(*added.refusal);
        return result;
    }
    list_ = std::move(work);
    result.added = 1;
    result.listChanged = true;
    return result;
}

} // namespace dialmap
