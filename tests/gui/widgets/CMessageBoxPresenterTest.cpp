/*
 * Shows message boxes through a CMessageBoxPresenter and checks their look and the answer that
 * comes back. A test first arms a callback, then calls the show function; the callback runs while
 * the box is up, inspects it and closes it, which lets the show call return its answer. The arming
 * call therefore has to come first. The fixture sets the process-wide code page to 1252 for the
 * test and puts the earlier one back afterwards.
 */
#include "gui/widgets/CMessageBoxPresenter.h"
#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"
#include "support/ModalDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// Runs `inspect` on the message box once it is on screen, then presses `button`.
void WhenBoxShows(std::function<void(QMessageBox&)> inspect, QMessageBox::StandardButton button) {
    dialmap::testing::WhenShown<QMessageBox>(QString(), [inspect, button](QMessageBox* box) {
        inspect(*box);
        // button() returns null for a standard button the box does not have, so a caller must name
        // one that the message shows. The click comes after `inspect` because it closes the box.
        box->button(button)->click();
    });
}

class CMessageBoxPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCodePage_ = InterfaceCodePage();
        SetInterfaceCodePage(1252);
        // The presenter is not told about this window, yet the first test expects it as the parent
        // of the box, so it is shown and activated before a message appears.
        window_.show();
        window_.activateWindow();
    }
    void TearDown() override { SetInterfaceCodePage(savedCodePage_); }

    QMainWindow window_;
    CMessageBoxPresenter presenter_;

private:
    int savedCodePage_ = 0;
};

} // namespace

TEST_F(CMessageBoxPresenterTest, QuestionShowsItsButtonsAndAnswersTheOnePressed) {
    WhenBoxShows(
        [this](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), &window_);
            EXPECT_EQ(box.windowTitle(), "Dialmap");
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            EXPECT_EQ(box.standardButtons(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // defaultButton() gives a QPushButton and button() a QAbstractButton; the cast brings
            // both to one pointer type.
            EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()),
                      box.button(QMessageBox::Yes));
            // The file name passed below is placed at the front of the text. Only this start is
            // compared.
            EXPECT_TRUE(box.text().startsWith("fdt0412.kvb has been changed."));
        },
        QMessageBox::No);
    EXPECT_EQ(ShowMessageWithText(&presenter_, 69, "fdt0412.kvb"), MessageAnswer::No);
}

TEST_F(CMessageBoxPresenterTest, ErrorBoxesCarryTheirIcons) {
    WhenBoxShows([](QMessageBox& box) { EXPECT_EQ(box.icon(), QMessageBox::Critical); },
                 QMessageBox::Ok);
    ShowCommError(&presenter_, 7);
    // An armed callback serves one box, so each of the three messages gets its own.
    WhenBoxShows([](QMessageBox& box) { EXPECT_EQ(box.icon(), QMessageBox::Information); },
                 QMessageBox::Ok);
    EXPECT_EQ(ShowMessage(&presenter_, 2), MessageAnswer::Ok);
    WhenBoxShows(
        [](QMessageBox& box) {
            EXPECT_EQ(box.icon(), QMessageBox::Warning);
            EXPECT_EQ(box.text(), "No Message!");
        },
        QMessageBox::Ok);
    // Number 74 gives the text "No Message!" with a warning icon, and the answer is still Ok.
    EXPECT_EQ(ShowMessage(&presenter_, 74), MessageAnswer::Ok);
}

TEST_F(CMessageBoxPresenterTest, EscapeAnswersTheLastButton) {
    // QDialog calls reject() for Escape. No button is pressed, so the presenter has to supply the
    // answer itself.
    dialmap::testing::WhenShown<QMessageBox>(QString(), [](QMessageBox* box) { box->reject(); });
    EXPECT_EQ(ShowMessage(&presenter_, 65), MessageAnswer::No);
}

// The text is converted from the code page, and its words are joined so that the box wraps the
// lines between phrases.
TEST_F(CMessageBoxPresenterTest, JapaneseTextsAreConvertedFromTheCodePage) {
    // Replaces the 1252 from SetUp and must come before the message is shown; TearDown undoes it.
    SetInterfaceCodePage(932);
    WhenBoxShows(
        [](QMessageBox& box) {
            EXPECT_EQ(box.text(),
                      KeepPhrasesTogether(QString::fromUtf8(
                          "入力内容が正しくありません。入力した値を確認してください。")));
        },
        QMessageBox::Ok);
    ShowMessage(&presenter_, 4);
}
