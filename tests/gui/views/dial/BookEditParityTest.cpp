// The script operations give the list views' result byte for byte: the same steps run once
// through BookEditor and once through the views (Delete answered Yes, the sort dialog, the entry
// dialog), on two copies of one image, and the images are compared.
#include "core/book/BookEdit.h"
#include "core/book/DemoBook.h"
#include "core/image/DeviceImage.h"
#include "gui/views/dial/CDlg1Tch.h"
#include "gui/views/dial/CDlgAbbr.h"
#include "gui/widgets/CSortListCtrl.h"
#include "support/ImageFileFixtures.h"
#include "support/ModalDialog.h"
#include "support/RecordingPresenter.h"
#include "support/ViewTestImage.h"
#include "support/ViewTestServices.h"
#include "support/ViewTestWidgets.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace dialmap;
using dialmap::testing::Child;
using dialmap::testing::PopulateLargest;
using dialmap::testing::TestImage;
using dialmap::testing::WhenShown;

namespace {

// One edit in a form that both the script path and the view path can replay. Kind decides which of
// the other fields count; the factories leave the rest empty.
struct Step {
    enum class Kind { Delete, Move, SetName };
    Kind kind;
    BookEditList list;
    std::vector<int> numbers;               // delete; set: the entry
    std::vector<std::pair<int, int>> pairs; // move
    // Not owned. The table of cases passes string literals, which outlive the steps.
    const char* name = "";                  // set

    // The factories fill the fields by position, so a field added or moved above must be matched
    // in all three.
    static Step Delete(BookEditList list, std::vector<int> numbers) {
        return {Kind::Delete, list, std::move(numbers), {}, ""};
    }
    static Step Move(BookEditList list, std::vector<std::pair<int, int>> pairs) {
        return {Kind::Move, list, {}, std::move(pairs), ""};
    }
    // The entry number travels as the single element of numbers, and both paths read it with
    // front().
    static Step SetName(BookEditList list, int number, const char* name) {
        return {Kind::SetName, list, {number}, {}, name};
    }
};

// Takes copies, so a result can serve as the state before an edit. Only the stored bytes are
// compared, not the other fields of a slot.
std::vector<std::vector<uint8_t>> Items(const DeviceImage& image) {
    std::vector<std::vector<uint8_t>> items;
    for (const ItemSlot& slot : image.items)
        items.push_back(slot.storage);
    return items;
}

// The list view of LIST on an image, driven as a user drives it.
class ViewDriver {
public:
    // Picks the view and the name of its list widget together; List() depends on the two matching.
    // The view is filled here, so the image must already hold the results of earlier steps.
    ViewDriver(TestImage& data, BookEditList list) {
        ViewServices services = flags_.Services(data.Context(), &messages_);
        if (list == BookEditList::Abbr)
            view_ = std::make_unique<CDlgAbbr>(services);
        else
            view_ = std::make_unique<CDlg1Tch>(services);
        listName_ = list == BookEditList::Abbr ? "abbrList" : "dialList";
        view_->show();
        view_->Fill();
    }

    void Run(const Step& step) {
        switch (step.kind) {
        case Step::Kind::Delete:
            return Delete(step.numbers);
        case Step::Kind::Move:
            return Move(step.list, step.pairs);
        case Step::Kind::SetName:
            return SetName(step.numbers.front(), step.name);
        }
    }

private:
    CSortListCtrl* List() { return Child<CSortListCtrl>(view_.get(), listName_); }

    // Every number must be in the list: a missing one gives row -1, for which topLevelItem returns
    // null.
    void Select(const std::vector<int>& numbers) {
        CSortListCtrl* list = List();
        list->clearSelection();
        for (const int number : numbers)
            list->topLevelItem(list->FindRowByNumber(number))->setSelected(true);
    }

    // The answer is scripted before the click because the question comes up while the click is
    // being handled.
    void Delete(const std::vector<int>& numbers) {
        Select(numbers);
        messages_.Script({MessageAnswer::Yes});
        QTest::mouseClick(Child<QPushButton>(view_.get(), "deleteButton"), Qt::LeftButton);
    }

