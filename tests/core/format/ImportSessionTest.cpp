#include "core/format/ImportSession.h"

#include "support/ImageFileFixtures.h"

#include "core/book/MemberTokens.h"
#include "core/image/DeviceLimits.h"

#include <gtest/gtest.h>

#include <optional>

using namespace dialmap;
using namespace dialmap::testing;

namespace {

ImportRow Row(const char* mark, const char* name, const char* fax, const char* mode = "") {
    ImportRow row;
    row.mark = mark;
    row.name = name;
    row.faxNumber = fax;
    row.mode = mode;
    return row;
}

// A book of profile 3 on its image, and a session on it.
struct SessionFixture {
    ProfileImage data{3};
    DialBook book;
    ImportSession session;
    explicit SessionFixture(ImportTarget target)
        : book(Loaded(data)), session(book, data.image, target, 0, 1252) {}
    static DialBook Loaded(const ProfileImage& data) {
        DialBook book;
        LoadDialBook(data.image, book, false);
        return book;
    }
    void Register(ImportTarget list, size_t index) {
        if (list == ImportTarget::Abbreviated) {
            book.abbr[index].registered = 1;
            book.abbr[index].faxNumber = "9";
        } else {
            book.dials[index].registered = 1;
            book.dials[index].number = "9";
        }
    }
};

} // namespace

