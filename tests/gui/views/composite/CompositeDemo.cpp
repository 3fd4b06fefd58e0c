// A manual check of the group, program and chain dial dialogs on the demo address book (not a
// test). Usage: dialmap_composite_demo [group|program|chain|newgroup] [profile]. The interface
// language follows the locale.
#include "core/book/DemoBook.h"
#include "core/book/DialBook.h"
#include "core/image/DeviceImage.h"
#include "core/image/DeviceProfile.h"
#include "core/image/ImageContext.h"
#include "core/platform/CodePage.h"
#include "gui/views/composite/CompositeDialogs.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/InterfaceTranslation.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>

using namespace dialmap;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallInterfaceTranslation(app);
    CMessageBoxPresenter presenter;
    const char* which = argc > 1 ? argv[1] : "group";
    SeparateImage data;
    ApplyProfile(argc > 2 ? std::atoi(argv[2]) : 3, data.image, data.limits, data.profile);
    AllocateItems(data.image, data.limits);
    SeedDemoBook(data.image, IsJapaneseInterface());
    DialBook book;
    LoadDialBook(data.image, book, IsJapaneseInterface());
    // The demo book's chain dial is 0004, its first group 0005 and its program 0007.
    struct {
        const char* name;
        int kind;
        int index;
    } const shown[] = {{"group", 3, 4}, {"program", 4, 6}, {"chain", 1, 3}, {"newgroup", 3, -1}};
    for (const auto& s : shown)
        if (std::strcmp(which, s.name) == 0)
            EditCompositeDial(nullptr, book, data.image, s.kind, s.index, 0, &presenter);
    return 0;
}
