#pragma once

#include "core/messages/MessageCatalogue.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace dialmap {

// A presenter for tests: records every box and answers with scripted results. It installs
// itself for its lifetime and puts the previous presenter back when destroyed.
//
//     RecordingPresenter messages;
//     messages.Script({kResultYes});
//     view.DeleteSelected();
//     EXPECT_EQ(messages.Codes(), std::vector<int>{65});
//
// Without a scripted answer a box is answered with its first button (OK or Yes).
class RecordingPresenter : public MessagePresenter {
public:
    RecordingPresenter() : previous_(InstallMessagePresenter(this)) {}
    ~RecordingPresenter() override { InstallMessagePresenter(previous_); }
    RecordingPresenter(const RecordingPresenter&) = delete;
    RecordingPresenter& operator=(const RecordingPresenter&) = delete;

    int Present(const MessageRequest& request) override {
        requests_.push_back(request);
        if (answers_.empty())
            return request.defaultResult;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // Queues answers for the next boxes, in order.
    void Script(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
    void Answer(int answer) { answers_.push_back(answer); }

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
    MessagePresenter* previous_;
    std::vector<MessageRequest> requests_;
    std::deque<int> answers_;
};

} // namespace dialmap
