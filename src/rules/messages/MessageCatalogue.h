#pragma once

#include "strings/StringLibrary.h"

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

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Exclamation, Question, Stop };

// Which catalogue function raised the box (the code spaces overlap: 9 is not a ShowMessage
// code but is a ShowMessageWithText one).
enum class MessageKind { Message, MessageWithText, CommError };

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
// Shows `text` followed by the message of `code` (9, 12, 13, 69); any other code shows nothing
// and answers 1.
int ShowMessageWithText(int code, const std::string& text);
// The same on a given presenter (a view gets its presenter handed in); null shows nothing and
// answers as without a presenter.
int ShowMessage(MessagePresenter* presenter, int code);
int ShowMessageWithText(MessagePresenter* presenter, int code, const std::string& text);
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
