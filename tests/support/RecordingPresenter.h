#pragma once

#include "core/messages/MessageCatalogue.h"

#include <deque>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace dialmap {

// A presenter for tests: records every box and answers with scripted answers. The code under
// test is handed it as its presenter (a view's ViewServices::messages, a dialog's or the
// document's presenter).
//
//     RecordingPresenter messages;
//     messages.Script({MessageAnswer::Yes});
//     view.DeleteSelected();
//     EXPECT_EQ(messages.Codes(), std::vector<int>{65});
//
// A box without a scripted answer is answered with OK when OK is its only button; a question
// without one fails the test and gets its last button (No or Cancel), so nothing proceeds
// unasked.
class RecordingPresenter : public MessagePresenter {
public:
    RecordingPresenter() = default;
    RecordingPresenter(const RecordingPresenter&) = delete;
    RecordingPresenter& operator=(const RecordingPresenter&) = delete;

    MessageAnswer Present(const MessageRequest& request) override {
        requests_.push_back(request);
        if (!answers_.empty()) {
            const MessageAnswer answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            ADD_FAILURE() << "unscripted question " << request.code;
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            ADD_FAILURE() << "unscripted question " << request.code;
            return MessageAnswer::Cancel;
        }
        return MessageAnswer::Cancel;
    }

    // Queues answers for the next boxes, in order.
    void Script(std::initializer_list<MessageAnswer> answers) {
        answers_.insert(answers_.end(), answers);
    }
    void Answer(MessageAnswer answer) { answers_.push_back(answer); }

    const std::vector<MessageRequest>& Requests() const { return requests_; }
    const MessageRequest& Last() const { return requests_.back(); }
    bool Empty() const { return requests_.empty(); }
    std::size_t Count() const { return requests_.size(); }
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& request : requests_)
            codes.push_back(request.code);
        return codes;
    }
    std::size_t PendingAnswers() const { return answers_.size(); }
    void Clear() {
        requests_.clear();
        answers_.clear();
    }

private:
    std::vector<MessageRequest> requests_;
    std::deque<MessageAnswer> answers_;
};

} // namespace dialmap
