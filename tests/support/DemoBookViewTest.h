#pragma once

#include "core/book/DemoBook.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace dialmap::testing {

// A list view over the demo address book of profile 3, with its document flags and a recording
// presenter for its messages.
class DemoBookViewTest : public ::testing::Test {
protected:
    DemoBookViewTest() { SeedDemoBook(data.image()); }

    // The view over the image, shown and filled; it lives as long as the test.
    template <typename View> View& Open() {
        auto view = std::make_unique<View>(flags.Services(data.Context(), &messages));
        view->show();
        view->Fill();
        View& shown = *view;
        m_view = std::move(view);
        return shown;
    }

    TestImage data{3};
    RecordedDocumentFlags flags;
    RecordingPresenter messages;

private:
    std::unique_ptr<QWidget> m_view;
};

} // namespace dialmap::testing
