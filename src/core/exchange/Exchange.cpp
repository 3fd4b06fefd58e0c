/*
 * Runs one receive or send between the document and a device through the communication library,
 * with a temporary work file in between. SendData first works through its questions as a chain of
 * Outcome continuations, while Receive goes straight to the exchange. Both end in ExchangeWith,
 * which settles the password, opens the progress window, lets Transfer make the library calls and
 * passes the result to HandleExchangeResult. The direction is read from state.dataState, not from
 * the kind, so it must be set before an exchange starts. Messages gather in notices_ and leave
 * through Said.
 */
#include "core/exchange/Exchange.h"

#include "core/book/BookCheck.h"
#include "core/document/ImageDiff.h"
#include "core/document/UnsavedDataQuestion.h"
#include "core/exchange/ExchangeKinds.h"
#include "core/exchange/RecentDevices.h"
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CheckedFile.h"
#include "core/platform/CodePage.h"
#include "core/platform/ProfileFile.h"
#include "core/platform/TempFile.h"
#include "core/strings/StringLibrary.h"

#include <QFile>
#include <cstring>
#include <ctime>
#include <memory>

namespace dialmap {

bool CompareBeforeSend(const ProfileFile& settings, bool sendAll) {
    return sendAll ? settings.ReadInt(QStringLiteral("Send"),
                                      QStringLiteral("CompareBeforeSendAll"), 1) != 0
                   : settings.ReadInt(QStringLiteral("Send"), QStringLiteral("CompareBeforeSend"),
                                      0) != 0;
}

void SetCompareBeforeSend(ProfileFile& settings, bool sendAll, bool on) {
    settings.WriteInt(QStringLiteral("Send"),
                      sendAll ? QStringLiteral("CompareBeforeSendAll")
                              : QStringLiteral("CompareBeforeSend"),
                      on ? 1 : 0);
}

// Steps through the text by whole characters and keeps the last byte zero. With a size of 4, two
// single-byte characters followed by a double-byte one stop at length 2, because 2 + 2 + 1 exceeds
// 4; one single-byte character followed by a double-byte one fits, with length 3.
void SetConnectionField(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    size_t length = 0;
    while (length < text.size() && length + 1 < size) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(text[length]));
        // A lead byte that ends the text has no second byte to fetch and counts as a single one.
        const size_t step = lead && length + 1 < text.size() ? 2 : 1;
        if (length + step + 1 > size)
            break;
        length += step;
    }
    std::memcpy(field, text.data(), length);
}

// strnlen stops at SIZE, so a field filled to its last byte without a terminating zero is still
// read within its bounds.
std::string ConnectionField(const char* field, size_t size) {
    return std::string(field, strnlen(field, size));
}

namespace {

// Wipes a password copy when it goes out of scope, whichever way the exchange ends.
struct PasswordGuard {
    // A reference to the guarded string, not a copy: the guard has to be declared after the
    // string, so that it is destroyed first and wipes text that still exists. It also wipes
    // whatever a library call wrote into the string meanwhile.
    std::string& text;
    ~PasswordGuard() { WipeText(text); }
};

} // namespace

// The table behind FindCommError decides which results are spoken of; a result without an entry
// adds no notice. Success is passed here too, for a transfer that worked but whose file cannot be
// read.
void DeviceExchange::SayCommError(ComResult outcome) {
    // A cancelled exchange says nothing.
    if (FindCommError(int(outcome)))
        notices_.push_back(Notice::CommError(int(outcome)));
}

// Copies the notices instead of moving them, so Notices() still answers them after the outcome was
// handed out.
Outcome DeviceExchange::Said(bool done) {
    Outcome outcome = done ? Outcome::Done() : Outcome::Stopped();
    outcome.notices = notices_;
    return outcome;
}

// Answers done even when the exchange failed or was cancelled; the caller learns that from the
// notices and the state. The work file lives as long as this call, which is enough because a
// receive asks nothing through Outcome.
Outcome DeviceExchange::Receive(const std::string& name, const std::string& ip,
                                const std::string& password) {
    notices_.clear();
    TempFile work(QStringLiteral("~fe"));
    if (!work.IsValid())
        return Outcome::Stopped();
    lastWorkFile_ = work.Path();
    c_.host.SetOfflineMode(false);
    // Stored before the library is called, so the address is remembered even when the device does
    // not answer.
    SaveRecentDevice(c_.settings, ToUnicode(name), ToUnicode(ip));
    c_.state.dataState = kDataStateReceive;
    c_.state.connectionChanged = 0;
    // Without this reset, a password refused earlier would make ExchangeWith ask again instead of
    // using the one passed in.
    c_.state.askPassword = 0;
    // Not compared with anything during a receive: Transfer replaces it with the class the device
    // reports.
    c_.image.profile.deviceClass = 1;
    // Exchange answers 1 only when the result was handled as a success and the progress window
    // closed normally.
    if (Exchange(name, ip, password, work.Path(), kExchangeReceive) == 1)
        c_.host.ShowOwnInformation();
    return Said(true);
}

