/*
 * Checks in a real main frame how form views take over and give back data when the user moves from
 * one tree entry to another. Choosing an entry first applies the view on screen: if it refuses,
 * the frame stays there and the image is unchanged, and if it accepts, its fields are written and
 * the next view is filled from the image.
 */
#include "core/document/Document.h"
#include "core/navigation/CommandIds.h"
#include "core/rules/FieldEncoding.h"
#include "gui/app/EditorComposition.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuFormPane.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/views/netfax/CDlgPcFax.h"
#include "gui/views/own/CDlgOwnInfo.h"
#include "support/RecordingPresenter.h"

#include "support/ViewTestImage.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

// Both views in the editor's main frame: filled when their entry is chosen, applied before
// another one.
class FormPaneViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto netfax = data.image().netfax();
        netfax.setRxFolder1(1);
        netfax.setTxFolder1(1);
        netfax.setText(layout::NetfaxRxName, "rx");
        netfax.setText(layout::NetfaxTxName, "tx");
        // Marks the items as received before the frame starts, since the image was filled by code
        // and not by a device.
        for (int id : {IMG_NETWORK, IMG_OWN_NUMBER, IMG_OWN_NAME, IMG_OWN_ID, IMG_NETFAX})
            data.image().items[size_t(id)].received = 1;
        frame = editor->CreateFrame();
        frame->ExecuteCommand(cmd::kStartup);
    }
    void TearDown() override { editor.reset(); }
    int ViewEdited() const { return editor->document().document().viewEdited; }
    QLineEdit* Edit(const char* name) {
        return frame->formPane()->CurrentView()->findChild<QLineEdit*>(name);
    }

    RecordingPresenter messages;
    std::unique_ptr<EditorComposition> editor =
        std::make_unique<EditorComposition>(nullptr, &messages);
    // Declared after the editor because it is built on the editor's image.
    TestImage data{editor->image(), 4};
    CMainFrame* frame = nullptr;
};

TEST_F(FormPaneViewsTest, RefusedApplyKeepsTheViewAndAcceptedOneWritesBack) {
    frame->treePane()->SelectEntry(CDlgPcFax::kEntryIndex);
    ASSERT_NE(qobject_cast<CDlgPcFax*>(frame->formPane()->CurrentView()), nullptr);
    // Refused by the apply with message 4, whereas 7 is accepted below.
    Edit("rxFolder1Edit")->setText("101");
    EXPECT_EQ(ViewEdited(), 1);

    frame->treePane()->SelectEntry(CDlgOwnInfo::kEntryIndex);
    EXPECT_EQ(messages.Codes(), std::vector<int>{4});
    EXPECT_EQ(frame->formPane()->currentIndex(), CDlgPcFax::kEntryIndex);
    EXPECT_EQ(data.image().netfax().rxFolder1(), 1);

    Edit("rxFolder1Edit")->setText("7");
    frame->treePane()->SelectEntry(CDlgOwnInfo::kEntryIndex);
    EXPECT_EQ(frame->formPane()->currentIndex(), CDlgOwnInfo::kEntryIndex);
    EXPECT_EQ(data.image().netfax().rxFolder1(), 7);
    EXPECT_EQ(ViewEdited(), 0);

    Edit("ownNameEdit")->setText("HQ");
    frame->treePane()->SelectEntry(CDlgPcFax::kEntryIndex);
    EXPECT_EQ(UnpackName(data.image().ownName(0).name(), 0), "HQ");
    // The view is filled anew from the image, and the stored 7 is shown padded to three digits.
    EXPECT_EQ(Edit("rxFolder1Edit")->text(), "007");
}

} // namespace
