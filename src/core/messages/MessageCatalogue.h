#pragma once

#include "core/strings/StringLibrary.h"

#include <optional>
#include <string>

// The coded message boxes. Callers pass a code; the catalogue picks the text, buttons and icon
// and hands the box to the installed presenter (a QMessageBox in the program, a recording
// presenter in tests).

namespace dialmap {

// Results, as the buttons answer them.
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// The catalogue's messages by name; the values are the catalogue's numbers. Codes 9, 12, 13, 69,
// 80, 81 and 82 are shown with a text before them (ShowMessageWithText).
enum class MessageCode : int {
    DataWriteCompleted = 2,                // szMES_DT_WRT_COMPLETION
    SendWarning = 3,                       // szMES_TX_WARNING (OK/Cancel)
    DataInvalid = 4,                       // szMES_DATA_INVALID
    DiskFull = 7,                          // szMES_FLER_DISKFULL
    FileWriteFailed = 8,                   // szMES_FLER_WRITE
    FileInvalid = 9,                       // szMES_FLER_INVALID, with the path
    FileOpenFailed = 10,                   // szMES_FLER_OPEN
    FileWrongType = 11,                    // szMES_FLER_TYPE
    FileNotFound = 12,                     // szMES_FLER_NOTEXIST, with the path
    FileInvalidSelection = 13,             // szMES_FLER_INVALID_SEL, with the path
    DialNotSelected = 14,                  // szMES_DIAL_NOT_SELECT
    SelectOnlyOne = 18,                    // szMES_SEL_ER_ONLY_1
    NotRegisteredData = 19,                // szMES_NOT_REG_DATA
    NotEditableData = 20,                  // szMES_NOT_EDIT_DATA
    NotRegisteredEncryption = 21,          // szMES_NOT_REG_ENC
    EncryptionKeyNotRegistered = 22,       // szMES_NOT_REGED_ENCKEY
    NotRegistered = 23,                    // szMES_NOT_REGED
    NoMoreChains = 24,                     // szMES_NO_MORE_CHN
    NoMoreRegistrations = 25,              // szMES_NO_MORE_REG
    MaxRegistered = 26,                    // szMES_MAX_REG
    ExceedsMax = 27,                       // szMES_EXCEEDS_MAX
    AlreadyRegistered = 29,                // szMES_ALREADY_REG
    CannotDeleteData = 30,                 // szMES_NOT_DEL_DATA
    CannotDeleteChain = 31,                // szMES_NOT_DEL_CHN
    ChainNotSelected = 32,                 // szMES_NOT_SEL_CHN
    ChainNotRegistered = 33,               // szMES_NOT_REG_CHN
    InputDestinationChain = 34,            // szMES_INPUT_DEST_CHN
    BufferOver = 35,                       // szMES_BUFF_OVER
    EncryptionKeyNumberNotRegistered = 38, // szMES_NOT_REGED_ENCKEY_NO
    RegisterBufferItem = 39,               // szMES_REGIST_BUFF_ITEM
    ImportSelectNumber = 40,               // szMES_IMP_SETNUMSEL
    ImportMemberDataSpace = 41,            // szMES_IMP_SETMENDATASP (OK/Cancel)
    ImportMemberData = 42,                 // szMES_IMP_SETMENDATA
    ImportFullMemberData = 43,             // szMES_IMP_SETFULLMENDATA
    ImportMembersFull = 44,                // szMES_IMP_SETMENFULL
    ImportNotFileList = 45,                // szMES_IMP_NOT_FLLIST
    ImportNotAddressList = 46,             // szMES_IMP_NOT_ADDLIST
    ImportNotFileAddressList = 47,         // szMES_IMP_NOT_FLLADDLIST
    ImportNoData = 48,                     // szMES_IMP_NOT_DATA
    ImportNotPluralData = 49,              // szMES_IMP_NOT_PLURALDATA
    ImportFileVersionMismatch = 50,        // szMES_IMP_MISS_FILE_VER
    ConfirmDelete = 65,                    // szMES_Q_DELDATA (Yes/No)
    ConfirmChange = 66,                    // szMES_Q_CHNGDATA (Yes/No)
    ConfirmSaveFile = 69,                  // szMES_Q_SAVE_FILE, with the name (Yes/No/Cancel)
    ConfirmOneTouchOverImport = 73,        // szMES_Q_ONET_OVER_IMP (OK/Cancel)
    ConfirmSendWithProblems = 80,          // szMES_Q_SEND_CHECK, with the count (Yes/No)
    ConfirmDeleteWithRepair = 81,          // szMES_Q_DELDATA_REPAIR, with the count (Yes/No)
    MoveNotNameable = 82,                  // szMES_MOVE_NOT_NAMEABLE, with the entry number
};

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Exclamation, Question, Stop };