// Checks run in a fixed order: work file, anything to send, edits of the view, problems of the
// book. The edits have to be in the image before CheckBook reads it, or the check would judge
// older data.
Outcome DeviceExchange::SendData(int entryOnScreen, bool sendAll) {
    notices_.clear();
    // The work file exists from the start, as the questions are asked with it in place.
    auto work = std::make_shared<TempFile>(QStringLiteral("~fe"));
    if (!work->IsValid())
        return Outcome::Stopped();
    lastWorkFile_ = work->Path();
    if (!sendAll && EntryHasNothingToSend(entryOnScreen))
        return Outcome::Stopped();
    if (c_.document.ViewEdited() == 1 && EntryAppliesBeforeSend(entryOnScreen) &&
        c_.host.ApplyViewEdits(entryOnScreen) == -1)
        return Outcome::Stopped();
    // Everything goes to the device at once: what it would refuse or misdial is said first.
    const size_t problems =
        sendAll ? CheckBook(c_.image.image, c_.host.InterfaceLanguage() == kLanguageJapanese).size()
                : 0;
    // A send of a single entry is not checked and counts as 0 problems, so it goes on without this
    // question.
    if (problems == 0)
        return SendAfterWarning(std::move(work), entryOnScreen, sendAll);
    // The continuation holds its own share of the work file, which keeps the file in place after
    // this method has returned and until the user answers.
    return Outcome::Ask({MessageCode::ConfirmSendWithProblems, std::to_string(problems)},
                        [this, work, entryOnScreen, sendAll](MessageAnswer answer) {
                            if (answer != MessageAnswer::Yes)
                                return Outcome::Stopped();
                            return SendAfterWarning(work, entryOnScreen, sendAll);
                        });
}

namespace {

// The device a send goes to, once the search chose it.
struct SendTarget {
    std::string name, ip, password;
    // The continuation holds this struct through a shared pointer, so copying the continuation
    // does not duplicate the password; it is wiped when the last holder goes.
    ~SendTarget() { WipeText(password); }
};

// Which device the warning before a send is about: its host name and IP address.
std::string DeviceDetail(const std::string& name, const std::string& ip) {
    std::string detail = Str(StrId::stHostName) + ": " + name;
    if (!ip.empty())
        detail += "\n" + Str(StrId::stIPAddr) + ": " + ip;
    return detail;
}

} // namespace

// Chooses between three ways: without a stored address the search picks the device, with an
// unchanged connection the send starts at once, and with connectionChanged at 1 the user first
// confirms the device. Receive sets that flag to 0, so sending back to the device just received
// from asks nothing here.
Outcome DeviceExchange::SendAfterWarning(std::shared_ptr<TempFile> work, int entryOnScreen,
                                         bool sendAll) {
    const DeviceImage& image = c_.image.image;
    if (image.deviceAddress[0] == 0)
        return SendToChosenDevice(std::move(work), entryOnScreen, sendAll);
    if (c_.state.connectionChanged != 1)
        return StartSend(*work, entryOnScreen, sendAll);
    const std::string name =
        ConnectionField(image.deviceAddress.data(), image.deviceAddress.size());
    const std::string ip = ConnectionField(image.ipAddress.data(), image.ipAddress.size());
    return Outcome::Ask({MessageCode::SendWarning, DeviceDetail(name, ip)},
                        [this, work, entryOnScreen, sendAll](MessageAnswer answer) {
                            if (answer != MessageAnswer::Ok)
                                return Outcome::Stopped();
                            return StartSend(*work, entryOnScreen, sendAll);
                        });
}