// The command line's add: the addable rows, in order, into the free entries from the start on.
TEST(ImportSessionTest, AddFromFillsTheFreeEntriesFromTheStart) {
    const std::vector<ImportRow> rows{Row("", "a", "01"), Row("!", "bad", "02"),
                                      Row("?", "no fax", ""), Row("", "b", "03"),
                                      Row("", "c", "04")};
    const struct {
        const char* name;
        ImportTarget target;
        std::vector<size_t> registered;
        size_t start;
        std::optional<size_t> left;
        std::vector<size_t> written;
    } cases[] = {
        {"from the first", ImportTarget::Abbreviated, {}, 0, 0, {0, 1, 2}},
        {"over taken entries", ImportTarget::Abbreviated, {4, 6}, 3, 0, {3, 5, 7}},
        {"to the end of the list", ImportTarget::Abbreviated, {199}, 197, 1, {197, 198}},
        {"no entry free from the start",
         ImportTarget::Abbreviated,
         {198, 199},
         198,
         std::nullopt,
         {}},
        {"dial list", ImportTarget::Dial, {0}, 0, 0, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionFixture f(c.target);
        for (const size_t index : c.registered)
            f.Register(c.target, index);
        const DialBook before = f.book;
        EXPECT_EQ(f.session.AddFrom(rows, c.start), c.left);
        EXPECT_EQ(f.session.written, c.written);
        EXPECT_EQ(f.session.freed, 0u);
        if (!c.left) {
            EXPECT_EQ(f.book.abbr, before.abbr);
            EXPECT_EQ(f.book.dials, before.dials);
            continue;
        }
        const char* names[] = {"a", "b", "c"};
        for (size_t k = 0; k < c.written.size(); ++k) {
            const size_t at = c.written[k];
            if (c.target == ImportTarget::Abbreviated)
                EXPECT_EQ(f.book.abbr[at].name, names[k]);
            else
                EXPECT_EQ(f.book.dials[at].name, names[k]);
        }
    }
}

// The dialog's add: pairs in both lists; what was written is reported for the target list, and
// the classes of both lists follow the entries' modes.
TEST(ImportSessionTest, AddWritesThePairsOfBothLists) {
    SessionFixture f(ImportTarget::Dial);
    const std::vector<ImportRow> rows{Row("", "a", "01"), Row("", "b", "02"), Row("", "c", "03")};
    const ImportPair pairs[] = {{ImportTarget::Dial, 4, 1},
                                {ImportTarget::Abbreviated, 10, 0},
                                {ImportTarget::Dial, 2, 2},
                                {ImportTarget::Dial, 3, 9}}; // no such row
    f.session.Add(rows, pairs);
    EXPECT_EQ(f.session.written, (std::vector<size_t>{4, 2}));
    EXPECT_EQ(f.book.abbr[10].name, "a");
    EXPECT_EQ(f.book.dials[4].name, "b");
    EXPECT_EQ(f.book.dials[2].name, "c");
    EXPECT_EQ(f.book.dials[3].registered, 0);
    EXPECT_EQ(f.book.abbrClass(10), kClassAbbrNormal);
    EXPECT_EQ(f.book.dialClass(4), kClassOneTouch);
}

// After a placement into one list the classes of both lists follow their entries' modes.
TEST(ImportSessionTest, PlacementUpdatesTheClassesOfBothLists) {
    SessionFixture f(ImportTarget::Dial);
    f.Register(ImportTarget::Abbreviated, 20);
    f.book.abbr[20].dialMode = 2;
    f.book.abbr[20].subAddress = "12";
    ASSERT_NE(f.book.abbrClass(20), kClassSubaddress);
    const std::vector<ImportRow> rows{Row("", "a", "01")};
    ASSERT_EQ(f.session.AddFrom(rows, 0), 0u);
    EXPECT_EQ(f.book.abbrClass(20), kClassSubaddress);
}

// The overwrite: rows from the start as far as the list reaches; an entry left free for want of
// a fax number is counted and taken out of the member lists.
TEST(ImportSessionTest, OverwriteWritesFromTheStartAndRepairsTheLists) {
    SessionFixture f(ImportTarget::Abbreviated);
    f.Register(ImportTarget::Abbreviated, 198);
    DialWorkRecord& group = f.book.dials[5];
    group.registered = 1;
    group.kind = kWorkGroup;
    group.number = *AbbrToken(198, f.data.limits.hexTokenIndex != 0);
    const std::vector<ImportRow> rows{Row("", "a", "01"), Row("?", "b", ""), Row("", "c", "03")};

    f.session.Overwrite(rows, 197);
    EXPECT_EQ(f.session.written, (std::vector<size_t>{197, 198, 199}));
    EXPECT_EQ(f.session.freed, 1u);
    EXPECT_EQ(f.book.abbr[197].name, "a");
    EXPECT_EQ(f.book.abbr[198].registered, 0);
    EXPECT_EQ(f.book.abbr[199].name, "c");
    EXPECT_EQ(f.session.repair.freedDials, (std::vector<size_t>{5}));
    EXPECT_EQ(f.book.dials[5].registered, 0);

    f.session.Overwrite(rows, 199);
    EXPECT_EQ(f.session.written, (std::vector<size_t>{199}));
    EXPECT_EQ(f.session.freed, 0u);
    EXPECT_EQ(f.book.abbr[199].name, "a");
}

// A row edited in the entry dialog: what the user changed counts as the source's; a speed or a
// mode the reader filled in stays filled in while the user leaves it as it was shown, so that an
// update still keeps the entry's own.
TEST(ImportSessionTest, AnEditedRowKeepsTheReadersDefaultsItsUserLeft) {
    SessionFixture f(ImportTarget::Abbreviated);
    ImportRow row = Row("", "Nagoya", "0521234567");
    row.speed = f.session.rules.speedNames[0];
    row.mode = f.session.rules.modeNames[0];
    row.speedByDefault = row.modeByDefault = true;
    const struct {
        const char* name;
        int32_t speed; // -1: as shown
        int32_t mode;
        bool speedByDefault, modeByDefault;
    } cases[] = {
        {"only the name edited", -1, -1, true, true},
        {"speed changed", 2, -1, false, true},
        {"mode changed", -1, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialEntryFields edited = f.session.EditFields(row);
        edited.name = "Nagoya Sales";
        if (c.speed >= 0)
            edited.speed = c.speed;
        if (c.mode >= 0)
            edited.detail.dialMode = c.mode;
        const ImportRow changed = f.session.EditedRow(row, edited, false);
        EXPECT_EQ(changed.name, "Nagoya Sales");
        EXPECT_EQ(changed.faxNumber, "0521234567");
        EXPECT_EQ(changed.speedByDefault, c.speedByDefault);
        EXPECT_EQ(changed.modeByDefault, c.modeByDefault);
    }
    // A row whose source gave its speed and mode never gains the marks.
    row.speedByDefault = row.modeByDefault = false;
    const ImportRow changed = f.session.EditedRow(row, f.session.EditFields(row), false);
    EXPECT_FALSE(changed.speedByDefault);
    EXPECT_FALSE(changed.modeByDefault);
}
