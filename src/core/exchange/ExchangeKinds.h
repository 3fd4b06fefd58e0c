#pragma once

#include "core/navigation/Navigation.h"

#include <set>
#include <vector>

namespace dialmap {

// Exchange kinds: receive everything, send everything, or (any other value) the entry index of
// the screen whose items are sent.
inline constexpr int kExchangeReceive = 1;
inline constexpr int kExchangeSendAll = 2;

// The item ids named in the request to the device, in request order.
std::vector<int> RequestItemIds(int kind);
// The items a send writes into the work file (each only when it was received).
std::vector<int> WorkFileItems(int kind);

// IDS followed by those of MORE that it does not hold yet.
std::vector<int> WithItems(std::vector<int> ids, const std::set<int>& more);

// Entries whose view writes its edits back before a send.
bool EntryAppliesBeforeSend(int entryIndex);

} // namespace dialmap