// No device yet (the data came from a file): the question about unsaved data comes before
// anything is exchanged, then the search chooses the device, and only then is the user asked
// to check that it is the right one.
Outcome DeviceExchange::SendToChosenDevice(std::shared_ptr<TempFile> work, int entryOnScreen,
                                           bool sendAll) {
    const auto choose = [this, work, entryOnScreen, sendAll] {
        return ChooseAndConfirm(work, entryOnScreen, sendAll);
    };
    if (!c_.document.IsModified())
        return choose();
    return Outcome::Ask(UnsavedDataQuestion(c_.host.UnsavedDataPath()),
                        [this, choose](MessageAnswer answer) {
                            // No goes on without saving, Yes goes on only after a completed save,
                            // and any other answer ends the send.
                            if (answer == MessageAnswer::No)
                                return choose();
                            if (answer != MessageAnswer::Yes)
                                return Outcome::Stopped();
                            // A save that was cancelled or failed stops the send as well.
                            return c_.document.Save().AndThen(choose);
                        });
}

Outcome DeviceExchange::ChooseAndConfirm(std::shared_ptr<TempFile> work, int entryOnScreen,
                                         bool sendAll) {
    auto target = std::make_shared<SendTarget>();
    c_.state.connected = 0;
    c_.state.dataState = kDataStateSend;
    if (!c_.host.ChooseSendTarget(target->name, target->ip, target->password))
        return Outcome::Stopped();
    return Outcome::Ask({MessageCode::SendWarning, DeviceDetail(target->name, target->ip)},
                        [this, work, entryOnScreen, sendAll, target](MessageAnswer answer) {
                            if (answer != MessageAnswer::Ok)
                                return Outcome::Stopped();
                            // The last argument keeps ExchangeWith from asking for the password
                            // again. The exchange also writes the chosen address into the image,
                            // so the next send finds a device there and skips the search.
                            ExchangeWith(target->name, target->ip, target->password, work->Path(),
                                         sendAll ? kExchangeSendAll : entryOnScreen, true);
                            return Said(true);
                        });
}

// Takes name, IP address and password from the image when the send starts, not from what the
// question displayed. The outcome is done whether or not the transfer worked; the notices tell.
Outcome DeviceExchange::StartSend(const TempFile& work, int entryOnScreen, bool sendAll) {
    DeviceImage& image = c_.image.image;
    const int kind = sendAll ? kExchangeSendAll : entryOnScreen;
    c_.state.dataState = kDataStateSend;
    Exchange(ConnectionField(image.deviceAddress.data(), image.deviceAddress.size()),
             ConnectionField(image.ipAddress.data(), image.ipAddress.size()),
             ConnectionField(image.adminPassword.data(), image.adminPassword.size()), work.Path(),
             kind);
    return Said(true);
}

int DeviceExchange::Exchange(std::string name, std::string ip, std::string password,
                             const QString& workFile, int kind) {
    return ExchangeWith(std::move(name), std::move(ip), std::move(password), workFile, kind, false);
}

// An early 0 before the progress window means the user cancelled or the comparison ended the send;
// HandleExchangeResult does not run then.
int DeviceExchange::ExchangeWith(std::string name, std::string ip, std::string password,
                                 const QString& workFile, int kind, bool targetChosen) {
    PasswordGuard guard{password};
    // Set to 1 again only in HandleExchangeResult, once a received file has been read.
    c_.state.connected = 0;
    if (targetChosen) {
        // The search that chose the device asked for its password as well.
    } else if (name.empty()) {
        if (!c_.host.ChooseSendTarget(name, ip, password))
            return 0;
    } else if (c_.state.askPassword == 1) {
        std::string typed;
        PasswordGuard typedGuard{typed};
        if (!c_.host.AskPassword(name, typed))
            return 0;
        // A shorter typed password could leave the tail of the old one in the string's buffer, so
        // the old text is wiped before the assignment.
        WipeText(password);
        password = typed;
    }
    DeviceImage& image = c_.image.image;
    const bool sending = c_.state.dataState == kDataStateSend;
    // Repaired items are added to the request here and to the work file in WriteWorkFile; both
    // lists must be extended alike, or the request would name other items than the file carries.
    const std::vector<int> ids =
        sending ? WithItems(RequestItemIds(kind), image.repairedItems) : RequestItemIds(kind);
    // The image takes over the connection before the transfer, so it names this device even if the
    // exchange fails. These fields may be shortened to fit, while the block below gets the full
    // texts.
    SetConnectionField(image.deviceAddress, name);
    SetConnectionField(image.ipAddress, ip);
    SetConnectionField(image.adminPassword, password);

    ConnectionRequest block{name, password, ip, 0};
    PasswordGuard blockGuard{block.password};
    const bool sendAll = kind == kExchangeSendAll;
    if (sending && CompareBeforeSend(c_.settings, sendAll) &&
        !CompareBeforeSending(block, ids, name, sendAll))
        return 0;
    // Stays the result when the progress window cannot be created, and is then reported like any
    // other failure.
    ComResult outcome = ComResult::NoProgressWindow;
    bool writeFailed = false;
    if (c_.library.CreateStateDlg(int(c_.host.InterfaceLanguage()))) {
        c_.host.SetMainWindowEnabled(false);
        outcome = Transfer(block, ids, workFile, kind, writeFailed);
    }
    c_.host.SetMainWindowEnabled(true);
    const int closed = c_.library.CloseStateDlg();
    // WriteWorkFile has already added its notice, and outcome still holds the Success of
    // GetVersion. Passing that on would announce a completed send and forget the repaired items.
    if (writeFailed)
        return 0;
    if (!HandleExchangeResult(outcome, name, workFile))
        return 0;
    return closed;
}

