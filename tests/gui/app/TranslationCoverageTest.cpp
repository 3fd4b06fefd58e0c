// Every text the Japanese editor looks up at run time has its translation in the catalogue:
// a recording translator notes each lookup of our contexts while the frame, every screen with a
// demo book and the windows of the Data menu are built, and the embedded catalogue must answer
// each one.
#include "gui/app/EditorComposition.h"

#include "core/book/DemoBook.h"
#include "core/document/Document.h"
#include "core/document/ImageDiff.h"
#include "core/image/DeviceImage.h"
#include "core/navigation/CommandIds.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CMenuTreePane.h"
#include "gui/link/CDlgFleetSend.h"
#include "gui/link/CDlgSendCompare.h"
#include "gui/views/check/CDlgBookList.h"
#include "gui/widgets/InterfaceTranslation.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"

#include <QApplication>
#include <QTranslator>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace dialmap;
using dialmap::testing::TestImage;

namespace {

struct Lookup {
    std::string context;
    std::string source;
    std::string disambiguation;
    int n;
    auto operator<=>(const Lookup&) const = default;
};

// Answers nothing, so the lookup goes on to the real catalogues, and notes what was asked.
class RecordingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (context && source && *source)
            asked.insert({context, source, disambiguation ? disambiguation : "", n < 0 ? -1 : 1});
        return {};
    }
    bool isEmpty() const override { return false; }
    mutable std::set<Lookup> asked;
};

// Qt's own contexts come from Qt's catalogue.
bool IsQtContext(const std::string& context) {
    return context.size() > 1 && context[0] == 'Q' && std::isupper(uchar(context[1]));
}

TEST(TranslationCoverage, EveryTextTheJapaneseEditorLooksUpIsTranslated) {
    TestImage language(3, 932);
    ASSERT_EQ(InstallInterfaceTranslation(*qApp), 2);
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral(":/i18n/dialmap_ja.qm")));
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        RecordingPresenter messages;
        EditorComposition editor(nullptr, &messages);
        CMainFrame* frame = editor.CreateFrame();
        TestImage data(editor.image(), 3, 932);
        SeedDemoBook(data.image(), true);
        SeedDemoStation(data.image(), data.limits(), true);
        for (auto& item : data.image().items)
            item.received = item.storage.empty() ? item.received : 1;
        editor.document().document().SetDataLoaded(true);
        frame->ExecuteCommand(cmd::kStartup);
        // The encryption keys entry opens its dialog: it is closed once shown.
        dialmap::testing::WhenShown<QDialog>(QString(), [](QDialog* d) { d->reject(); });
        for (int entryIndex = 0; entryIndex < kTreeSlotCount; ++entryIndex)
            frame->treePane()->SelectEntry(entryIndex);
        ImageDiff diff;
        FieldDiff nameChanged;
        nameChanged.field = "name";
        diff.entries.push_back({DiffList::Abbr, 1, DiffKind::Changed, "A", {nameChanged}});
        CDlgSendCompare compare(diff, true, true, 932, {});
        CDlgBookList check(QStringLiteral("-"), QString(), {QStringLiteral("-")}, {}, nullptr);
        CAboutDlg about;
        FleetSendServices fleetServices;
        fleetServices.recent = {{QStringLiteral("fax-1"), QStringLiteral("127.0.0.1")}};
        const ImageContext on = editor.image();
        CDlgFleetSend fleet(SeparateImage{on.image, on.limits, on.profile, on.tagMode},
                            fleetServices);
    }
    QCoreApplication::removeTranslator(&recorder);
    RemoveInterfaceTranslation(*qApp);

    int ours = 0;
    for (const Lookup& l : recorder.asked) {
        if (IsQtContext(l.context))
            continue;
        ++ours;
        const QString translated =
            catalogue.translate(l.context.c_str(), l.source.c_str(),
                                l.disambiguation.empty() ? nullptr : l.disambiguation.c_str(), l.n);
        EXPECT_FALSE(translated.isEmpty()) << l.context << ": \"" << l.source << '"';
    }
    EXPECT_GT(ours, 100);
}

} // namespace
