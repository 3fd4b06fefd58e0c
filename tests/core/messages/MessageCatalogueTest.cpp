/*
 * Holds the expected message catalogue as two tables and runs the message functions against it,
 * with a recording presenter standing in for real boxes. A test queues the answers first, calls a
 * show function, then compares the request the presenter kept with the table row and with the
 * returned answer. The later tests climb from single boxes to notices, command checks and chained
 * outcomes, which end in the same recorded requests. The interface code page is shared state
 * outside the tests, so the fixture pins it before each test and puts it back afterwards.
 */
#include "core/messages/MessageCatalogue.h"
#include "core/platform/CodePage.h"
#include "support/RecordingPresenter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using namespace dialmap;

namespace {

using B = MessageButtons;
using I = MessageIcon;

// One expected box. answersButton tells the two result rules apart: when true the pressed button
// is returned, when false the call returns Ok whatever closed the box.
struct Row {
    int code;
    StrId text;
    B buttons;
    I icon;
    bool answersButton;
};

// The catalogue as the screens rely on it.
const Row kShowMessage[] = {
    {2, StrId::szMES_DT_WRT_COMPLETION, B::Ok, I::Information, false},
    {3, StrId::szMES_TX_WARNING, B::OkCancel, I::Exclamation, true},
    {4, StrId::szMES_DATA_INVALID, B::Ok, I::Exclamation, false},
    {7, StrId::szMES_FLER_DISKFULL, B::Ok, I::Exclamation, false},
    {8, StrId::szMES_FLER_WRITE, B::Ok, I::Exclamation, false},
    {10, StrId::szMES_FLER_OPEN, B::Ok, I::Exclamation, false},
    {11, StrId::szMES_FLER_TYPE, B::Ok, I::Exclamation, false},
    {14, StrId::szMES_DIAL_NOT_SELECT, B::Ok, I::Exclamation, false},
    {18, StrId::szMES_SEL_ER_ONLY_1, B::Ok, I::Exclamation, false},
    {19, StrId::szMES_NOT_REG_DATA, B::Ok, I::Exclamation, false},
    {20, StrId::szMES_NOT_EDIT_DATA, B::Ok, I::Exclamation, false},
    {21, StrId::szMES_NOT_REG_ENC, B::Ok, I::Exclamation, false},
    {22, StrId::szMES_NOT_REGED_ENCKEY, B::Ok, I::Exclamation, false},
    {23, StrId::szMES_NOT_REGED, B::Ok, I::Exclamation, false},
    {24, StrId::szMES_NO_MORE_CHN, B::Ok, I::Exclamation, false},
    {25, StrId::szMES_NO_MORE_REG, B::Ok, I::Exclamation, false},
    {26, StrId::szMES_MAX_REG, B::Ok, I::Exclamation, false},
    {27, StrId::szMES_EXCEEDS_MAX, B::Ok, I::Exclamation, false},
    {29, StrId::szMES_ALREADY_REG, B::Ok, I::Exclamation, false},
    {30, StrId::szMES_NOT_DEL_DATA, B::Ok, I::Exclamation, false},
    {31, StrId::szMES_NOT_DEL_CHN, B::Ok, I::Exclamation, false},
    {32, StrId::szMES_NOT_SEL_CHN, B::Ok, I::Exclamation, false},
    {33, StrId::szMES_NOT_REG_CHN, B::Ok, I::Exclamation, false},
    {34, StrId::szMES_INPUT_DEST_CHN, B::Ok, I::Information, false},
    {35, StrId::szMES_BUFF_OVER, B::Ok, I::Exclamation, false},
    {38, StrId::szMES_NOT_REGED_ENCKEY_NO, B::Ok, I::Exclamation, false},
    {39, StrId::szMES_REGIST_BUFF_ITEM, B::Ok, I::Exclamation, false},
    {40, StrId::szMES_IMP_SETNUMSEL, B::Ok, I::Exclamation, false},
    {41, StrId::szMES_IMP_SETMENDATASP, B::OkCancel, I::Exclamation, true},
    {42, StrId::szMES_IMP_SETMENDATA, B::Ok, I::Exclamation, false},
    {43, StrId::szMES_IMP_SETFULLMENDATA, B::Ok, I::Exclamation, false},
    {44, StrId::szMES_IMP_SETMENFULL, B::Ok, I::Exclamation, false},
    {45, StrId::szMES_IMP_NOT_FLLIST, B::Ok, I::Exclamation, false},
    {46, StrId::szMES_IMP_NOT_ADDLIST, B::Ok, I::Exclamation, false},
    {47, StrId::szMES_IMP_NOT_FLLADDLIST, B::Ok, I::Exclamation, false},
    {48, StrId::szMES_IMP_NOT_DATA, B::Ok, I::Exclamation, false},
    {49, StrId::szMES_IMP_NOT_PLURALDATA, B::Ok, I::Exclamation, false},
    {50, StrId::szMES_IMP_MISS_FILE_VER, B::Ok, I::Exclamation, false},
    {65, StrId::szMES_Q_DELDATA, B::YesNo, I::Question, true},
    {66, StrId::szMES_Q_CHNGDATA, B::YesNo, I::Question, true},
    {73, StrId::szMES_Q_ONET_OVER_IMP, B::OkCancel, I::Exclamation, true},
    {83, StrId::szMES_PROG_NOT_EDITABLE, B::Ok, I::Exclamation, false},
};

// These codes do not appear in the table above, because each code belongs to one of the two show
// functions. The row's text is only the tail of the box: the caller's own text comes before it.
const Row kShowMessageWithText[] = {
    {9, StrId::szMES_FLER_INVALID, B::Ok, I::Exclamation, false},
    {12, StrId::szMES_FLER_NOTEXIST, B::Ok, I::Exclamation, false},
    {13, StrId::szMES_FLER_INVALID_SEL, B::Ok, I::Exclamation, false},
    {69, StrId::szMES_Q_SAVE_FILE, B::YesNoCancel, I::Question, true},
    {80, StrId::szMES_Q_SEND_CHECK, B::YesNo, I::Question, true},
    {81, StrId::szMES_Q_DELDATA_REPAIR, B::YesNo, I::Question, true},
    {82, StrId::szMES_MOVE_NOT_NAMEABLE, B::Ok, I::Exclamation, false},
};

using A = MessageAnswer;

// Gives the answers a box with these buttons can return, so that the loops below can press each of
// them once. YesNoCancel, for example, yields three passes.
std::vector<A> Answers(B buttons) {
    switch (buttons) {
    case B::Ok:
        return {A::Ok};
    case B::OkCancel:
        return {A::Ok, A::Cancel};
    case B::YesNo:
        return {A::Yes, A::No};
    case B::YesNoCancel:
        return {A::Yes, A::No, A::Cancel};
    }
    // Reached only by a value outside the four cases. The empty list would then make a calling
    // loop run no pass at all.
    return {};
}

// The expected default answer is the leftmost button: Yes for both question layouts that have it,
// otherwise Ok.
A FirstButton(B buttons) {
    return buttons == B::YesNo || buttons == B::YesNoCancel ? A::Yes : A::Ok;
}

// Searches the half-open range from begin to end and returns the first row with the code. Null
// means the code is not listed, and callers use that to choose the fallback expectations, so it
// must be tested before use.
const Row* FindRow(const Row* begin, const Row* end, int code) {
    for (const Row* row = begin; row != end; ++row)
        if (row->code == code)
            return row;
    return nullptr;
}

// Each test gets a new fixture object and so starts with its own presenter; only the code page has
// to be carried over and restored by hand.
class MessageCatalogue : public ::testing::Test {
protected:
    // Expected texts come from Str without a language, which follows the code page. Pinning it
    // keeps the tests from depending on what was set before them.
    void SetUp() override {
        savedCodePage_ = InterfaceCodePage();
        SetInterfaceCodePage(1252);
    }
    // Runs even after a failed ASSERT, which only leaves the test body. Without it the 932 set by
    // the language test would leak into later tests.
    void TearDown() override { SetInterfaceCodePage(savedCodePage_); }

