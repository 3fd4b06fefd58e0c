#include "core/messages/MessageCatalogue.h"

#include <algorithm>
#include <array>

namespace dialmap {

namespace {

// The framework's icon for a box requested without one.
constexpr MessageIcon DefaultIcon(MessageButtons buttons) {
    // Only boxes with a Yes button get the question mark: ConfirmDelete (Yes/No) shows one, while
    // SendWarning (OK/Cancel) shows an exclamation mark.
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? MessageIcon::Question
               : MessageIcon::Exclamation;
}

struct Entry {
    MessageCode code;
    MessageSpec spec;
};

// A using-declaration for MessageButtons::Ok would clash with this function's name, so that
// enumerator is written out in full, unlike the other three.
constexpr MessageSpec Ok(StrId text) {
    return {text, MessageButtons::Ok, DefaultIcon(MessageButtons::Ok), false};
}
constexpr MessageSpec OkInfo(StrId text) {
    return {text, MessageButtons::Ok, MessageIcon::Information, false};
}
// The closing true is answersButton; without it Answer would turn a No or Cancel into OK and the
// command would go ahead.
constexpr MessageSpec Ask(StrId text, MessageButtons buttons) {
    return {text, buttons, DefaultIcon(buttons), true};
}

using enum StrId;
using MessageButtons::OkCancel;
using MessageButtons::YesNo;
using MessageButtons::YesNoCancel;

constexpr Entry kMessages[] = {
    {MessageCode::DataWriteCompleted, OkInfo(szMES_DT_WRT_COMPLETION)},
    {MessageCode::SendWarning, Ask(szMES_TX_WARNING, OkCancel)},
    {MessageCode::DataInvalid, Ok(szMES_DATA_INVALID)},
    {MessageCode::DiskFull, Ok(szMES_FLER_DISKFULL)},
    {MessageCode::FileWriteFailed, Ok(szMES_FLER_WRITE)},
    {MessageCode::FileOpenFailed, Ok(szMES_FLER_OPEN)},
    {MessageCode::FileWrongType, Ok(szMES_FLER_TYPE)},
    {MessageCode::DialNotSelected, Ok(szMES_DIAL_NOT_SELECT)},
    {MessageCode::SelectOnlyOne, Ok(szMES_SEL_ER_ONLY_1)},
    {MessageCode::NotRegisteredData, Ok(szMES_NOT_REG_DATA)},
    {MessageCode::NotEditableData, Ok(szMES_NOT_EDIT_DATA)},
    {MessageCode::NotRegisteredEncryption, Ok(szMES_NOT_REG_ENC)},
    {MessageCode::EncryptionKeyNotRegistered, Ok(szMES_NOT_REGED_ENCKEY)},
    {MessageCode::NotRegistered, Ok(szMES_NOT_REGED)},
    {MessageCode::NoMoreChains, Ok(szMES_NO_MORE_CHN)},
    {MessageCode::NoMoreRegistrations, Ok(szMES_NO_MORE_REG)},
    {MessageCode::MaxRegistered, Ok(szMES_MAX_REG)},
    {MessageCode::ExceedsMax, Ok(szMES_EXCEEDS_MAX)},
    {MessageCode::AlreadyRegistered, Ok(szMES_ALREADY_REG)},
    {MessageCode::CannotDeleteData, Ok(szMES_NOT_DEL_DATA)},
    {MessageCode::CannotDeleteChain, Ok(szMES_NOT_DEL_CHN)},
    {MessageCode::ChainNotSelected, Ok(szMES_NOT_SEL_CHN)},
    {MessageCode::ChainNotRegistered, Ok(szMES_NOT_REG_CHN)},
    {MessageCode::InputDestinationChain, OkInfo(szMES_INPUT_DEST_CHN)},
    {MessageCode::BufferOver, Ok(szMES_BUFF_OVER)},
    {MessageCode::EncryptionKeyNumberNotRegistered, Ok(szMES_NOT_REGED_ENCKEY_NO)},
    {MessageCode::RegisterBufferItem, Ok(szMES_REGIST_BUFF_ITEM)},
    {MessageCode::ImportSelectNumber, Ok(szMES_IMP_SETNUMSEL)},
    {MessageCode::ImportMemberDataSpace, Ask(szMES_IMP_SETMENDATASP, OkCancel)},
    {MessageCode::ImportMemberData, Ok(szMES_IMP_SETMENDATA)},
    {MessageCode::ImportFullMemberData, Ok(szMES_IMP_SETFULLMENDATA)},
    {MessageCode::ImportMembersFull, Ok(szMES_IMP_SETMENFULL)},
    {MessageCode::ImportNotFileList, Ok(szMES_IMP_NOT_FLLIST)},
    {MessageCode::ImportNotAddressList, Ok(szMES_IMP_NOT_ADDLIST)},
    {MessageCode::ImportNotFileAddressList, Ok(szMES_IMP_NOT_FLLADDLIST)},
    {MessageCode::ImportNoData, Ok(szMES_IMP_NOT_DATA)},
    {MessageCode::ImportNotPluralData, Ok(szMES_IMP_NOT_PLURALDATA)},
    {MessageCode::ImportFileVersionMismatch, Ok(szMES_IMP_MISS_FILE_VER)},
    {MessageCode::ConfirmDelete, Ask(szMES_Q_DELDATA, YesNo)},
    {MessageCode::ConfirmChange, Ask(szMES_Q_CHNGDATA, YesNo)},
    {MessageCode::ConfirmOneTouchOverImport, Ask(szMES_Q_ONET_OVER_IMP, OkCancel)},
    {MessageCode::ProgramNotEditable, Ok(szMES_PROG_NOT_EDITABLE)},
};

constexpr Entry kMessagesWithText[] = {
    {MessageCode::FileInvalid, Ok(szMES_FLER_INVALID)},
    {MessageCode::FileNotFound, Ok(szMES_FLER_NOTEXIST)},
    {MessageCode::FileInvalidSelection, Ok(szMES_FLER_INVALID_SEL)},
    {MessageCode::ConfirmSaveFile, Ask(szMES_Q_SAVE_FILE, YesNoCancel)},
    {MessageCode::ConfirmSendWithProblems, Ask(szMES_Q_SEND_CHECK, YesNo)},
    {MessageCode::ConfirmDeleteWithRepair, Ask(szMES_Q_DELDATA_REPAIR, YesNo)},
    {MessageCode::MoveNotNameable, Ok(szMES_MOVE_NOT_NAMEABLE)},
};

// Returns a copy of the first match in table order, so a second row with the same code would never
// be found.
template <std::size_t N> std::optional<MessageSpec> Find(const Entry (&entries)[N], int code) {
    const auto* it = std::find_if(std::begin(entries), std::end(entries),
                                  [code](const Entry& e) { return int(e.code) == code; });
    if (it == std::end(entries))
        return std::nullopt;
    return it->spec;
}

// The button offered as default. For OK/Cancel this is OK, whereas UnaskedAnswer gives Cancel for
// the same box; swapping the two would let a question nobody saw count as confirmed.
MessageAnswer FirstButtonAnswer(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? MessageAnswer::Yes
               : MessageAnswer::Ok;
}

// The answer without a presenter: the last button, never a go-ahead.
MessageAnswer UnaskedAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

MessageAnswer Present(MessagePresenter* presenter, MessageKind kind, int code, std::string text,
                      MessageButtons buttons, MessageIcon icon) {
    MessageRequest request;
    request.kind = kind;
    request.code = code;
    request.text = std::move(text);
    request.buttons = buttons;
    request.icon = icon;
    request.defaultAnswer = FirstButtonAnswer(buttons);
    // With no presenter the request is dropped and the buttons alone decide: Yes/No gives No,
    // OK/Cancel gives Cancel.
    if (!presenter)
        return UnaskedAnswer(buttons);
    return presenter->Present(request);
}

// Whatever the presenter returns for a plain box, even Cancel, the caller gets OK.
MessageAnswer Answer(const MessageSpec& spec, MessageAnswer pressed) {
    return spec.answersButton ? pressed : MessageAnswer::Ok;
}

} // namespace

std::optional<MessageSpec> FindMessage(int code) {
    return Find(kMessages, code);
}

std::optional<MessageSpec> FindMessageWithText(int code) {
    return Find(kMessagesWithText, code);
}

std::optional<CommErrorSpec> FindCommError(int result) {
    switch (result) {
    case 3:
    case 14:
        return std::nullopt;
    case 4:
    case 5:
        return CommErrorSpec{ERR_STR_COMM_2, MessageIcon::Exclamation};
    case 6:
        return CommErrorSpec{ERR_STR_COMM_3, MessageIcon::Exclamation};
    case 7:
    case 11:
        return CommErrorSpec{ERR_STR_COMM_6, MessageIcon::Stop};
    case 8:
        return CommErrorSpec{ERR_STR_COMM_4, MessageIcon::Exclamation};
    case 9:
        return CommErrorSpec{ERR_STR_COMM_5, MessageIcon::Exclamation};
    case 10:
    case 16:
        return CommErrorSpec{ERR_STR_COMM_1, MessageIcon::Exclamation};
    // Numbers without a case land here, 0 and negative ones included, so a caller must not pass a
    // result that deserves no box, apart from 3 and 14.
    default:
        return CommErrorSpec{ERR_STR_COMM_0, MessageIcon::Exclamation};
    }
}

MessageAnswer ShowMessage(MessagePresenter* presenter, int code) {
    const std::optional<MessageSpec> spec = FindMessage(code);
    // The fallback box carries the unknown code, but its answer is dropped and OK returned. A
    // question held only by kMessagesWithText, such as 69, has to go through ShowMessageWithText
    // to be asked at all.
    if (!spec) {
        Present(presenter, MessageKind::Message, code, kNoMessageText, MessageButtons::Ok,
                DefaultIcon(MessageButtons::Ok));
        return MessageAnswer::Ok;
    }
    const MessageAnswer pressed =
        Present(presenter, MessageKind::Message, code, Str(spec->text), spec->buttons, spec->icon);
    return Answer(*spec, pressed);
}

MessageAnswer ShowMessageWithDetail(MessagePresenter* presenter, MessageCode code,
                                    const std::string& detail) {
    const std::optional<MessageSpec> spec = FindMessage(int(code));
    if (!spec || detail.empty())
        return ShowMessage(presenter, code);
    const MessageAnswer pressed =
        Present(presenter, MessageKind::Message, int(code), Str(spec->text) + "\n" + detail,
                spec->buttons, spec->icon);
    return Answer(*spec, pressed);
}

MessageAnswer ShowMessageWithText(MessagePresenter* presenter, int code, const std::string& text) {
    const std::optional<MessageSpec> spec = FindMessageWithText(code);
    if (!spec)
        return MessageAnswer::Ok;
    // The two texts are joined with no separator, so any space or line break between them has to
    // be part of one of them.
    const MessageAnswer pressed = Present(presenter, MessageKind::MessageWithText, code,
                                          text + Str(spec->text), spec->buttons, spec->icon);
    return Answer(*spec, pressed);
}

MessageAnswer ShowNotice(MessagePresenter* presenter, const Notice& notice) {
    if (notice.commResult) {
        ShowCommError(presenter, *notice.commResult);
        return MessageAnswer::Ok;
    }
    if (FindMessageWithText(int(notice.code)))
        return ShowMessageWithText(presenter, notice.code, notice.text);
    // Any other message takes a text as its detail, on a line after it.
    return ShowMessageWithDetail(presenter, notice.code, notice.text);
}

bool PassCheck(MessagePresenter* presenter, const CommandCheck& check) {
    if (!check.message)
        return check.allowed;
    const MessageAnswer answer = ShowMessage(presenter, *check.message);
    // A refusal's OK box answers OK, which GoesAhead accepts, so allowed has to be tested as well.
    // An Ask with ConfirmDelete runs on Yes and stops on No.
    return check.allowed && GoesAhead(answer);
}

// The result is next with this outcome's notices put in front; done, question and resume come from
// next, and this outcome's own are discarded. With notices A and B here and C in next, the result
// holds A, B, C.
Outcome Outcome::Then(Outcome next) && {
    notices.insert(notices.end(), std::make_move_iterator(next.notices.begin()),
                   std::make_move_iterator(next.notices.end()));
    next.notices = std::move(notices);
    return next;
}

Outcome Outcome::AndThen(std::function<Outcome()> next) && {
    // Tested before done, because an Outcome made by Ask has done false and would otherwise be
    // returned with next forgotten.
    if (question && resume) {
        // The new resume runs the old one and calls AndThen on its result, so next is handed on
        // through any further questions and runs once a stage reports done. If a stage ends with
        // done false and no question, next never runs.
        resume = [rest = std::move(resume), next = std::move(next)](MessageAnswer answer) {
            return rest(answer).AndThen(next);
        };
        return std::move(*this);
    }
    if (!done)
        return std::move(*this);
    return std::move(*this).Then(next());
}

bool Settle(MessagePresenter* presenter, Outcome outcome) {
    for (;;) {
        // A stage's notices are shown before its question. The outcome that resume returns
        // replaces this one, so they are not repeated on the next round.
        for (const Notice& notice : outcome.notices)
            ShowNotice(presenter, notice);
        if (!outcome.question || !outcome.resume)
            return outcome.done;
        const MessageAnswer answer = ShowNotice(presenter, *outcome.question);
        // The function being called is a member of outcome; it returns the new Outcome by value,
        // and only then is the old one replaced.
        outcome = outcome.resume(answer);
    }
}

MessageAnswer ShowFormattedMessage(MessagePresenter* presenter, StrId id, const std::string& text,
                                   MessageButtons buttons, MessageIcon icon) {
    // The presenter's answer is returned as it is, without the reduction Answer makes for plain
    // boxes.
    return Present(presenter, MessageKind::Formatted, int(id), text, buttons, icon);
}

void ShowCommError(MessagePresenter* presenter, int result) {
    const std::optional<CommErrorSpec> spec = FindCommError(result);
    if (!spec)
        return;
    Present(presenter, MessageKind::CommError, result, Str(spec->text), MessageButtons::Ok,
            spec->icon);
}

} // namespace dialmap
