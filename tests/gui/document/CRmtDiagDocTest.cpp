/*
 * Runs the main window's file commands from end to end, with a real document and real file dialogs
 * on a temporary folder, while messages are recorded instead of shown. A command that opens a
 * dialog returns after the dialog has been answered, so the answer is set up before the command is
 * run. The document is created before the frame and outlives it, and the frame is detached before
 * it is destroyed. The last two tests use the file chooser without a frame.
 */
#include "gui/document/CRmtDiagDoc.h"

#include "core/document/Document.h"
#include "core/image/DeviceImage.h"
#include "core/image/ImageContext.h"
#include "core/navigation/CommandIds.h"
#include "core/navigation/Navigation.h"
#include "core/platform/ProfileFile.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/widgets/CFileDialogChooser.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace dialmap;

namespace {

// Answers the next file dialog: records the name it offers and accepts PATH.
void AnswerFileDialog(const QString& objectName, const QString& path, QString* offered) {
    // Captures by value because the callback runs after this function has returned. OFFERED is
    // copied as a pointer, so the caller's string has to exist until the dialog has been answered.
    dialmap::testing::WhenShown<QFileDialog>(objectName, [=](QFileDialog* dialog) {
        if (offered && !dialog->selectedFiles().isEmpty())
            *offered = QFileInfo(dialog->selectedFiles().first()).fileName();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // public in QDialog, runs the file dialog's own
    });
}

// The title as the window shows it: Qt puts "*" for the modified marker or drops it.
QString ShownTitle(const QWidget& window) {
    // A title "[*]office.kvb - Dialmap" becomes "*office.kvb - Dialmap" while modified and
    // "office.kvb - Dialmap" otherwise.
    return QString(window.windowTitle()).replace("[*]", window.isWindowModified() ? "*" : "");
}

TEST(CRmtDiagDoc, FileCommandsOfTheMainFrame) {
    QTemporaryDir dir;
    RecordingPresenter messages;
    SeparateImage image;
    Document document(image.Context());
    {
        CRmtDiagDoc doc(document, &messages);
        auto frame = std::make_unique<CMainFrame>(&doc);
        doc.SetFrame(frame.get());
        EXPECT_EQ(ShownTitle(*frame), Document::UntitledTitle() + " - Dialmap");
        frame->UpdateActions();
        EXPECT_TRUE(frame->Action(cmd::kFileOpen)->isEnabled());
        EXPECT_FALSE(frame->Action(cmd::kFileSave)->isEnabled());
        EXPECT_FALSE(frame->Action(cmd::kFileSaveAs)->isEnabled());

        ASSERT_TRUE(document.StartNewData(4));
        // Clears the flag first, so that the modified state checked below can come from MarkEdited
        // alone.
        document.SetModified(false);
        doc.MarkEdited(); // a view's edit
        EXPECT_EQ(document.viewEdited, 1);
        EXPECT_TRUE(document.IsModified());
        // Takes back the mark for edits pending in a view while the document stays modified: Save
        // must remain enabled and the title must keep its "*".
        doc.ClearViewEdited(); // the view wrote its edits back
        EXPECT_TRUE(frame->Action(cmd::kFileSave)->isEnabled());
        EXPECT_EQ(ShownTitle(*frame), "*" + Document::UntitledTitle() + " - Dialmap");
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
        EXPECT_EQ(ShownTitle(*frame), "office.kvb - Dialmap");

        // Open through the dialog loads the file again.
        document.ResetData();
        AnswerFileDialog("openDataFileDialog", path, nullptr);
        // The document was reset just before, so the loaded state checked next has to come from
        // this open.
        EXPECT_TRUE(frame->ExecuteCommand(cmd::kFileOpen));
        EXPECT_TRUE(document.DataLoaded());
        EXPECT_EQ(ShownTitle(*frame), "office.kvb - Dialmap");
        EXPECT_TRUE(messages.Empty());
        // Frame and DOC hold pointers to each other, so DOC lets go of the frame first and the
        // frame is destroyed while DOC still exists.
        doc.SetFrame(nullptr);
        frame.reset();
    }
    document.ResetData(); // the document no longer reports to a frame
}

TEST(CRmtDiagDoc, FailedOpenKeepsTheDocument) {
    QTemporaryDir dir;
    RecordingPresenter messages;
    SeparateImage image;
    Document document(image.Context());
    QFile damaged(dir.filePath("damaged.kvb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(700, 'x'));
    damaged.close();
    QFile empty(dir.filePath("empty.kvb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        CRmtDiagDoc doc(document, &messages);
        auto frame = std::make_unique<CMainFrame>(&doc);
        doc.SetFrame(frame.get());
        ASSERT_TRUE(document.StartNewData(4));
        doc.MarkEdited();
        // Leaves modified data without a pending view edit, so a failed open has something to
        // lose.
        doc.ClearViewEdited();
        frame->SelectEntry(entry::kOwnInfo);
        const QString title = ShownTitle(*frame);
        EXPECT_TRUE(title.startsWith('*')) << title.toStdString();
        const int treeItems = frame->treePane()->tree()->topLevelItemCount();

        // (A missing file never gets past the dialog, which asks for an existing one.)
        for (const QString& name : {QString("damaged.kvb"), QString("empty.kvb")}) {
            SCOPED_TRACE(name.toStdString());
            messages.Clear();
            AnswerFileDialog("openDataFileDialog", dir.filePath(name), nullptr);
            // The command counts as run even though the open fails; the failure shows in the one
            // recorded message.
            EXPECT_TRUE(frame->ExecuteCommand(cmd::kFileOpen));
            ASSERT_EQ(messages.Count(), 1u);
            EXPECT_NE(messages.Last().code, 69); // nothing to save: nothing was replaced
            EXPECT_TRUE(document.DataLoaded());
            EXPECT_TRUE(image.image.hasItems());
            EXPECT_TRUE(document.IsModified());
            EXPECT_TRUE(frame->Action(cmd::kFileSave)->isEnabled());
            EXPECT_EQ(ShownTitle(*frame), title);
            EXPECT_EQ(frame->treePane()->tree()->topLevelItemCount(), treeItems);
            EXPECT_EQ(frame->EntryOnScreen(), entry::kOwnInfo);
        }
        doc.SetFrame(nullptr);
        frame.reset();
    }
    document.ResetData();
}

// A dialog of a kind starts where the last file of that kind was chosen, also after a restart;
// a cancelled dialog moves nothing, and another kind keeps its own folder.
TEST(CRmtDiagDoc, FileDialogsStartInTheLastFolderOfTheirKind) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("exports") && QDir(dir.path()).mkpath("data"));
    const QString exports = dir.filePath("exports");
    const QString data = dir.filePath("data");
    // The folder is known once the dialog has been shown, after this lambda has returned, so
    // caller and callback share ownership of the string. An empty CHOOSE cancels the dialog.
    const auto shownIn = [](const QString& name, const QString& choose) {
        auto folder = std::make_shared<QString>();
        dialmap::testing::WhenShown<QFileDialog>(name, [=](QFileDialog* dialog) {
            *folder = dialog->directory().absolutePath();
            if (choose.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(choose);
            static_cast<QDialog*>(dialog)->accept();
        });
        return folder;
    };
    FileChooser::Request exportRequest;
    exportRequest.kind = FileKind::Export;
    exportRequest.folder = dir.path();
    {
        // The scope ends this profile and chooser before the second pair is made, so the folder
        // can reach that pair through the ini file alone.
        ProfileFile profile(dir.filePath("Telvane.ini"));
        CFileDialogChooser chooser;
        chooser.SetProfile(&profile);
        const auto first = shownIn("saveDataFileDialog", exports + "/dials.csv");
        EXPECT_EQ(chooser.ChooseSaveFile(exportRequest), exports + "/dials.csv");
        EXPECT_EQ(*first, dir.path());
    }
    ProfileFile restarted(dir.filePath("Telvane.ini"));
    CFileDialogChooser chooser;
    chooser.SetProfile(&restarted);
    // The first round finds the remembered folder, the second proves that cancelling the first did
    // not change it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto again = shownIn("saveDataFileDialog", QString());
        EXPECT_EQ(chooser.ChooseSaveFile(exportRequest), std::nullopt);
        EXPECT_EQ(*again, exports);
    }
    FileChooser::Request openRequest;
    openRequest.kind = FileKind::DataFile;
    openRequest.folder = data;
    const auto opened = shownIn("openDataFileDialog", QString());
    EXPECT_EQ(chooser.ChooseOpenFile(openRequest), std::nullopt);
    // No data file was chosen before, so this kind falls back to its request and not to the
    // exports folder.
    EXPECT_EQ(*opened, data);
}

TEST(CRmtDiagDoc, NameFiltersFromTheStringLibrary) {
    // Text and patterns alternate between bars, and closing bars add no empty filter. A text that
    // already holds its pattern is kept as it is.
    EXPECT_EQ(CFileDialogChooser::NameFilters("FAX Data Files (*.kvb)|*.kvb||"),
              QStringList{"FAX Data Files (*.kvb)"});
    // Here the patterns are appended in brackets with the semicolons turned into spaces, the form
    // Qt expects: "Text" with "*.txt;*.csv" gives "Text (*.txt *.csv)".
    EXPECT_EQ(CFileDialogChooser::NameFilters("Text|*.txt;*.csv|All|*.*|"),
              (QStringList{"Text (*.txt *.csv)", "All (*.*)"}));
}

} // namespace
