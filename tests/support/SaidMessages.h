#pragma once

#include "core/messages/MessageCatalogue.h"

#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace dialmap::testing {

// What an operation said, in the order a window shows it: its notices, and each question it
// stopped at.
struct Said {
    bool done = false;
    std::vector<Notice> messages;

    // Catalogue codes; the result for the error box of a communication-library result.
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Notice& n : messages)
            codes.push_back(n.commResult ? *n.commResult : int(n.code));
        return codes;
    }
    bool Empty() const { return messages.empty(); }
    const Notice& Last() const { return messages.back(); }
};

// Runs OUTCOME to its end as a window does, the questions answered in turn from ANSWERS. A
// question without an answer fails the test and stops the operation, as No or Cancel would.
inline Said RunToEnd(Outcome outcome, std::deque<MessageAnswer> answers = {}) {
    Said said;
    for (;;) {
        said.messages.insert(said.messages.end(), outcome.notices.begin(), outcome.notices.end());
        if (!outcome.question) {
            said.done = outcome.done;
            EXPECT_TRUE(answers.empty()) << "a scripted answer was not asked for";
            return said;
        }
        said.messages.push_back(*outcome.question);
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted question " << int(outcome.question->code);
            return said;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        outcome = outcome.resume(answer);
    }
}

} // namespace dialmap::testing
