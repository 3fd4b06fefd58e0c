#pragma once

#include "core/strings/StringLibrary.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The coded message boxes: which text, buttons and icon a code shows, and the presenter
// interface that shows them (a QMessageBox in the program, a recording presenter in tests).
// Core operations never show a box: they return the codes, and the window that ran them shows
// them on the presenter it was handed.

namespace dialmap {

// The button a box was answered with.
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Whether ANSWER lets a question's command go ahead: Yes or OK.
constexpr bool GoesAhead(MessageAnswer answer) {
    return answer == MessageAnswer::Yes || answer == MessageAnswer::Ok;
}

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
    ProgramNotEditable = 83,               // szMES_PROG_NOT_EDITABLE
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
    MessageAnswer defaultAnswer = MessageAnswer::Ok; // the first button: OK or Yes
};

// Shows one box modally and answers the button pressed.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer Present(const MessageRequest& request) = 0;
};

// A message a core operation reports for its caller to show: a catalogue code, with the text
// that goes before it for the codes shown with a text (9, 12, 13, 69, 80, 81); or the error box
// of a communication-library result.
struct Notice {
    MessageCode code = MessageCode::DataInvalid;
    std::string text;
    std::optional<int> commResult; // set: the error box of this result instead of CODE

    Notice() = default;
    Notice(MessageCode code, std::string text = {}) : code(code), text(std::move(text)) {}
    static Notice CommError(int result) {
        Notice notice;
        notice.commResult = result;
        return notice;
    }
    bool operator==(const Notice&) const = default;
};

// Whether a command may run and what is said first. A refused command shows MESSAGE (none: it
// stops silently); an allowed one first asks MESSAGE, when there is one, and runs on Yes or OK.
struct CommandCheck {
    bool allowed = true;
    std::optional<MessageCode> message;

    static CommandCheck Run() { return {}; }
    static CommandCheck Ask(MessageCode question) { return {true, question}; }
    static CommandCheck Refuse(std::optional<MessageCode> refusal) { return {false, refusal}; }
    bool operator==(const CommandCheck&) const = default;
};

// What an operation that may stop at a question ended with. Stopped at a question, it holds the
// question and RESUME, which runs the rest of the operation with the answer; otherwise whether
// it did its work and the notices to show, in order.
struct Outcome {
    bool done = false;
    std::vector<Notice> notices;
    std::optional<Notice> question;
    std::function<Outcome(MessageAnswer)> resume;

    static Outcome Done() { return {true, {}, {}, {}}; }
    static Outcome Stopped() { return {}; }
    static Outcome Failed(Notice notice) { return {false, {std::move(notice)}, {}, {}}; }
    static Outcome Ask(Notice question, std::function<Outcome(MessageAnswer)> resume) {
        return {false, {}, std::move(question), std::move(resume)};
    }
    // The notices of NEXT follow the notices said before it.
    Outcome Then(Outcome next) &&;
    // Runs NEXT once this operation did its work, now or when it is resumed after its question.
    Outcome AndThen(std::function<Outcome()> next) &&;
};

// Shows message `code` (2 to 73) on PRESENTER; a code not in the catalogue shows "No Message!"
// in an OK box. Answers the button pressed for questions, OK for every other box. A null
// presenter shows nothing; every question then gets the answer of its last button (Cancel or
// No), so nothing proceeds unasked.
MessageAnswer ShowMessage(MessagePresenter* presenter, int code);
// Shows `text` followed by the message of `code` (9, 12, 13, 69, 80, 81, 82); any other code shows
// nothing and answers OK.
MessageAnswer ShowMessageWithText(MessagePresenter* presenter, int code, const std::string& text);

// Program code names its messages; the numeric forms above serve codes that come as numbers
// (the catalogue's own tables, tests, tools).
inline MessageAnswer ShowMessage(MessagePresenter* presenter, MessageCode code) {
    return ShowMessage(presenter, int(code));
}
// Shows message CODE as ShowMessage does, with DETAIL (interface code-page bytes: which field and
// which rule) on a line of its own after it; an empty detail shows the message alone.
MessageAnswer ShowMessageWithDetail(MessagePresenter* presenter, MessageCode code,
                                    const std::string& detail);
inline MessageAnswer ShowMessageWithText(MessagePresenter* presenter, MessageCode code,
                                         const std::string& text) {
    return ShowMessageWithText(presenter, int(code), text);
}
// A notice of a message with a text form goes through ShowMessageWithText; any other shows its
// text as the detail (ShowMessageWithDetail), or the message alone without one.
MessageAnswer ShowNotice(MessagePresenter* presenter, const Notice& notice);
// The refusal or the question of CHECK; true when the command is to run.
bool PassCheck(MessagePresenter* presenter, const CommandCheck& check);
// Runs OUTCOME to its end as a window does: its notices shown, its questions asked on PRESENTER
// and the operation resumed with each answer. Answers whether the operation did its work.
bool Settle(MessagePresenter* presenter, Outcome outcome);
// Shows a text the caller formatted from a catalogue text (numbers filled in) with the given
// buttons and icon; answers the button pressed. ID names the text, for presenters that record.
MessageAnswer ShowFormattedMessage(MessagePresenter* presenter, StrId id, const std::string& text,
                                   MessageButtons buttons, MessageIcon icon);
// Shows the error box for a communication-library result; 3 and 14 (cancelled) show nothing.
void ShowCommError(MessagePresenter* presenter, int result);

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