    RecordingPresenter messages;

private:
    int savedCodePage_ = 0;
};

} // namespace

// Every code from -1 to 83 through both functions: listed codes show their text, buttons and
// icon and answer as the catalogue says; the others fall back.
TEST_F(MessageCatalogue, EveryCodeShowsItsBoxAndAnswersByItsResultRule) {
    // The range starts below the first listed code, ends at the highest one, 83, and crosses gaps
    // such as 5, 6 and 28, so the fallback is exercised as well as the rows.
    for (int code = -1; code <= 83; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // ShowMessage
        const Row* row = FindRow(std::begin(kShowMessage), std::end(kShowMessage), code);
        // An unlisted code is expected as a plain OK box with the exclamation icon and the text
        // "No Message!".
        const B buttons = row ? row->buttons : B::Ok;
        // A box whose result is always 1 is also tried with a close that answers Cancel.
        const std::vector<A> answers =
            row && row->answersButton ? Answers(row->buttons) : std::vector<A>{A::Ok, A::Cancel};
        // Code 65 is pressed with Yes and then No, and each must come back. Code 4 is closed with
        // Ok and then Cancel, and both must come back as Ok.
        for (A pressed : answers) {
            messages.Clear();
            // The answer has to be queued before the call, since ShowMessage returns only once the
            // box has been answered.
            messages.Answer(pressed);
            const A result = ShowMessage(&messages, code);
            // An ASSERT, because the checks below read the last request. A failure here ends the
            // whole test, not just this code.
            ASSERT_EQ(messages.Count(), 1u);
            const MessageRequest& shown = messages.Last();
            EXPECT_EQ(shown.kind, MessageKind::Message);
            EXPECT_EQ(shown.code, code);
            EXPECT_EQ(shown.text, row ? Str(row->text) : std::string("No Message!"));
            EXPECT_EQ(shown.buttons, buttons);
            EXPECT_EQ(shown.icon, row ? row->icon : I::Exclamation);
            EXPECT_EQ(shown.defaultAnswer, FirstButton(buttons));
            EXPECT_EQ(result, row && row->answersButton ? pressed : A::Ok);
        }
        // ShowMessageWithText
        const Row* withText =
            FindRow(std::begin(kShowMessageWithText), std::end(kShowMessageWithText), code);
        // An unlisted code gets a single pass with Ok. Code 69 gets three: Yes, No and Cancel.
        for (A pressed : Answers(withText ? withText->buttons : B::Ok)) {
            messages.Clear();
            messages.Answer(pressed);
            const A result = ShowMessageWithText(&messages, code, "C:\\data\\fdt0412.kvb");
            // Unlike ShowMessage, this function has no fallback box: an unlisted code shows
            // nothing and returns Ok. The continue is needed because there is no request to
            // inspect.
            if (!withText) {
                EXPECT_TRUE(messages.Empty());
                EXPECT_EQ(result, A::Ok);
                continue;
            }
            ASSERT_EQ(messages.Count(), 1u);
            const MessageRequest& shown = messages.Last();
            EXPECT_EQ(shown.kind, MessageKind::MessageWithText);
            // The two parts are joined with no separator, so any space or line break between them
            // must be part of the catalogue text.
            EXPECT_EQ(shown.text, "C:\\data\\fdt0412.kvb" + Str(withText->text));
            EXPECT_EQ(shown.buttons, withText->buttons);
            EXPECT_EQ(shown.icon, withText->icon);
            EXPECT_EQ(shown.defaultAnswer, FirstButton(withText->buttons));
            EXPECT_EQ(result, withText->answersButton ? pressed : A::Ok);
        }
    }
}

