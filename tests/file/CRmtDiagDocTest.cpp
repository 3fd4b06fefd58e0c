/*
 * Drives the main frame's Open and Save commands through a CRmtDiagDoc and its Document, and
 * checks the name filters built for the file dialogs. Data goes from the document to a file in a
 * temporary folder and back. A dialog's answer has to be prepared before the command that shows
 * it. The document outlives the frame, so the test resets it at both ends and detaches the frame
 * before destroying it.
 */
#include "file/CRmtDiagDoc.h"

#include "file/Document.h"
#include "frame/CMainFrame.h"
#include "frame/CommandIds.h"
#include "frame/Navigation.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dialmap;

namespace {

// Answers the next file dialog: records the name it offers and accepts PATH.
void AnswerFileDialog(const QString& objectName, const QString& path, QString* offered) {
    dialmap::testing::WhenShown<QFileDialog>(objectName, [=](QFileDialog* dialog) {
        // Read before selectFile below replaces the proposed name; a caller that does not need the
        // name passes null.
        if (offered && !dialog->selectedFiles().isEmpty())
            *offered = QFileInfo(dialog->selectedFiles().first()).fileName();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // public in QDialog, runs the file dialog's own
    });
}

TEST(CRmtDiagDoc, FileCommandsOfTheMainFrame) {
    QTemporaryDir dir;
    RecordingPresenter messages;
    Document& document = AppDocument();
    document.ResetData();
    {
        CRmtDiagDoc doc(document);
        auto frame = std::make_unique<CMainFrame>(&doc);
        doc.SetFrame(frame.get());
        EXPECT_EQ(frame->windowTitle(), Document::UntitledTitle() + " - Dialmap");
        frame->UpdateCommandStates();
        EXPECT_TRUE(frame->Action(cmd::kFileOpen)->isEnabled());
        EXPECT_FALSE(frame->Action(cmd::kFileSave)->isEnabled());
        EXPECT_FALSE(frame->Action(cmd::kFileSaveAs)->isEnabled());

        ASSERT_TRUE(document.StartNewData(4));
        // Starts from unmodified data, so that the flag checked below can only come from
        // MarkEdited.
        document.SetModified(false);
        doc.MarkEdited(); // a view's edit
        EXPECT_EQ(document.viewEdited, 1);
        EXPECT_TRUE(document.IsModified());
        doc.ClearViewEdited(); // the view wrote its edits back
        // Clearing viewEdited leaves the modified flag alone: the edits are in the document but
        // not yet in a file.
        EXPECT_TRUE(frame->Action(cmd::kFileSave)->isEnabled());
        EXPECT_TRUE(frame->Action(cmd::kFileSaveAs)->isEnabled());

        // Save of untitled data offers today's default name.
        const QString path = dir.filePath("office.kvb");
        QString offered;
        AnswerFileDialog("saveDataFileDialog", path, &offered);
        EXPECT_TRUE(frame->ExecuteCommand(cmd::kFileSave));
        EXPECT_TRUE(offered.startsWith(Document::DefaultName(QDate::currentDate())))
            << offered.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(frame->Action(cmd::kFileSave)->isEnabled());
        EXPECT_EQ(frame->windowTitle(), "office.kvb - Dialmap");

        // Open through the dialog loads the file again.
        document.ResetData();
        AnswerFileDialog("openDataFileDialog", path, nullptr);
        EXPECT_TRUE(frame->ExecuteCommand(cmd::kFileOpen));
        EXPECT_EQ(DataLoaded(), 1);
        EXPECT_EQ(frame->windowTitle(), "office.kvb - Dialmap");
        EXPECT_TRUE(messages.Empty());
        doc.SetFrame(nullptr);
        frame.reset();
    }
    document.ResetData(); // the document no longer reports to a frame
}

TEST(CRmtDiagDoc, NameFiltersFromTheStringLibrary) {
    // The text is pairs of label and patterns separated by bars. A label that already shows its
    // pattern is kept as it is, otherwise the patterns are added with spaces for semicolons;
    // closing bars add no entry.
    EXPECT_EQ(CFileDialogChooser::NameFilters("FAX Data Files (*.kvb)|*.kvb||"),
              QStringList{"FAX Data Files (*.kvb)"});
    EXPECT_EQ(CFileDialogChooser::NameFilters("Text|*.txt;*.csv|All|*.*|"),
              (QStringList{"Text (*.txt *.csv)", "All (*.*)"}));
}

} // namespace
