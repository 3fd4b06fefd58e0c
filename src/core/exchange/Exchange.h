#pragma once

#include "core/exchange/ComLibrary.h"
#include "core/exchange/LinkDocument.h"
#include "core/exchange/LinkState.h"
#include "core/format/ImageFile.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace dialmap {

class ProfileFile;
class TempFile;
struct ImageDiff;

// Whether a send first compares with the device's data: section "Send", key
// "CompareBeforeSend" for "Send data" (off unless set) and "CompareBeforeSendAll" for
// "Send all data" (on unless set).
bool CompareBeforeSend(const ProfileFile& settings, bool sendAll);
void SetCompareBeforeSend(ProfileFile& settings, bool sendAll, bool on);

// What an exchange asks of the windows around it. Texts are interface code-page bytes.
class ExchangeHost {
public:
    virtual ~ExchangeHost() = default;
    // The search dialog in send mode; fills the address, IP address and password. False: cancel.
    virtual bool ChooseSendTarget(std::string& name, std::string& ip, std::string& password) = 0;
    // The password dialog with NAME read-only and an empty password. False: cancel.
    virtual bool AskPassword(const std::string& name, std::string& password) = 0;
    // The main window is disabled while a transfer runs.
    virtual void SetMainWindowEnabled(bool enabled) = 0;
    // The start page's offlineMode.
    virtual void SetOfflineMode(bool offline) = 0;
    // After every exchange: refill the start page's address list, show NAME, offlineMode 0.
    virtual void ExchangeEnded(const std::string& name) = 0;
    // After a receive: select own information and expand the folders.
    virtual void ShowOwnInformation() = 0;
    // Writes the edits of the view of ENTRY back into the image: 0, or -1 when refused.
    virtual int ApplyViewEdits(int entryIndex) = 0;
    virtual Language InterfaceLanguage() const = 0;
    // Shows what a send will change on the device (DIFF from its data to ours); true: send.
    virtual bool ConfirmSend(const ImageDiff& /*diff*/, bool /*sendAll*/) { return true; }
    // The file the question about unsaved data names (the start page's saved file).
    virtual QString UnsavedDataPath() const { return {}; }
};

struct ExchangeContext {
    ComLibrary& library;
    ExchangeHost& host;
    LinkDocument& document;
    LinkState& state;
    ImageContext image;
    ProfileFile& settings;
};

// Receive and send through the communication library: the work file, the request of the kind,
// the library calls, and what every outcome means for messages, state and the start page. The
// exchange shows no message itself: Receive and SendData answer what is to be said (and the
// questions before a send); the steps below collect their messages in Notices().
class DeviceExchange {
public:
    explicit DeviceExchange(const ExchangeContext& context) : c_(context) {}

    // Receives everything from NAME (IP may be empty). Not done only when no work file could be
    // made; the outcome itself is in the notices and left in the state.
    Outcome Receive(const std::string& name, const std::string& ip, const std::string& password);
    // "Send data" with ENTRYONSCREEN on view, or "Send all data" when SENDALL. Asks first about
    // the problems of the book (80, send all); without a device, about unsaved data (69), then
    // the search chooses the device; and for a new or chosen device, whether it is the right one
    // (3, naming it). The caller resumes it with the answers while this exchange exists.
    Outcome SendData(int entryOnScreen, bool sendAll);

    // One exchange of KIND with WORKFILE: 0 when cancelled or failed, otherwise what closing the
    // progress window answered.
    int Exchange(std::string name, std::string ip, std::string password, const QString& workFile,
                 int kind);
    bool WriteWorkFile(const QString& path, int kind);
    bool ReadWorkFile(const QString& path);
    bool HandleExchangeResult(ComResult outcome, const std::string& name, const QString& path);

    // The work file of the last Receive or send (deleted by then); for tests.
    const QString& LastWorkFile() const { return lastWorkFile_; }
    // What the steps said since the last Receive or send began, in order.
    const std::vector<Notice>& Notices() const { return notices_; }

private:
    Outcome SendAfterWarning(std::shared_ptr<TempFile> work, int entryOnScreen, bool sendAll);
    Outcome StartSend(const TempFile& work, int entryOnScreen, bool sendAll);
    Outcome SendToChosenDevice(std::shared_ptr<TempFile> work, int entryOnScreen, bool sendAll);
    Outcome ChooseAndConfirm(std::shared_ptr<TempFile> work, int entryOnScreen, bool sendAll);
    // Exchange; TARGETCHOSEN: the search just chose the device and took its password, nothing
    // is asked again.
    int ExchangeWith(std::string name, std::string ip, std::string password,
                     const QString& workFile, int kind, bool targetChosen);
    // The error box of OUTCOME, when it has one.
    void SayCommError(ComResult outcome);
    // The collected notices, as an outcome.
    Outcome Said(bool done);
    // Receives the device's data of the items IDS into a scratch image and lets the host confirm
    // what the send changes. False: nothing is to be sent (failed, after the usual exchange
    // message, or cancelled).
    bool CompareBeforeSending(ConnectionRequest block, const std::vector<int>& ids,
                              const std::string& name, bool sendAll);
    ComResult Transfer(ConnectionRequest& block, const std::vector<int>& ids,
                       const QString& workFile, int kind, bool& writeFailed);
    void ResetAfterReceive();

    ExchangeContext c_;
    QString lastWorkFile_;
    std::vector<Notice> notices_;
};

// Copies TEXT into a zero-filled fixed field, at most SIZE - 1 bytes (never half a double-byte
// character).
template <size_t N> void SetConnectionField(std::array<char, N>& field, const std::string& text);
void SetConnectionField(char* field, size_t size, const std::string& text);
template <size_t N> void SetConnectionField(std::array<char, N>& field, const std::string& text) {
    SetConnectionField(field.data(), N, text);
}
std::string ConnectionField(const char* field, size_t size);

} // namespace dialmap
