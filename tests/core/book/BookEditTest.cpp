/*
 * Checks that BookEditor either applies a delete, move, set or add to a device image or refuses it
 * with a reason and a number. Both tests seed a demo image, build an editor over it and compare
 * what the editor reports with the stored items or with a book loaded afresh. Refusals are judged
 * by comparing the raw item storage before and after the step. The second test runs a set and then
 * an add on one editor and reads both back from the image.
 */
#include "core/book/BookEdit.h"

#include "core/book/DemoBook.h"
#include "core/image/DeviceImage.h"
#include "core/image/ItemIds.h"
#include "support/ViewTestImage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dialmap;
using dialmap::testing::LocalImage;

namespace {

using Reason = EditRefusal::Reason;

struct DemoImage : LocalImage {
    DemoImage() : LocalImage(3) {
        // Set before the seeding runs, so SeedDemoBook already finds this item marked as received.
        image.items[IMG_ABBR].received = 1;
        SeedDemoBook(image, false);
    }
    // Copies the storage of the items, so a snapshot does not follow later writes to the image.
    std::vector<std::vector<uint8_t>> Items() const {
        std::vector<std::vector<uint8_t>> items;
        for (const ItemSlot& slot : image.items)
            items.push_back(slot.storage);
        return items;
    }
};

// A field name that matches none of the four is dropped without an error, so a misspelt one tests
// an unset field. Text for "mode" that is not a number becomes 0.
EntryValues Values(std::initializer_list<std::pair<const char*, const char*>> fields) {
    EntryValues values;
    for (const auto& [field, value] : fields) {
        const QString text = QString::fromUtf8(value);
        const std::string name = field;
        if (name == "name")
            values.name = text;
        else if (name == "fax")
            values.faxNumber = text;
        else if (name == "key")
            values.keyNumber = text;
        else if (name == "mode")
            values.dialMode = text.toInt();
    }
    return values;
}

} // namespace

// A refused step says why and leaves the image as it was, byte for byte.
TEST(BookEditTest, RefusedStepsChangeNothing) {
    const struct {
        const char* what;
        std::function<std::optional<EditRefusal>(BookEditor&)> step;
        Reason reason;
        int number;
        std::optional<MessageCode> message;
    } cases[] = {
        {"delete of a free number",
         [](BookEditor& e) {
             // Number 150 is refused although 1 stands before it, so the unchanged image shows
             // that nothing is deleted ahead of the refusal.
             return e.Delete(BookEditList::Abbr, {1, 150});
         },
         Reason::FreeNumber, 150, std::nullopt},
        {"delete outside the list", [](BookEditor& e) { return e.Delete(BookEditList::Dial, {0}); },
         Reason::OutOfRange, 0, std::nullopt},
        {"move onto an entry that stays",
         [](BookEditor& e) {
             // Entry 4 is not moved away by the same request, so it still occupies the target, and
             // the refusal names the target.
             return e.Move(BookEditList::Abbr, {{3, 4}});
         },
         Reason::Occupied, 4, std::nullopt},
        {"move of one entry twice",
         [](BookEditor& e) {
             // Here the refusal names the source: 3 counts as free for the second pair because the
             // first pair has used it.
             return e.Move(BookEditList::Abbr, {{3, 20}, {3, 21}});
         },
         Reason::FreeNumber, 3, std::nullopt},
        {"move of a free number",
         [](BookEditor& e) {
             return e.Move(BookEditList::Dial, {{20, 21}});
         },
         Reason::FreeNumber, 20, std::nullopt},
        {"set with a key number outside the keys",
         [](BookEditor& e) {
             // The refusal carries the number of the entry, 3, and not the key number 99.
             return e.Set(BookEditList::Abbr, 3, Values({{"mode", "1"}, {"key", "99"}}));
         },
         Reason::Message, 3, MessageCode::DataInvalid},
        {"set of a group dial",
         [](BookEditor& e) {
             return e.Set(BookEditList::Dial, 5, Values({{"name", "X"}}));
         },
         Reason::NotOneTouch, 5, std::nullopt},
        {"add at a registered number",
         [](BookEditor& e) {
             // Add reports an occupied number through a message code, where Move uses
             // Reason::Occupied.
             return e.Add(BookEditList::Abbr, 3, Values({{"name", "X"}, {"fax", "012"}}));
         },
         Reason::Message, 3, MessageCode::AlreadyRegistered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new image for each case keeps a step that did change something from spoiling the next
        // case.
        DemoImage data;
        const auto before = data.Items();
        BookEditor editor(data.image, data.image.layout().searchCharMode ? 0 : 0, false);
        const std::optional<EditRefusal> refusal = c.step(editor);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->reason, c.reason);
        EXPECT_EQ(refusal->number, c.number);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(data.Items(), before);
    }
}

// Set changes the fields named and keeps the others; the name is cut by bytes at a character
// boundary and loses what the device's name rule does not allow. Add takes the lowest free number.
TEST(BookEditTest, SetKeepsWhatIsNotNamedAndAddTakesTheLowestFreeNumber) {
    DemoImage data;
    BookEditor editor(data.image, 0, false);
    // A copy, because the Set below rewrites this record.
    const AbbrWorkRecord before = editor.book().abbr[3];
    ASSERT_FALSE(
        editor.Set(BookEditList::Abbr, 3, Values({{"name", "A very long name for the entry"}})));
    const AbbrWorkRecord& after = editor.book().abbr[3];
    // One byte less than dialNameLen is left for text. With a limit of 21 the name becomes the 20
    // bytes "A very long name for".
    EXPECT_EQ(after.name, std::string("A very long name for the entry")
                              .substr(0, size_t(data.limits.dialNameLen - 1)));
    EXPECT_EQ(after.faxNumber, before.faxNumber);
    EXPECT_EQ(after.speed, before.speed);
    EXPECT_EQ(after.searchChar, before.searchChar);

    // Starts at a value that is no entry number, so the 8 below must come from Add.
    int added = -1;
    ASSERT_FALSE(editor.Add(BookEditList::Abbr, std::nullopt,
                            Values({{"name", "Kobe"}, {"fax", "0781234567"}}), &added));
    EXPECT_EQ(added, 8);
    DialBook reloaded;
    // Loading a second book from the image shows that the editor wrote its changes there and not
    // just to its own book.
    LoadDialBook(data.image, reloaded, false);
    EXPECT_EQ(reloaded.abbr[8].name, "Kobe");
    EXPECT_EQ(reloaded.abbr[3].name, after.name);
}