    // One sort dialog: every source to the buffer at once, then each to its target, then OK.
    void Move(BookEditList list, const std::vector<std::pair<int, int>> pairs) {
        // The dialog's rows run through the numbers without gaps, so a row is the number less the
        // first one. Abbreviated entry 3 is on row 3, while dial 20 is on row 19.
        const int first = list == BookEditList::Abbr ? 0 : 1;
        WhenShown<QDialog>("sortDialog", [pairs, first](QDialog* dialog) {
            auto* dials = Child<CSortListCtrl>(dialog, "dialList");
            auto* buffer = Child<CSortListCtrl>(dialog, "bufferList");
            std::vector<int> sources;
            dials->DeselectAll();
            for (const auto& [from, to] : pairs) {
                dials->SelectRow(from - first);
                sources.push_back(from);
            }
            QTest::mouseClick(Child<QPushButton>(dialog, "toBufferButton"), Qt::LeftButton);
            // The buffer holds the sources in row order.
            std::sort(sources.begin(), sources.end());
            for (const auto& [from, to] : pairs) {
                const auto slot = std::find(sources.begin(), sources.end(), from) - sources.begin();
                dials->DeselectAll();
                dials->SelectRow(to - first);
                buffer->DeselectAll();
                // The slot is looked up by its number and not used as a row, so emptying one slot
                // does not disturb the search for the next.
                buffer->SelectRow(buffer->FindRowByNumber(int(slot)));
                QTest::mouseClick(Child<QPushButton>(dialog, "fromBufferButton"), Qt::LeftButton);
            }
            Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        QTest::mouseClick(Child<QPushButton>(view_.get(), "sortButton"), Qt::LeftButton);
    }

    // The name is typed into the field as a user would, while the script path hands the same text
    // over as a value.
    void SetName(int number, const char* name) {
        Select({number});
        WhenShown<QDialog>("dialEntryDialog", [name](QDialog* dialog) {
            auto* edit = Child<QLineEdit>(dialog, "nameEdit");
            edit->clear();
            QTest::keyClicks(edit, QString::fromUtf8(name));
            dialog->accept();
        });
        QTest::mouseClick(Child<QPushButton>(view_.get(), "editButton"), Qt::LeftButton);
    }

    // The view is built on services from the two members above it. Declared after them, it is
    // destroyed before them.
    RecordedDocumentFlags flags_;
    RecordingPresenter messages_;
    std::unique_ptr<FormView> view_;
    const char* listName_;
};

// A starting image and the steps to run on it. The seed runs once for each of the two images, so
// it must give the same bytes every time.
struct Case {
    const char* what;
    int profile;
    std::function<void(DeviceImage&)> seed;
    std::vector<Step> steps;
};

// The fixed false keeps the seeded text independent of the locale, and the wrapper has the
// signature that Case::seed needs.
void SeedDemo(DeviceImage& image) {
    image.items[IMG_ABBR].received = 1;
    SeedDemoBook(image, false);
}

} // namespace

// Each step is run on both images before the next one starts, but the images are compared only
// after the last step. A difference therefore points to the case, not to the step that caused it.
TEST(BookEditParityTest, ScriptStepsGiveTheViewsResult) {
    using K = Step::Kind;
    const BookEditList abbr = BookEditList::Abbr;
    const BookEditList dial = BookEditList::Dial;
    // The order within a step list matters. In the swap case dial 1 leaves for 20, so dial 3 can
    // take its number in the same step; in the delete and move case entry 2 has to go before entry
    // 1 can move there.
    const Case cases[] = {
        {"abbreviated entries named by groups and a relay box",
         3,
         SeedDemo,
         {Step::Delete(abbr, {1, 5})}},
        {"first and last registered abbreviated entries",
         3,
         SeedDemo,
         {Step::Delete(abbr, {0}), Step::Delete(abbr, {10})}},
        {"a chain dial and a one-touch dial behind it",
         3,
         SeedDemo,
         {Step::Delete(dial, {4}), Step::Delete(dial, {1})}},
        {"moves that swap numbers",
         3,
         SeedDemo,
         {Step::Move(dial, {{1, 20}, {3, 1}}), Step::Move(abbr, {{3, 150}, {1, 3}})}},
        {"delete then move in one run",
         3,
         SeedDemo,
         {Step::Delete(abbr, {2}), Step::Move(abbr, {{1, 2}})}},
        {"a renamed entry",
         3,
         SeedDemo,
         {Step::SetName(abbr, 3, "Sapporo Office"), Step::SetName(dial, 2, "Osaka")}},
        {"full lists of the largest model: middle and both ends",
         0,
         PopulateLargest,
         {Step::Delete(dial, {60, 500}), Step::Delete(dial, {51}), Step::Delete(dial, {1000})}},
        {"moves on the largest model",
         0,
         PopulateLargest,
         {Step::Delete(dial, {60}), Step::Move(dial, {{70, 60}}), Step::Delete(dial, {2})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestImage script(c.profile);
        TestImage views(c.profile);
        c.seed(script.image());
        c.seed(views.image());
        // Without equal starting images, the comparison at the end would say nothing about the
        // edits.
        ASSERT_EQ(Items(script.image()), Items(views.image()));

        const auto before = Items(script.image());
        // One editor serves all steps of a case, while the view side gets a new view for each
        // step.
        BookEditor editor(script.image(), script.tagMode(), false);
        for (const Step& step : c.steps) {
            // An empty optional means the step was carried out. A refusal ends the test at once
            // and prints its reason as a number.
            std::optional<EditRefusal> refusal;
            switch (step.kind) {
            case K::Delete:
                refusal = editor.Delete(step.list, step.numbers);
                break;
            case K::Move:
                refusal = editor.Move(step.list, step.pairs);
                break;
            case K::SetName: {
                // Only the name is given, just as the view path types into the name field alone.
                EntryValues values;
                values.name = QString::fromUtf8(step.name);
                refusal = editor.Set(step.list, step.numbers.front(), values);
                break;
            }
            }
            ASSERT_FALSE(refusal) << int(refusal->reason);
            ViewDriver(views, step.list).Run(step);
        }
        // Two paths that both did nothing would also agree, so a change is required first.
        EXPECT_NE(Items(script.image()), before) << "nothing changed";
        // A plain comparison inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print
        // the contents of both images.
        EXPECT_TRUE(Items(script.image()) == Items(views.image()));
    }
}
