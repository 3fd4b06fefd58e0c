/*
 * Supplies the link's time limits, which the environment can override, and the English text for
 * each result code. The variables are read anew on every call, so a change applies to the next
 * caller, not to a LinkClient that already holds its timeout.
 */
#include "protocol/Protocol.h"

namespace dialmap::link {

namespace {
// Takes the variable only if it is a whole number above zero. Unset, "abc", "0" and "-5" all give
// the fallback, so a wait can be shortened but not switched off.
int EnvironmentMs(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}
} // namespace

int LinkTimeoutMs() {
    return EnvironmentMs("DIALMAP_LINK_TIMEOUT_MS", 15000);
}
int SearchWindowMs() {
    return EnvironmentMs("DIALMAP_SEARCH_WINDOW_MS", 1500);
}

QString ResultText(int result) {
    switch (result) {
    case kSuccess:
        return QStringLiteral("success");
    case kNoProgressWindow:
        return QStringLiteral("the progress window could not be created");
    case kCancelled:
        return QStringLiteral("cancelled");
    case kNameNotResolved:
        return QStringLiteral("the device name cannot be resolved");
    case kNoConnection:
        return QStringLiteral("no connection to the device");
    case kPasswordRefused:
        return QStringLiteral("the administrator password was refused");
    case kWrongModel:
        return QStringLiteral("the device is not of the expected model");
    case kTimeout:
        return QStringLiteral("the device did not answer in time");
    case kBusy:
        return QStringLiteral("the device is busy; try again later");
    case kConnectionBroken:
        return QStringLiteral("the connection broke during the transfer");
    case kDataRefused:
        return QStringLiteral("the device refused the data");
    case kWorkFileError:
        return QStringLiteral("the work file cannot be read or written");
    case kCancelledBeforeSend:
        return QStringLiteral("cancelled before anything was sent");
    case kProtocolError:
        return QStringLiteral("protocol error");
    // Also reached by numbers without a name in Result: 13 gives "communication error 13".
    default:
        return QStringLiteral("communication error %1").arg(result);
    }
}

} // namespace dialmap::link