// Compares the lookup functions with the tables in both directions: each ShowMessage row must be
// found, and no code without a row may be.
TEST_F(MessageCatalogue, LookupTablesMatchTheBoxesShown) {
    std::set<int> listed;
    for (const Row& row : kShowMessage) {
        const auto spec = FindMessage(row.code);
        // Stops before the optional is dereferenced on the next line.
        ASSERT_TRUE(spec) << row.code;
        EXPECT_EQ(spec->text, row.text);
        listed.insert(row.code);
    }
    // Goes well past 83 on purpose: an entry added to the catalogue without a row in kShowMessage
    // fails here, even if the code is outside the range of the test above.
    for (int code = -5; code < 200; ++code)
        EXPECT_EQ(FindMessage(code).has_value(), listed.count(code) == 1) << code;
    // 9, 12, 13 and 69 belong to the function with text and must not be found here; 0 and 74 are
    // in neither table.
    for (int code : {0, 9, 12, 13, 69, 74})
        EXPECT_FALSE(FindMessage(code)) << code;
    // The reverse check: 2 and 4 belong to ShowMessage, 1 and 70 to neither.
    for (int code : {1, 2, 4, 70})
        EXPECT_FALSE(FindMessageWithText(code)) << code;
}

// An empty text in a case means that the result shows no box at all; its icon is then not looked
// at.
TEST_F(MessageCatalogue, CommErrorsMapResultCodesToTheirTexts) {
    struct Case {
        int result;
        std::optional<StrId> text;
        I icon;
    };
    // Covers each result from 0 to 17 and one value beyond either end. Results without a text of
    // their own, such as -1, 17 and 1000, share ERR_STR_COMM_0.
    const Case cases[] = {
        {-1, StrId::ERR_STR_COMM_0, I::Exclamation},
        {0, StrId::ERR_STR_COMM_0, I::Exclamation},
        {1, StrId::ERR_STR_COMM_0, I::Exclamation}, // success reported, but the data was unusable
        {2, StrId::ERR_STR_COMM_0, I::Exclamation},
        {3, std::nullopt, I::Exclamation},           // cancelled by the user
        {4, StrId::ERR_STR_COMM_2, I::Exclamation},  // name not resolved
        {5, StrId::ERR_STR_COMM_2, I::Exclamation},  // no connection
        {6, StrId::ERR_STR_COMM_3, I::Exclamation},  // password refused
        {7, StrId::ERR_STR_COMM_6, I::Stop},         // not the expected model
        {8, StrId::ERR_STR_COMM_4, I::Exclamation},  // no answer in time
        {9, StrId::ERR_STR_COMM_5, I::Exclamation},  // busy
        {10, StrId::ERR_STR_COMM_1, I::Exclamation}, // connection broke
        {11, StrId::ERR_STR_COMM_6, I::Stop},        // data refused
        {12, StrId::ERR_STR_COMM_0, I::Exclamation},
        {13, StrId::ERR_STR_COMM_0, I::Exclamation},
        {14, std::nullopt, I::Exclamation}, // cancelled before anything was sent
        {15, StrId::ERR_STR_COMM_0, I::Exclamation},
        {16, StrId::ERR_STR_COMM_1, I::Exclamation}, // protocol error
        {17, StrId::ERR_STR_COMM_0, I::Exclamation},
        {1000, StrId::ERR_STR_COMM_0, I::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result));
        messages.Clear();
        ShowCommError(&messages, c.result);
        // For a silent result the box and the lookup must agree: nothing is shown and
        // FindCommError finds nothing.
        if (!c.text) {
            EXPECT_TRUE(messages.Empty());
            EXPECT_FALSE(FindCommError(c.result));
            continue;
        }
        ASSERT_EQ(messages.Count(), 1u);
        const MessageRequest& shown = messages.Last();
        EXPECT_EQ(shown.kind, MessageKind::CommError);
        // For this kind of box the code is the communication result, not a message code. A 4 here
        // is a different thing from message 4, and only the kind tells them apart.
        EXPECT_EQ(shown.code, c.result);
        EXPECT_EQ(shown.text, Str(*c.text));
        EXPECT_EQ(shown.buttons, B::Ok);
        EXPECT_EQ(shown.icon, c.icon);
    }
}

