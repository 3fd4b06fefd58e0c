/*
 * Maps an exchange kind to image item lists: what is named in the request to the device and what a
 * send writes into the work file. Where the two lists agree, the work file function falls back on
 * the request function, so such a kind is described once.
 */
#include "core/exchange/ExchangeKinds.h"

#include "core/image/ItemIds.h"
#include "core/navigation/Navigation.h"

#include <algorithm>

namespace dialmap {

std::vector<int> RequestItemIds(int kind) {
    switch (kind) {
    case kExchangeReceive:
        return {IMG_SETTINGS, IMG_NETWORK,   IMG_OWN_NUMBER, IMG_OWN_NAME,     IMG_OWN_ID,
                IMG_NETFAX,   IMG_ABBR,      IMG_DIAL,       IMG_DIAL_MEMBERS, IMG_ENC_BOX,
                IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY};
    // Unlike a receive, this list leaves out IMG_SETTINGS.
    case kExchangeSendAll:
        return {IMG_OWN_NUMBER,   IMG_OWN_NAME,  IMG_OWN_ID,  IMG_ENC_BOX,
                IMG_CONF_BOX,     IMG_RELAY_BOX, IMG_ABBR,    IMG_DIAL,
                IMG_DIAL_MEMBERS, IMG_ENC_KEY,   IMG_NETWORK, IMG_NETFAX};
    case 4:
        return {IMG_OWN_NUMBER, IMG_OWN_NAME, IMG_OWN_ID};
    case 10:
        return {IMG_NETWORK, IMG_NETFAX};
    case 12:
        return {IMG_ABBR, IMG_ENC_KEY};
    case 13:
        return {IMG_DIAL, IMG_DIAL_MEMBERS, IMG_ENC_KEY};
    case 14:
        return {IMG_ENC_BOX, IMG_CONF_BOX, IMG_RELAY_BOX, IMG_ENC_KEY};
    case 15:
        return {IMG_ENC_KEY};
    // An unknown kind gives an empty list, not an error.
    default:
        return {};
    }
}

std::vector<int> WorkFileItems(int kind) {
    switch (kind) {
    // A receive sends nothing, so no item goes into a work file.
    case kExchangeReceive:
        return {};
    case kExchangeSendAll:
        return {IMG_NETWORK, IMG_OWN_NUMBER, IMG_OWN_NAME,  IMG_OWN_ID,
                IMG_NETFAX,  IMG_ABBR,       IMG_DIAL,      IMG_DIAL_MEMBERS,
                IMG_ENC_BOX, IMG_CONF_BOX,   IMG_RELAY_BOX, IMG_ENC_KEY};
    case 12: // the encryption keys are named in the request but not sent with the dials
        return {IMG_ABBR};
    // Kind 13, for example, ends here and keeps IMG_ENC_KEY, unlike kind 12.
    default:
        return RequestItemIds(kind);
    }
}

std::vector<int> WithItems(std::vector<int> ids, const std::set<int>& more) {
    // The set is walked in ascending order: {5, 2} with {2, 3, 7} becomes {5, 2, 3, 7}.
    for (const int id : more)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    return ids;
}

bool EntryAppliesBeforeSend(int entryIndex) {
    return EntryAppliesEdits(entryIndex);
}

} // namespace dialmap
