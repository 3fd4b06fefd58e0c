/*
 * Converts a relay box between its stored record and the fields a dialog edits, and decides
 * whether edited fields may be stored. The path is FieldsOf, then CheckRelayBox, then
 * StoreRelayBox. The check hands back its own trimmed copy of the fields, and that copy is the one
 * to store, because the store step tests nothing but the box index. Member lists are text in the
 * record and token lists while edited; their pendingChain has to be cleared or synced whenever
 * tokens are removed.
 */
#include "core/book/RelayBox.h"

#include "core/book/BoxBook.h"
#include "core/book/DialRecords.h"

namespace dialmap {

namespace {

DestinationList Split(const std::string& text) {
    DestinationList list;
    // Every stored token is kept, even past what the picker would add.
    SplitMemberList(text, list);
    return list;
}

// Removes the chains that wait for a destination at the end of LIST. Answers false when the
// list holds chains only: nothing would be dialled.
bool TrimTrailingChains(DestinationList& list) {
    // Counts back over the chains at the end only: destination, chain, chain gives end = 1 and
    // loses two tokens, while a chain before a destination stays. An empty list answers true, so
    // callers test for emptiness themselves.
    size_t end = list.tokens.size();
    while (end > 0 && IsChainToken(list.tokens[end - 1]))
        --end;
    // Leaves before anything is erased, so refused fields still hold the chains that were entered.
    if (end == 0 && !list.tokens.empty())
        return false;
    while (list.tokens.size() > end)
        list.erase(list.tokens.size() - 1);
    list.pendingChain.clear();
    return true;
}

RelayBoxCheck Refused(RelayBoxFields fields, RelayBoxField focus,
                      MessageCode message = MessageCode::DataInvalid) {
    return {message, focus, std::move(fields)};
}

} // namespace

// A field of 4 bytes gives 4 * 2 - 1 = 7 characters. Zero and negative sizes give 0, as the
// subtraction would otherwise wrap to a huge size_t.
size_t PackedTextCapacity(int bytes) {
    return bytes > 0 ? size_t(bytes) * 2 - 1 : 0;
}

RelayBoxFields FieldsOf(const RelayBoxWorkRecord& box) {
    RelayBoxFields fields;
    if (box.registered != 1)
        return fields;
    fields.subAddress = box.subAddress;
    fields.password = box.password;
    fields.printHere = box.printHere;
    fields.reportSetting = box.reportSetting;
    fields.destinations = Split(box.destinations);
    fields.report = Split(box.reportList);
    return fields;
}

// The first check that fails decides the message and the focus, so the order of the checks
// matters. FIELDS is a copy: trimming it leaves the caller's lists alone.
RelayBoxCheck CheckRelayBox(const BoxBook& boxes, size_t box, RelayBoxFields fields) {
    const DeviceLimits& limits = boxes.book.limits;
    if (fields.subAddress.size() != 4)
        return Refused(std::move(fields), RelayBoxField::SubAddress);
    if (fields.password.size() != 4)
        return Refused(std::move(fields), RelayBoxField::Password);
    if (boxes.numberTaken(fields.subAddress, BoxKind::Relay, box))
        return Refused(std::move(fields), RelayBoxField::SubAddress,
                       MessageCode::AlreadyRegistered);
    if (fields.destinations.tokens.empty() || !TrimTrailingChains(fields.destinations))
        return Refused(std::move(fields), RelayBoxField::Destinations);
    // A longer list would be cut when it is packed into the image.
    if (TextLength(fields.destinations) > PackedTextCapacity(limits.memberListLen))
        return Refused(std::move(fields), RelayBoxField::Destinations);
    // With the report off its list is emptied without being checked. The message in an accepted
    // result means nothing; focus None is what marks acceptance.
    if (fields.reportSetting == 0) {
        fields.report.clear();
        fields.report.pendingChain.clear();
        return {MessageCode::DataInvalid, RelayBoxField::None, std::move(fields)};
    }
    // An empty list puts the focus on ReportAdd, a list of chains only on Report.
    if (fields.report.tokens.empty())
        return Refused(std::move(fields), RelayBoxField::ReportAdd);
    if (!TrimTrailingChains(fields.report))
        return Refused(std::move(fields), RelayBoxField::Report);
    // A cut report address would send reports to a wrong number.
    if (TextLength(fields.report) > PackedTextCapacity(limits.reportAddressLen))
        return Refused(std::move(fields), RelayBoxField::Report);
    return {MessageCode::DataInvalid, RelayBoxField::None, std::move(fields)};
}

void StoreRelayBox(BoxBook& boxes, size_t box, const RelayBoxFields& fields) {
    if (box >= boxes.book.relayBoxes.size())
        return;
    RelayBoxWorkRecord& r = boxes.book.relayBoxes[box];
    r.registered = 1;
    r.boxIndex = int32_t(box);
    r.subAddress = fields.subAddress;
    r.password = fields.password;
    r.printHere = fields.printHere;
    r.reportSetting = fields.reportSetting;
    // Applies the same rule as CheckRelayBox, so a record with the report off never keeps an
    // address.
    r.reportList = fields.reportSetting == 0 ? std::string() : JoinMemberList(fields.report);
    r.destinations = JoinMemberList(fields.destinations);
}

CommandCheck CheckDeleteReportAddress(bool rowSelected) {
    if (!rowSelected)
        return CommandCheck::Refuse(MessageCode::DialNotSelected);
    return CommandCheck::Ask(MessageCode::ConfirmDelete);
}

void DeleteReportAddress(DestinationList& report) {
    report.clear();
    report.pendingChain.clear();
}

CommandCheck CheckDeleteReportChain(const DestinationList& report, bool rowSelected) {
    if (!rowSelected)
        return CommandCheck::Refuse(MessageCode::DialNotSelected);
    // Row 0 is examined because DeleteReportChain erases token 0.
    switch (RowChainState(report, 0)) {
    case ChainState::NoChain:
        return CommandCheck::Refuse(MessageCode::ChainNotRegistered);
    case ChainState::NoRow:
        return CommandCheck::Refuse(std::nullopt);
    case ChainState::Waiting:
    case ChainState::Removable:
    case ChainState::SharedDestination:
        break;
    }
    return CommandCheck::Ask(MessageCode::ConfirmDelete);
}

// Erases the first token whatever it is, so CheckDeleteReportChain has to pass first. The sync
// follows the erase because it works from the tokens that remain.
void DeleteReportChain(DestinationList& report, const TokenNumbering& numbering) {
    report.erase(0);
    SyncPendingChain(report, numbering);
}

} // namespace dialmap