// Expected texts name the language explicitly. Without it Str would follow the same code page as
// the code under test, and both sides could be wrong together.
TEST_F(MessageCatalogue, TextsFollowTheInterfaceLanguage) {
    SetInterfaceCodePage(932);
    ShowMessage(&messages, 4);
    // Queued only after the OK box, so that it is there for the question that follows. Code 69
    // offers Cancel and needs a scripted answer.
    messages.Answer(A::Cancel);
    ShowMessageWithText(&messages, 69, Str(StrId::ST_UNTITLED));
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages.Requests()[0].text, Str(StrId::szMES_DATA_INVALID, kLanguageJapanese));
    EXPECT_EQ(messages.Requests()[1].text, Str(StrId::ST_UNTITLED, kLanguageJapanese) +
                                               Str(StrId::szMES_Q_SAVE_FILE, kLanguageJapanese));
}

// With nobody to ask, the result is the declining button of each layout: No for YesNo, Cancel for
// OkCancel and YesNoCancel. A plain OK box has only Ok to give.
TEST(MessageCatalogueWithoutPresenter, ShowsNothingAndNeverAnswersGoAhead) {
    EXPECT_EQ(ShowMessage(nullptr, 65), A::No);
    EXPECT_EQ(ShowMessage(nullptr, 3), A::Cancel);
    EXPECT_EQ(ShowMessage(nullptr, 4), A::Ok);
    EXPECT_EQ(ShowMessageWithText(nullptr, 69, "x"), A::Cancel);
    ShowCommError(nullptr, 5);
    // A check that has to ask is refused without a presenter, while one that runs unasked still
    // passes, as it needs no box.
    EXPECT_FALSE(PassCheck(nullptr, CommandCheck::Ask(MessageCode::ConfirmDelete)));
    EXPECT_TRUE(PassCheck(nullptr, CommandCheck::Run()));
}