// Which catalogue function raised the box (the code spaces overlap: 9 is not a ShowMessage
// code but is a ShowMessageWithText one).
enum class MessageKind { Message, MessageWithText, CommError, Formatted };

struct MessageRequest {
    MessageKind kind = MessageKind::Message;
    int code = 0;     // message code, or the library result code for CommError
    std::string text; // interface code-page bytes
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::Exclamation;
    int defaultResult = kResultOk; // the first button: OK or Yes
};

// Shows one box modally and answers the result of the button pressed (1, 2, 6 or 7).
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int Present(const MessageRequest& request) = 0;
};

// Installs the presenter used by every catalogue call and answers the one it replaces.
// Null uninstalls. Without a presenter no box is shown and every question gets the answer of
// its last button (Cancel or No), so nothing proceeds unasked.
MessagePresenter* InstallMessagePresenter(MessagePresenter* presenter);
MessagePresenter* InstalledMessagePresenter();

// Shows message `code` (2 to 73); a code not in the catalogue shows "No Message!" in an OK box.
// Answers the button pressed for questions, 1 for every other box.
int ShowMessage(int code);
// Shows `text` followed by the message of `code` (9, 12, 13, 69, 80, 81, 82); any other code shows
// nothing and answers 1.
int ShowMessageWithText(int code, const std::string& text);
// The same on a given presenter (a view gets its presenter handed in); null shows nothing and
// answers as without a presenter.
int ShowMessage(MessagePresenter* presenter, int code);
int ShowMessageWithText(MessagePresenter* presenter, int code, const std::string& text);

// Program code names its messages; the numeric forms above serve codes that come as numbers
// (the catalogue's own tables, tests, tools).
inline int ShowMessage(MessageCode code) {
    return ShowMessage(int(code));
}
inline int ShowMessage(MessagePresenter* presenter, MessageCode code) {
    return ShowMessage(presenter, int(code));
}
inline int ShowMessageWithText(MessageCode code, const std::string& text) {
    return ShowMessageWithText(int(code), text);
}
inline int ShowMessageWithText(MessagePresenter* presenter, MessageCode code,
                               const std::string& text) {
    return ShowMessageWithText(presenter, int(code), text);
}
// Shows a text the caller formatted from a catalogue text (numbers filled in) with the given
// buttons and icon; answers the button pressed. ID names the text, for presenters that record.
int ShowFormattedMessage(MessagePresenter* presenter, StrId id, const std::string& text,
                         MessageButtons buttons, MessageIcon icon);
// Shows the error box for a communication-library result; 3 and 14 (cancelled) show nothing.
void ShowCommError(int result);

// The catalogue itself, for tests and tools.
struct MessageSpec {
    StrId text;
    MessageButtons buttons;
    MessageIcon icon;
    bool answersButton; // the result is the button pressed; otherwise always 1
};
std::optional<MessageSpec> FindMessage(int code);
std::optional<MessageSpec> FindMessageWithText(int code);
struct CommErrorSpec {
    StrId text;
    MessageIcon icon;
};
std::optional<CommErrorSpec> FindCommError(int result); // nullopt: no box for this result

// The fallback text of ShowMessage.
inline constexpr const char* kNoMessageText = "No Message!";

} // namespace dialmap
