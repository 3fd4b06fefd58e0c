#pragma once

#include "core/platform/SecretText.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dialmap {

// Results of the library calls the program tells apart; every other value is a failure that
// ShowCommError names.
enum class ComResult : int {
    Success = 1,
    NoProgressWindow = 2,
    Cancelled = 3,
    PasswordRefused = 6,
    WrongDevice = 7,
    CancelledBeforeSend = 14,
};

// The connection block of the communication library, as the program fills and reads it. Texts
// are interface code-page bytes.
struct ConnectionRequest {
    std::string address;
    std::string password;
    std::string ip;
    uint16_t deviceClass = 0; // written by the library; 0: no class reported
};

// The request block of a transfer.
struct ItemRequest {
    std::string ip;
    std::string password;
    uint16_t deviceClass = 0;
    std::vector<int> itemIds;
};

// The calls of the communication library the program makes, one to one; the program's
// implementation forwards them to the library with the main window as owner, tests script them.
// Every call blocks until its work is done. Results: 1 success, 3 and 14 cancelled, 6 password
// refused, 7 wrong device, anything else a failure.
class ComLibrary {
public:
    virtual ~ComLibrary() = default;
    // Writes "host name,IP address" lines into RESULTFILE; answers 1 on success.
    virtual int Search(int language, const QString& resultFile) = 0;
    // The search that tells each device as it answers: ONANSWER gets its "host name,IP address"
    // line on the caller's thread and answers true to end the search then; StopSearch, called
    // meanwhile, ends it with what was found. RESULTFILE gets every line, as after Search. A
    // library that cannot tell answers as they come searches as Search does and tells the lines
    // afterwards.
    virtual int SearchAsAnswered(int language, const QString& resultFile,
                                 const std::function<bool(const QByteArray& line)>& onAnswer);
    virtual void StopSearch() {}
    // Shows the progress window; false when it cannot.
    virtual bool CreateStateDlg(int language) = 0;
    // Fills deviceClass and may update ip and password; answers the result.
    virtual int GetVersion(ConnectionRequest& block) = 0;
    virtual void SetWorkFileName(const QString& path) = 0;
    // Receive into / send from the named work file; answer the result.
    virtual int Get(const ItemRequest& request) = 0;
    virtual int Regist(const ItemRequest& request) = 0;
    // Closes the progress window; 1 when it closed normally.
    virtual int CloseStateDlg() = 0;
};

} // namespace dialmap