// Tests the test helper itself: the other tests rely on it to fail when a question appears that
// they did not expect.
TEST(RecordingPresenterTest, AnswersInOrderAndFailsAnUnscriptedQuestion) {
    RecordingPresenter messages;
    messages.Script({A::No, A::Yes});
    EXPECT_EQ(ShowMessage(&messages, 65), A::No);
    EXPECT_EQ(ShowMessage(&messages, 66), A::Yes);
    EXPECT_EQ(ShowMessage(&messages, 4), A::Ok) << "unscripted OK box";
    // The macro expects exactly one failure, the presenter's own. If the inner comparison failed
    // too, there would be two, so this also proves that the unscripted question was answered with
    // No.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ShowMessage(&messages, 65), A::No), "unscripted question");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ShowMessage(&messages, 73), A::Cancel),
                            "unscripted question");
    // Boxes without a scripted answer are recorded as well, which is why 65 and 73 close the list.
    EXPECT_EQ(messages.Codes(), (std::vector<int>{65, 66, 4, 65, 73}));
}

// A notice goes to the catalogue function its code belongs to; a communication result to the
// error box of that result.
TEST_F(MessageCatalogue, NoticesShowAsTheirKindOfBox) {
    ShowNotice(&messages, MessageCode::DataInvalid);
    ShowNotice(&messages, {MessageCode::FileNotFound, "a.kvb"});
    ShowNotice(&messages, Notice::CommError(6));
    ShowNotice(&messages, Notice::CommError(3)); // cancelled: no box
    // A message without a text form shows a notice's text as its detail.
    messages.Script({A::Cancel});
    EXPECT_EQ(ShowNotice(&messages, {MessageCode::SendWarning, "Host Name: fax"}), A::Cancel);
    // Five notices but four boxes, because result 3 is silent. The warning is therefore request 3.
    ASSERT_EQ(messages.Count(), 4u);
    // Here the notice's text follows the message on a new line, whereas for the file notice below
    // it comes first with nothing between.
    EXPECT_EQ(messages.Requests()[3].text, Str(StrId::szMES_TX_WARNING) + "\nHost Name: fax");
    EXPECT_EQ(messages.Requests()[0].kind, MessageKind::Message);
    EXPECT_EQ(messages.Requests()[0].code, 4);
    EXPECT_EQ(messages.Requests()[1].kind, MessageKind::MessageWithText);
    EXPECT_EQ(messages.Requests()[1].text, "a.kvb" + Str(StrId::szMES_FLER_NOTEXIST));
    EXPECT_EQ(messages.Requests()[2].kind, MessageKind::CommError);
    EXPECT_EQ(messages.Requests()[2].code, 6);
}