// Runs a small receive of its own, with its own progress window, scratch file and image, so the
// document's data stays untouched. The block comes by value: what GetVersion changes in it does
// not reach the real transfer, which asks the device again.
bool DeviceExchange::CompareBeforeSending(ConnectionRequest block, const std::vector<int>& ids,
                                          const std::string& name, bool sendAll) {
    PasswordGuard blockGuard{block.password};
    TempFile scratch(QStringLiteral("~fc"));
    if (!scratch.IsValid()) {
        notices_.push_back(MessageCode::FileWriteFailed);
        return false;
    }
    ComResult outcome = ComResult::NoProgressWindow;
    if (c_.library.CreateStateDlg(int(c_.host.InterfaceLanguage()))) {
        c_.host.SetMainWindowEnabled(false);
        outcome = ComResult(c_.library.GetVersion(block));
        // A device of another class is turned away before any of its data is fetched.
        if (outcome == ComResult::Success && block.deviceClass != c_.image.profile.deviceClass)
            outcome = ComResult::WrongDevice;
        if (outcome == ComResult::Success) {
            ItemRequest request{block.ip, block.password, block.deviceClass, ids};
            PasswordGuard requestGuard{request.password};
            c_.library.SetWorkFileName(scratch.Path());
            outcome = ComResult(c_.library.Get(request));
        }
    }
    c_.host.SetMainWindowEnabled(true);
    c_.library.CloseStateDlg();
    auto device = std::make_unique<SeparateImage>();
    bool read = false;
    if (outcome == ComResult::Success) {
        const FileReadResult bytes = ReadFileCapped(scratch.Path(), kMaxImageFileSize);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.bytes.constData());
        read = bytes.status == FileReadStatus::Ok &&
               ReadImage(std::span<const uint8_t>(data, size_t(bytes.bytes.size())),
                         device->Context());
    }
    // Removed before the user is asked, so the device's data does not lie on disk while the
    // confirmation is open.
    scratch.Remove();
    if (!read) {
        // The usual messages of a failed exchange; a received file that cannot be read is the
        // library's general error, as after a receive.
        SayCommError(outcome);
        if (outcome == ComResult::PasswordRefused) {
            c_.state.askPassword = 1;
            c_.image.image.clearAdminPassword();
        }
        c_.host.ExchangeEnded(name);
        return false;
    }
    // Only what the send carries and the device sent back is compared.
    std::set<int> items;
    // With ids 4, 9 and 12, a device that sent 4 and 9 and an image holding 9 and 12, only 9 is
    // compared.
    for (const int id : ids)
        if (device->image.items[size_t(id)].received && c_.image.image.items[size_t(id)].received)
            items.insert(id);
    // The device's image goes first as the old side; swapping the two would show every change
    // backwards.
    const ImageDiff diff = CompareImages(device->image, c_.image.image,
                                         c_.host.InterfaceLanguage() == Language::Japanese, &items);
    return c_.host.ConfirmSend(diff, sendAll);
}

// GetVersion comes first, since it reports the device class and may update IP address and
// password. If the work file cannot be written, writeFailed is set and the returned result is
// still Success, so callers must look at the flag first.
ComResult DeviceExchange::Transfer(ConnectionRequest& block, const std::vector<int>& ids,
                                   const QString& workFile, int kind, bool& writeFailed) {
    ComResult outcome = ComResult(c_.library.GetVersion(block));
    if (outcome != ComResult::Success)
        return outcome;
    int32_t& deviceClass = c_.image.profile.deviceClass;
    // With class 3 in the profile and a device reporting 2, a send ends as WrongDevice and the
    // profile keeps 3, while a receive goes on and the profile becomes 2. A reported 0 is refused
    // in both directions.
    if (block.deviceClass == 0 ||
        (c_.state.dataState == kDataStateSend && block.deviceClass != deviceClass))
        return ComResult::WrongDevice;
    deviceClass = block.deviceClass;
    ItemRequest request{block.ip, block.password, uint16_t(deviceClass), ids};
    PasswordGuard requestGuard{request.password};
    if (c_.state.dataState == kDataStateReceive) {
        c_.library.SetWorkFileName(workFile);
        outcome = ComResult(c_.library.Get(request));
    } else if (c_.state.dataState == kDataStateSend) {
        // Written only after the device has answered and its class fits, so a refused password or
        // a wrong device leaves no document data in the work file.
        if (!WriteWorkFile(workFile, kind)) {
            writeFailed = true;
            return outcome;
        }
        c_.library.SetWorkFileName(workFile);
        outcome = ComResult(c_.library.Regist(request));
    }
    return outcome;
}

