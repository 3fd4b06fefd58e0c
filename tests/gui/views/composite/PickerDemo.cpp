// A manual check of the destination picker on a small address book built in code (not a test).
// Usage: dialmap_picker_demo [purpose]. The interface language follows the locale.
#include "core/platform/CodePage.h"
#include "gui/views/common/CDlgAddDest.h"
#include "gui/widgets/CMessageBoxPresenter.h"
#include "gui/widgets/InterfaceTranslation.h"

#include "support/DestinationFixtures.h"

#include <QApplication>
#include <cstdlib>

using namespace dialmap;

namespace {

// The Japanese literal is UTF-8 and goes through FromUnicode before it enters the book; the
// English one is stored as it stands.
std::string Text(const char* english, const char* japanese) {
    return IsJapaneseInterface() ? FromUnicode(QString::fromUtf8(japanese)) : english;
}

// Overwrites the names of dials 1 to 10 and of the first five abbreviated entries. The indexes are
// not checked, so the book must already hold that many.
void NameEntries(DialBook& book) {
    const struct {
        int dial;
        const char* en;
        const char* ja;
    } names[] = {
        {1, "Head Office", "本社"},
        {2, "Osaka Branch", "大阪支店"},
        {3, "Nagoya Branch", "名古屋支店"},
        {4, "Sales Dept.", "営業部"},
        {5, "Warehouse", "倉庫"},
        {6, "Legal (encrypted)", "法務部(暗号)"},
        {7, "Service Center", "サービスセンター"},
        {8, "Outside Line", "外線"},
        {9, "Overseas", "国際"},
        {10, "All Branches", "全支店"},
    };
    // Dial numbers count from 1 and the vector from 0: dial 10 is named in dials[9].
    for (const auto& n : names)
        book.dials[size_t(n.dial - 1)].name = Text(n.en, n.ja);
    const char* abbrEn[] = {"Tokyo Office", "Yokohama Office", "Bank", "Auditor", "Printer"};
    const char* abbrJa[] = {"東京営業所", "横浜営業所", "銀行", "監査法人", "印刷所"};
    for (int k = 0; k < 5; ++k)
        book.abbr[size_t(k)].name = Text(abbrEn[k], abbrJa[k]);
    // Only registered one-touch dials get a number, so index 3 becomes 03-5550-1003. Other kinds
    // keep theirs, because a group holds its member list in the same field.
    for (auto& r : book.dials)
        if (r.registered && r.kind == kWorkOneTouch)
            r.number = "03-5550-" + std::to_string(1000 + r.index);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallInterfaceTranslation(app);
    CMessageBoxPresenter presenter;
    // An argument that is not a number gives 0, which is passed on as the purpose.
    const int purpose = argc > 1 ? std::atoi(argv[1]) : 4;
    DialBook book = testing::SmallBook();
    book.japaneseInterface = IsJapaneseInterface();
    NameEntries(book);
    CDlgAddDest picker(book, purpose, true, testing::ListOf("E301E808E302E4555EA12-0455EB99"),
                       CapacityOf(book.limits), &presenter);
    picker.showTab(1);
    picker.show();
    return app.exec();
}