TEST_F(MessageCatalogue, ChecksShowTheirRefusalOrAskTheirQuestion) {
    // answers is the script for the box, runs the expected verdict and codes the boxes that must
    // have appeared, in order.
    const struct {
        const char* what;
        CommandCheck check;
        std::vector<A> answers;
        bool runs;
        std::vector<int> codes;
    } cases[] = {
        {"runs unasked", CommandCheck::Run(), {}, true, {}},
        {"refused silently", CommandCheck::Refuse(std::nullopt), {}, false, {}},
        {"refused with a message",
         CommandCheck::Refuse(MessageCode::DialNotSelected),
         {},
         false,
         {14}},
        {"yes", CommandCheck::Ask(MessageCode::ConfirmDelete), {A::Yes}, true, {65}},
        {"no", CommandCheck::Ask(MessageCode::ConfirmDelete), {A::No}, false, {65}},
        {"ok", CommandCheck::Ask(MessageCode::ConfirmOneTouchOverImport), {A::Ok}, true, {73}},
        {"cancel",
         CommandCheck::Ask(MessageCode::ConfirmOneTouchOverImport),
         {A::Cancel},
         false,
         {73}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        // Cases without answers leave the script empty, so a question asked by mistake would make
        // the presenter fail the test.
        for (A answer : c.answers)
            messages.Answer(answer);
        EXPECT_EQ(PassCheck(&messages, c.check), c.runs);
        EXPECT_EQ(messages.Codes(), c.codes);
    }
}

// An outcome that stops at a question is resumed with the answer; what each step says is shown
// in order, and a step run after another keeps the notices of both.
TEST_F(MessageCatalogue, SettleAsksEachQuestionAndShowsTheNoticesInOrder) {
    std::vector<A> heard;
    // Keeps each answer it is given, which shows how often and with what the outcome was resumed.
    // The lambda refers to the local list, so the outcome must be settled while this test runs.
    const auto step = [&heard](A answer) {
        heard.push_back(answer);
        return answer == A::Yes ? Outcome::Failed(MessageCode::DiskFull) : Outcome::Stopped();
    };
    Outcome asked = Outcome::Ask({MessageCode::ConfirmSaveFile, "a.kvb"}, step);
    int ranAfter = 0;
    // AndThen takes over the outcome it is called on; asked must not be used after the move.
    Outcome chained = std::move(asked).AndThen([&ranAfter] {
        ++ranAfter;
        return Outcome::Done();
    });
    messages.Script({A::Yes});
    // Settle shows question 69, resumes step with Yes, gets the failure and shows its message 7.
    // The result is false and the chained step is skipped.
    EXPECT_FALSE(Settle(&messages, std::move(chained)));
    EXPECT_EQ(heard, std::vector<A>{A::Yes});
    EXPECT_EQ(ranAfter, 0) << "the first step did not do its work";
    EXPECT_EQ(messages.Codes(), (std::vector<int>{69, 7}));

    messages.Clear();
    Outcome first = Outcome::Done();
    // A notice attached to a successful step must survive the chaining, so 2 is shown before the 7
    // of the step that follows.
    first.notices.push_back(MessageCode::DataWriteCompleted);
    Outcome both = std::move(first).AndThen([] { return Outcome::Failed(MessageCode::DiskFull); });
    EXPECT_FALSE(Settle(&messages, std::move(both)));
    EXPECT_EQ(messages.Codes(), (std::vector<int>{2, 7}));

    messages.Clear();
    Outcome yes = Outcome::Ask(MessageCode::ConfirmDelete, [](A answer) {
        return answer == A::Yes ? Outcome::Done() : Outcome::Stopped();
    });
    Outcome then = std::move(yes).AndThen([&ranAfter] {
        ++ranAfter;
        return Outcome::Done();
    });
    messages.Script({A::Yes});
    EXPECT_TRUE(Settle(&messages, std::move(then)));
    // The counter was still 0 after the first part, so 1 means that the follow-up ran once, after
    // the question was answered and its step was done.
    EXPECT_EQ(ranAfter, 1);
}