bool DeviceExchange::WriteWorkFile(const QString& path, int kind) {
    DeviceImage& image = c_.image.image;
    // Marks of an earlier send are cleared first; otherwise its items would go along with this
    // one.
    for (ItemSlot& slot : image.items)
        slot.toSend = 0;
    for (int id : WithItems(WorkFileItems(kind), image.repairedItems))
        if (image.items[size_t(id)].received)
            image.items[size_t(id)].toSend = 1;
    // The device takes the administrator password from the request block and ignores the one a
    // header may carry: the work file leaves the program without it.
    const QByteArray bytes = ImageBytes(image, false, std::time(nullptr));
    const FileWriteResult written = WriteFileChecked(path, bytes, {kPrivateFileMode, false});
    // A work file that did not reach the disk whole is never handed to the library. A full disk
    // is said as such; any other failure is the work file that could not be made.
    if (!written)
        notices_.push_back(written.diskFull() ? MessageCode::DiskFull
                                              : MessageCode::FileOpenFailed);
    return written.ok;
}

// Reads straight into the document's image. After a false answer the image cannot be relied on,
// which is why HandleExchangeResult then resets the document.
bool DeviceExchange::ReadWorkFile(const QString& path) {
    const FileReadResult read = ReadFileCapped(path, kMaxImageFileSize);
    // A file larger than any image was received whole but is no image: the caller's general
    // error says so. Only a file that cannot be read at all is named.
    if (read.status == FileReadStatus::TooLarge)
        return false;
    if (read.status != FileReadStatus::Ok) {
        notices_.push_back({MessageCode::FileNotFound, FromUnicode(path)});
        return false;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(read.bytes.constData());
    return ReadImage(std::span<const uint8_t>(data, size_t(read.bytes.size())), c_.image);
}

// Used for every receive that reached the library and did not end in a readable file, a cancelled
// one included: the former data is not kept.
void DeviceExchange::ResetAfterReceive() {
    c_.document.ResetData();
    c_.document.SetUntitled();
    c_.document.DataReplaced();
}

// Turns the library's result into state, document and notices. True means the transfer worked and,
// for a receive, that its file could be read.
bool DeviceExchange::HandleExchangeResult(ComResult outcome, const std::string& name,
                                          const QString& path) {
    bool answer = true;
    const bool receiving = c_.state.dataState == kDataStateReceive;
    if (outcome == ComResult::Success && receiving) {
        if (ReadWorkFile(path)) {
            // Received data exists in no file of the user yet, so it counts as modified here and
            // as untitled below.
            c_.document.SetModified();
            c_.document.SetDataLoaded();
            c_.state.connected = 1;
            c_.document.DataReplaced();
            c_.state.connectionChanged = 0;
            c_.state.askPassword = 0;
            c_.document.SetUntitled();
        } else {
            // A received file that cannot be read: the library's general error.
            SayCommError(ComResult::Success);
            ResetAfterReceive();
            answer = false;
        }
    } else if (outcome == ComResult::Success) {
        if (c_.state.dataState == kDataStateSend) {
            // Repaired items travel with every send until one succeeds: if item 7 was repaired and
            // the send fails, 7 is still in the set for the next try.
            c_.image.image.repairedItems.clear();
            notices_.push_back(MessageCode::DataWriteCompleted);
        }
    } else {
        SayCommError(outcome);
        if (receiving)
            ResetAfterReceive();
        // Dropping the stored password and setting the flag belong together: the next send to the
        // stored address then asks for a new one instead of repeating the refused one.
        if (outcome == ComResult::PasswordRefused) {
            c_.state.askPassword = 1;
            c_.image.image.clearAdminPassword();
        }
        answer = false;
    }
    // Reached after success and failure alike, once state and document are settled.
    c_.host.ExchangeEnded(name);
    return answer;
}

} // namespace dialmap
