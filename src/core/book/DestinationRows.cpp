/*
 * Divides a destination list into rows, renders them as column texts, and adds or removes tokens
 * within a device's limits. MapRows is the base of display and deletion, and its spans hold only
 * until the next edit, so the deletions work from the back of the list. Adding takes two steps:
 * CheckAddEntry or MayAddTypedNumber looks for duplicates, then the Add functions test only form
 * and room before storing. The chain left at the end by one edit travels in pendingChain to the
 * next duplicate check. Commands on selected rows are likewise split into a check, which may ask a
 * question, and the change itself.
 */
#include "core/book/DestinationRows.h"

#include "core/book/DialBook.h"
#include "core/image/DeviceLimits.h"
#include "core/messages/MessageCatalogue.h"
#include "core/rules/ShownSecret.h"
#include "core/rules/SortCompare.h"
#include "core/strings/StringLibrary.h"

#include <algorithm>
#include <cstdio>

namespace dialmap {

namespace {

constexpr MessageCode kMessageInvalid = MessageCode::DataInvalid;
constexpr MessageCode kMessageNoSelection = MessageCode::DialNotSelected;
constexpr MessageCode kMessageCannotAdd = MessageCode::NotRegisteredData;
constexpr MessageCode kMessageNoRoomForChain = MessageCode::NoMoreChains;
constexpr MessageCode kMessageListFull = MessageCode::NoMoreRegistrations;
constexpr MessageCode kMessageTextFull = MessageCode::MaxRegistered;
constexpr MessageCode kMessageChainShared = MessageCode::CannotDeleteChain;
constexpr MessageCode kMessageNoChainSelected = MessageCode::ChainNotSelected;
constexpr MessageCode kMessageAskDelete = MessageCode::ConfirmDelete;
constexpr MessageCode kMessageAlreadyListed = MessageCode::AlreadyRegistered;

// A typed-number token runs to the next "E" of the list, and "EA" splits at its first "-".
constexpr std::string_view kTypedNumberBreakers = "Ee";

int FreeCharacters(const DestinationList& list, const ListCapacity& cap) {
    // Signed arithmetic matters: a list already beyond its capacity gives a negative result and
    // the size checks refuse, where an unsigned difference would wrap to a huge amount of room.
    // With listBytes 465 an empty list has 2 * 465 - 2 = 928 characters free.
    return cap.textCapacity() - int(TextLength(list));
}

bool HasPrefix(std::string_view token, char second) {
    return token.size() >= 2 && (token[0] == 'E' || token[0] == 'e') &&
           (token[1] == second || token[1] == char(second - 'A' + 'a'));
}

bool IsTypedToken(std::string_view token) {
    return HasPrefix(token, '4');
}

// Four digits is a minimum width, so 7 gives "0007" and 12345 keeps its five digits. The buffer
// holds any int behind a lead of up to four characters; a longer text would be cut, not overrun.
std::string Format04(const char* lead, int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%04d", lead, number);
    return buf;
}

// The one place that stores a token. Limits must have been tested by the caller. Chains count as
// destinations here, only an "EB" does not, so an "EA" + "EB" pair adds one. The sync comes last
// because it looks at the new final token: a chain sets pendingChain, a destination clears it.
void Append(DestinationList& list, std::string token, const ListCapacity& cap) {
    if (!IsPasswordToken(token))
        ++list.destinationCount;
    list.tokens.push_back(std::move(token));
    SyncPendingChain(list, cap.numbering);
}

// The dial number the chain that a destination candidate will follow: that of the chain ending
// the list, 0 when none.
int PendingChainNumber(const DestinationList& list) {
    // "0012" gives 12. Dial numbers start at 1, which leaves 0 free to mean no chain; a text with
    // anything but digits counts as none too.
    int number = 0;
    for (char c : list.pendingChain) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Walks the tokens with the chain each destination stands behind. F(token, chain number)
// answers true to stop.
template <class F>
bool WalkDestinations(const DestinationList& list, const TokenNumbering& numbering, F&& f) {
    // With several chains in a row the last one counts, and a chain whose number cannot be read
    // counts as 0, the same as no chain.
    int chain = 0;
    for (const auto& token : list.tokens) {
        if (IsChainToken(token)) {
            chain = TokenDialNumber(token, numbering.hex).value_or(0);
            continue;
        }
        // A chain applies to one destination only, so it is used up here before F runs. An "EB"
        // behind its "EA" is visited as well, with chain 0.
        const int behind = chain;
        chain = 0;
        if (f(token, behind))
            return true;
    }
    return false;
}

const std::string& SpeedText(int32_t speed) {
    return TableRow(TableId::SpeedStr, speed);
}
const std::string& ModeText(int32_t mode) {
    return TableRow(TableId::DialModeShown, mode);
}
// Table rows for texts that no registered record supplies. The speed is kNoSpeedRow in all these
// cases; the mode is kNoModeRow for a reference that cannot be resolved, kModeNormal for a typed
// number and kModeSubaddress for one with a subaddress.
constexpr int kNoSpeedRow = 3;
constexpr int kNoModeRow = 3;
constexpr int kModeNormal = 0;
constexpr int kModeSubaddress = 2;

// Serves abbreviated and dial records alike; the number is passed separately because the two keep
// it in differently named fields. The number and chain columns are left to RowTexts.
template <class Record>
void TransmissionTexts(const Record& r, DestinationRowTexts& row, const std::string& number) {
    row[kColName] = r.name;
    row[kColFaxNumber] = number;
    row[kColSpeed] = SpeedText(r.speed);
    row[kColMode] = ModeText(r.dialMode);
    row[kColEncKey] = r.encKeyNo;
    row[kColEncBox] = r.encBoxNo;
    row[kColSubAddress] = r.subAddress;
    row[kColPassword] = ShownSecret(r.subPassword);
}

void NoTransmissionTexts(DestinationRowTexts& row, int mode) {
    row[kColSpeed] = SpeedText(kNoSpeedRow);
    row[kColMode] = ModeText(mode);
}

// Empty when the token is no chain, its index lies beyond the book, or the dial is not registered
// as a chain. The chain column is then blank although the chain token still stands in the row.
std::string ChainText(const std::string& token, const DialBook& book,
                      const TokenNumbering& numbering) {
    const DecodedToken d = DecodeToken(token, numbering);
    if (d.kind != TokenKind::Chain || d.index >= book.dials.size())
        return {};
    const DialWorkRecord& r = book.dials[d.index];
    return r.registered == 1 && r.kind == kWorkChain ? r.number : std::string();
}

// Expects a span from MapRows on the unchanged list, since it relies on the order chains,
// destination, optional "EB".
DestinationRowTexts RowTexts(const DestinationList& list, const RowSpan& span, const DialBook& book,
                             const TokenNumbering& numbering) {
    DestinationRowTexts row;
    size_t at = span.first;
    const size_t end = span.first + span.count;
    std::string chain;
    // Each chain overwrites the one before, so the row shows the chain nearest to the destination,
    // the same one WalkDestinations reports for duplicate checks.
    for (; at < end && IsChainToken(list.tokens[at]); ++at)
        chain = ChainText(list.tokens[at], book, numbering);
    row[kColChain] = chain;
    if (at == end) {
        row[kColNumber] = "---";
        return row;
    }
    const std::string& token = list.tokens[at];
    const DecodedToken d = DecodeToken(token, numbering);
    switch (d.kind) {
    case TokenKind::Abbr:
        // Abbreviated numbers are shown zero-based and dial numbers one-based: index 5 appears as
        // "#0005" here but as "*0006" for a dial.
        row[kColNumber] = Format04("#", int(d.index));
        if (d.index < book.abbr.size() && book.abbr[d.index].registered == 1)
            TransmissionTexts(book.abbr[d.index], row, book.abbr[d.index].faxNumber);
        else
            NoTransmissionTexts(row, kNoModeRow);
        break;
    case TokenKind::Dial: {
        row[kColNumber] = Format04("*", int(d.index) + 1);
        const DialWorkRecord* r = d.index < book.dials.size() ? &book.dials[d.index] : nullptr;
        // An entry that is unregistered, carried or not a one-touch dial still gets its row and
        // number, so that row numbers keep matching MapRows.
        if (r && r->registered == 1 && !r->carried && r->kind == kWorkOneTouch)
            TransmissionTexts(*r, row, r->number);
        else
            NoTransmissionTexts(row, kNoModeRow);
        break;
    }
    case TokenKind::Typed:
        row[kColNumber] = " ****";
        row[kColFaxNumber] = d.second;
        NoTransmissionTexts(row, kModeNormal);
        break;
    case TokenKind::TypedSub: {
        row[kColNumber] = " ****";
        // The split is at the first "-" after the prefix, so a fax number may contain dashes
        // itself: "EA12-034-5" shows the fax number "034-5". This is why AddTypedSubaddress
        // refuses a dash in the subaddress.
        const std::string_view rest = std::string_view(token).substr(2);
        const size_t dash = rest.find('-');
        row[kColSubAddress] = d.second;
        row[kColFaxNumber] =
            dash == std::string_view::npos ? "" : std::string(rest.substr(dash + 1));
        NoTransmissionTexts(row, kModeSubaddress);
        // MapRows puts a second token behind an "EA" only when it is an "EB", so the next token
        // inside the span must be the password.
        if (at + 1 < end)
            row[kColPassword] = ShownSecret(DecodeToken(list.tokens[at + 1], numbering).second);
        break;
    }
    case TokenKind::SubPassword: // an "EB" without its "EA"
        row[kColNumber] = " ****";
        row[kColPassword] = ShownSecret(d.second);
        NoTransmissionTexts(row, kModeSubaddress);
        break;
    default: {
        // A reference to an entry the device does not have, or a token of unknown prefix: the
        // row shows what stands in the list so that it can be seen and deleted.
        const auto number = TokenDialNumber(token, numbering.hex);
        row[kColNumber] = number ? Format04("*", *number) : token;
        NoTransmissionTexts(row, kNoModeRow);
        break;
    }
    }
    return row;
}

// Token texts of NUMBER, or nullopt when the numbering has no token for it or the device has no
// such entry.
std::optional<std::string> ReferenceToken(TokenKind kind, int number, const TokenNumbering& n) {
    // The valid ranges differ by one: with 200 entries each, abbreviated numbers run from 0 to
    // 199, dial and chain numbers from 1 to 200.
    switch (kind) {
    case TokenKind::Abbr:
        if (number < 0 || size_t(number) >= n.abbrCount)
            return std::nullopt;
        return AbbrToken(number, n.hex);
    case TokenKind::Dial:
    case TokenKind::Chain:
        if (number < 1 || size_t(number) > n.dialCount)
            return std::nullopt;
        return kind == TokenKind::Dial ? DialToken(number, n.hex) : ChainToken(number, n.hex);
    default:
        return std::nullopt;
    }
}

} // namespace

size_t TextLength(const DestinationList& list) {
    size_t length = 0;
    for (const auto& t : list.tokens)
        length += t.size();
    return length;
}

ListCapacity CapacityOf(const DeviceLimits& limits) {
    ListCapacity cap;
    cap.maxMembers = limits.maxMembers;
    cap.listBytes = limits.memberListLen;
    // Decides how IsListed treats the same destination behind different chains; values other than
    // 1 select the looser rule.
    cap.strictDuplicates = limits.deviceFlag108_3 == 1;
    cap.numbering = NumberingOf(limits);
    return cap;
}

ListCapacity ReportCapacityOf(const DeviceLimits& limits) {
    constexpr int kReportTokens = 10;
    ListCapacity cap = CapacityOf(limits);
    // The smaller limit wins: a device with 232 members gets 10 here, one with 8 keeps 8.
    cap.maxMembers = std::min(cap.maxMembers, kReportTokens);
    cap.listBytes = limits.reportAddressLen;
    return cap;
}

// Spans are contiguous, never empty and cover every token, as each pass takes at least one. The
// tokens chain, dial, "EA", "EB", chain give {0, 2}, {2, 2} and {4, 1}. A chain-only row can arise
// only at the end of the list, and an "EB" without its "EA" becomes a row of its own.
std::vector<RowSpan> MapRows(const DestinationList& list) {
    std::vector<RowSpan> rows;
    const auto& t = list.tokens;
    size_t i = 0;
    while (i < t.size()) {
        const size_t first = i;
        while (i < t.size() && IsChainToken(t[i]))
            ++i;
        if (i < t.size()) {
            // An "EA" takes its "EB" along; without one the "EA" still makes a row.
            const bool withPassword =
                IsTypedSubToken(t[i]) && i + 1 < t.size() && IsPasswordToken(t[i + 1]);
            i += withPassword ? 2 : 1;
        }
        rows.push_back({first, i - first});
    }
    return rows;
}

// The inverse of MapRows. For chain, dial, "EA", "EB", chain the result is 0, 0, 1, 1, 2.
std::vector<uint32_t> RowOfTokens(const DestinationList& list) {
    std::vector<uint32_t> rowOf(list.tokens.size(), kNoEntry);
    const auto rows = MapRows(list);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t k = 0; k < rows[r].count; ++k)
            rowOf[rows[r].first + k] = uint32_t(r);
    return rowOf;
}

ChainState RowChainState(const DestinationList& list, int row) {
    const auto rows = MapRows(list);
    if (row < 0 || size_t(row) >= rows.size())
        return ChainState::NoRow;
    const RowSpan& span = rows[size_t(row)];
    if (!IsChainToken(list.tokens[span.first]))
        return ChainState::NoChain;
    size_t at = span.first;
    while (at < span.first + span.count && IsChainToken(list.tokens[at]))
        ++at;
    if (at == span.first + span.count)
        return ChainState::Waiting;
    const std::string& destination = list.tokens[at];
    // Looks through the whole list, whatever chain stands before the other occurrence. If dial 5
    // is listed behind chain 12 and again without a chain, removing the chain would leave two
    // equal destinations. Token texts are compared exactly, and for an "EA" the password plays no
    // part.
    for (size_t k = 0; k < list.tokens.size(); ++k)
        if (k != at && list.tokens[k] == destination)
            return ChainState::SharedDestination;
    return ChainState::Removable;
}

// With firstOnly the token is not tested for being a chain: on a row without one the destination
// itself would go, so the caller must know that the row starts with a chain. A row out of range
// changes nothing.
void DeleteRowTokens(DestinationList& list, int row, bool firstOnly) {
    const auto rows = MapRows(list);
    if (row < 0 || size_t(row) >= rows.size())
        return;
    const RowSpan span = rows[size_t(row)];
    const size_t count = firstOnly ? 1 : span.count;
    // The index stays the same because the following tokens move up after each removal.
    for (size_t k = 0; k < count; ++k)
        list.erase(span.first);
}

// Looks only at the last token, so it has to run after an edit is complete. A final chain to dial
// 12 gives "0012"; one whose number cannot be read leaves the text empty, as if no chain were
// waiting.
void SyncPendingChain(DestinationList& list, const TokenNumbering& numbering) {
    list.pendingChain.clear();
    if (list.tokens.empty() || !IsChainToken(list.tokens.back()))
        return;
    if (const auto number = TokenDialNumber(list.tokens.back(), numbering.hex))
        list.pendingChain = Format04("", *number);
}

// Result index and row number are the same, so a selection in the shown list can go straight to
// the delete functions as long as the list has not changed since.
std::vector<DestinationRowTexts> FillDestinationList(const DestinationList& list,
                                                     const DialBook& book) {
    const TokenNumbering numbering = book.numbering();
    const auto rows = MapRows(list);
    std::vector<DestinationRowTexts> texts;
    texts.reserve(rows.size());
    for (const RowSpan& span : rows)
        texts.push_back(RowTexts(list, span, book, numbering));
    return texts;
}

// Does not look for duplicates; CheckAddEntry does that beforehand. The order of the tests decides
// which message appears when several limits are reached, and a refusal leaves the list untouched.
ListAddition AddToken(DestinationList& list, const ListCapacity& cap, TokenKind kind, int number) {
    auto token = ReferenceToken(kind, number, cap.numbering);
    if (!token)
        return {kMessageCannotAdd};
    if (list.destinationCount >= cap.maxMembers)
        return {kMessageListFull};
    const int free = FreeCharacters(list, cap);
    const int need = int(token->size());
    // A chain must leave room for the destination behind it.
    if (kind == TokenKind::Chain && (list.destinationCount + 2 > cap.maxMembers || need + 4 > free))
        return {kMessageNoRoomForChain};
    if (need > free)
        return {kMessageTextFull};
    Append(list, std::move(*token), cap);
    return {};
}

// An "E" inside the number would be taken for the start of the next token once the list is packed
// into text, so it is refused in either case. Duplicates are the business of MayAddTypedNumber.
ListAddition AddTypedNumber(DestinationList& list, const ListCapacity& cap,
                            std::string_view faxNumber) {
    if (faxNumber.empty() || faxNumber.find_first_of(kTypedNumberBreakers) != faxNumber.npos)
        return {kMessageInvalid};
    if (list.destinationCount >= cap.maxMembers)
        return {kMessageListFull};
    std::string token = TypedToken(faxNumber);
    if (int(token.size()) > FreeCharacters(list, cap))
        return {kMessageTextFull};
    Append(list, std::move(token), cap);
    return {};
}

// An empty password is accepted, and a password token is appended all the same; an empty
// subaddress or fax number is not.
ListAddition AddTypedSubaddress(DestinationList& list, const ListCapacity& cap,
                                std::string_view subAddress, std::string_view faxNumber,
                                std::string_view password) {
    const auto breaks = [](std::string_view text, bool dash) {
        return text.find_first_of(kTypedNumberBreakers) != text.npos ||
               (dash && text.find('-') != text.npos);
    };
    if (faxNumber.empty() || subAddress.empty() || breaks(faxNumber, false) ||
        breaks(subAddress, true) || breaks(password, false))
        return {kMessageInvalid};
    const int free = FreeCharacters(list, cap);
    // A rough test before the tokens are built, and it answers with the list-full message even
    // when characters are what is short: a subaddress of 5 needs 5 + 2 + 4 = 11, so 10 free
    // characters are refused here. The exact test below answers with kMessageTextFull.
    if (list.destinationCount >= cap.maxMembers || int(subAddress.size()) + 2 + 4 > free)
        return {kMessageListFull};
    std::string numberToken = TypedSubToken(subAddress, faxNumber);
    std::string passwordToken = PasswordToken(password);
    // The pair is stored whole or not at all.
    if (int(numberToken.size() + passwordToken.size()) > free)
        return {kMessageTextFull};
    // The "EA" must go first, because MapRows joins an "EB" only to the "EA" directly before it.
    Append(list, std::move(numberToken), cap);
    Append(list, std::move(passwordToken), cap);
    return {};
}

bool IsListed(const DestinationList& list, const ListCapacity& cap, std::string_view destination,
              int chain) {
    const DecodedToken candidate = DecodeToken(destination, cap.numbering);
    const bool typed = IsTypedToken(destination) || IsTypedSubToken(destination);
    // Other tokens, such as a lone password, name no destination and so cannot be duplicates.
    if (!candidate.isReference() && !typed)
        return false;
    return WalkDestinations(list, cap.numbering, [&](const std::string& token, int behind) {
        // Without strict duplicates only the same chain counts: dial 5 behind chain 12 does not
        // block dial 5 with no chain. With strict duplicates it does.
        if (!cap.strictDuplicates && behind != chain)
            return false;
        if (typed) // "E4" and "EA" never stand for one another: the prefix is compared too
            return EqualNoCase(token, destination);
        const DecodedToken d = DecodeToken(token, cap.numbering);
        // References are compared by decoded kind and index, so an abbreviated entry and a dial
        // with the same index remain different destinations.
        return d.isReference() && d.kind == candidate.kind && d.index == candidate.index;
    });
}

std::optional<MessageCode> CheckAddEntry(const DestinationList& list, const ListCapacity& cap,
                                         TokenKind kind, int number) {
    // By prefix: a reference beyond the entries that exist is no duplicate, but no fault either.
    const TokenNumbering anyEntry{cap.numbering.hex};
    const auto unknown = [&anyEntry](const std::string& token) {
        if (token.size() <= 2 || IsChainToken(token) || IsTypedToken(token) ||
            IsTypedSubToken(token) || IsPasswordToken(token))
            return false;
        return !DecodeToken(token, anyEntry).isReference();
    };
    if (std::ranges::any_of(list.tokens, unknown))
        return kMessageInvalid;
    // Any kind but Abbr is looked up as a dial. A number without a token passes this check, and
    // AddToken then refuses it with its own message.
    const auto token =
        ReferenceToken(kind == TokenKind::Abbr ? kind : TokenKind::Dial, number, cap.numbering);
    if (token && IsListed(list, cap, *token, PendingChainNumber(list)))
        return kMessageAlreadyListed;
    return std::nullopt;
}

// The whole token is compared, so the same fax number with another subaddress is a different
// destination. The password is not part of the question.
bool MayAddTypedNumber(const DestinationList& list, const ListCapacity& cap,
                       std::string_view faxNumber, std::string_view subAddress) {
    const std::string candidate =
        subAddress.empty() ? TypedToken(faxNumber) : TypedSubToken(subAddress, faxNumber);
    return !IsListed(list, cap, candidate, PendingChainNumber(list));
}

CommandCheck CheckDeleteRows(const std::vector<int>& rows) {
    if (rows.empty())
        return CommandCheck::Refuse(kMessageNoSelection);
    return CommandCheck::Ask(kMessageAskDelete);
}

bool DeleteSelectedRows(DestinationList& list, const ListCapacity& cap, std::vector<int> rows) {
    // Descending order keeps the spans, taken once before any removal, valid for the rows still to
    // come. Selecting rows 0 and 2 of {0, 2}, {2, 2}, {4, 1} erases token 4 first, then token 0
    // twice.
    std::ranges::sort(rows, std::greater<>());
    // A row number given twice would otherwise erase the tokens that had moved into its place.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const auto spans = MapRows(list);
    bool changed = false;
    for (int row : rows) {
        if (row < 0 || size_t(row) >= spans.size())
            continue;
        for (size_t k = 0; k < spans[size_t(row)].count; ++k)
            list.erase(spans[size_t(row)].first);
        changed = true;
    }
    // If the waiting chain at the end was removed, the next destination must no longer be checked
    // against it.
    SyncPendingChain(list, cap.numbering);
    return changed;
}

CommandCheck CheckDeleteChains(const DestinationList& list, const std::vector<int>& rows) {
    if (rows.empty())
        return CommandCheck::Refuse(kMessageNoSelection);
    std::vector<ChainState> states;
    for (int row : rows)
        states.push_back(RowChainState(list, row));
    if (std::ranges::find(states, ChainState::NoRow) != states.end())
        return CommandCheck::Refuse(std::nullopt);
    // True only when every selected row lacks a chain. One row with a chain is enough to go on to
    // the question, and a chain that cannot go is reported later by DeleteSelectedChains.
    if (std::ranges::none_of(states, [](ChainState s) { return s != ChainState::NoChain; }))
        return CommandCheck::Refuse(kMessageNoChainSelected);
    return CommandCheck::Ask(kMessageAskDelete);
}

ChainDeletionResult DeleteSelectedChains(DestinationList& list, const ListCapacity& cap,
                                         std::vector<int> rows) {
    ChainDeletionResult result;
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // All states are taken before the first removal, so every row is judged by the list as the
    // user selected it. One row out of range stops the whole command with nothing changed.
    std::vector<ChainState> states;
    for (int row : rows)
        states.push_back(RowChainState(list, row));
    if (std::ranges::find(states, ChainState::NoRow) != states.end())
        return result;

    const auto spans = MapRows(list);
    std::vector<size_t> chainTokens;
    for (size_t k = 0; k < rows.size(); ++k) {
        const RowSpan& span = spans[size_t(rows[k])];
        switch (states[k]) {
        case ChainState::Waiting:
            // A waiting row is the last of the list, so its disappearance shifts no other row and
            // the collected row numbers still hold afterwards.
            chainTokens.push_back(span.first);
            // A waiting row of one chain disappears; nothing to select.
            if (span.count > 1)
                result.rowsWithoutChain.push_back(rows[k]);
            break;
        case ChainState::Removable:
            chainTokens.push_back(span.first);
            result.rowsWithoutChain.push_back(rows[k]);
            break;
        case ChainState::SharedDestination:
            result.notices.push_back(kMessageChainShared);
            break;
        default:
            break;
        }
    }
    // The rows were sorted upwards, so the token positions are too; erasing from the last one
    // keeps the earlier positions valid.
    for (auto it = chainTokens.rbegin(); it != chainTokens.rend(); ++it)
        list.erase(*it);
    SyncPendingChain(list, cap.numbering);
    result.changed = !chainTokens.empty();
    return result;
}

} // namespace dialmap
