// The import confirmation with 10,000 rows (fill and header sort), and an overwrite and an add
// of 1000 entries with the refill of the list that shows them.
#include "core/book/AbbrList.h"
#include "core/format/ImportPlacement.h"
#include "core/image/DeviceImage.h"
#include "core/platform/CodePage.h"
#include "gui/views/import/CDlgImportConfirm.h"
#include "gui/widgets/CSortListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace dialmap;

namespace {

// Multiplying by a prime and taking the remainder scatters the values, yet gives the same rows in
// every run: row 1 is "Name 7919" and row 13 is "Name 2947", as 102947 wraps at 100000. The rows
// therefore don't arrive sorted by name. The number after "03" lies between 10000000 and 99999999,
// so it has eight digits in every row.
std::vector<ImportRow> Rows(size_t count) {
    std::vector<ImportRow> rows(count);
    for (size_t i = 0; i < count; ++i) {
        ImportRow& row = rows[i];
        row.name = "Name " + std::to_string((i * 7919) % 100000);
        row.faxNumber = "03" + std::to_string(10000000 + (i * 104729) % 90000000);
        // Rows 0, 17, 34 and so on carry the mark.
        row.mark = i % 17 == 0 ? "?" : "";
        row.speed = "33.6K";
        row.mode = "Normal";
    }
    return rows;
}

DialBook Book(size_t abbrCount) {
    DialBook book;
    for (size_t i = 0; i < abbrCount; ++i)
        book.abbr.push_back(FreeAbbrRecord(int32_t(i)));
    for (size_t i = 0; i < 32; ++i)
        book.dials.push_back(FreeDialRecord(int32_t(i)));
    // One class slot for each entry of both lists, so this comes after the two loops have set
    // their sizes.
    book.classes.assign(book.abbr.size() + book.dials.size(), kClassNone);
    return book;
}

// The confirmation on screen over an abbreviated list of 200 entries.
struct ShownConfirmation {
    // The order of these members matters: the session is built from the book and the image, and
    // the dialog from the session. They are destroyed in reverse, so the dialog goes first.
    DialBook book = Book(200);
    DeviceImage image;
    ImportDialogSession session{book, image, ImportTarget::Abbreviated, 0, nullptr};
    CDlgImportConfirm dialog{ImportSource{}, session};
    ShownConfirmation() { dialog.show(); }
};

void BM_ImportConfirmFill10000(benchmark::State& state) {
    ShownConfirmation shown;
    const std::vector<ImportRow> rows = Rows(10000);
    for (auto _ : state) {
        shown.dialog.SetRows(rows); // sorted by name, as the dialog opens
        // Handles the events that the new rows have queued, so the time includes the update of the
        // window.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ImportConfirmFill10000)->Unit(benchmark::kMillisecond);

void BM_ImportConfirmHeaderSort10000(benchmark::State& state) {
    ShownConfirmation shown;
    shown.dialog.SetRows(Rows(10000));
    // Found by its object name; findChild returns null if the table is called anything else.
    auto* table = shown.dialog.findChild<QTableView*>("rowTable");
    int column = 2;
    for (auto _ : state) {
        table->sortByColumn(column, Qt::AscendingOrder);
        QApplication::processEvents();
        // Columns 2 and 1 take turns, so no pass asks for the order that the table already has.
        column = column == 2 ? 1 : 2;
    }
}
BENCHMARK(BM_ImportConfirmHeaderSort10000)->Unit(benchmark::kMillisecond);

// Placement of 1000 rows into a list of 1000 entries, the class update and the refill.
void PlaceAndRefill(benchmark::State& state, bool overwrite) {
    // Rows, rules and entries are made once before the loop, which leaves the conversion of the
    // rows out of the time.
    const std::vector<ImportRow> rows = Rows(1000);
    const ImportRules rules = MakeImportRules(1252, DeviceLimits());
    std::vector<ImportedEntry> entries;
    for (const ImportRow& row : rows)
        entries.push_back(EntryFromRow(row, rules, {}));
    DeviceImage image;
    CSortListCtrl list;
    list.resize(700, 400);
    QList<CSortListCtrl::Column> columns;
    for (const ListColumn& c : AbbrListColumns(false, true))
        columns.push_back({QString::number(int(c.title)), c.width});
    list.SetColumns(columns);
    list.show();
    for (auto _ : state) {
        state.PauseTiming();
        // Placement fills the entries, so each pass starts from a new book with 1000 free ones,
        // just enough for the 1000 rows. The free list belongs to that book and is taken anew with
        // it, off the clock.
        DialBook book = Book(1000);
        std::vector<size_t> free = FreeEntries(book, ImportTarget::Abbreviated);
        state.ResumeTiming();
        if (overwrite)
            OverwriteEntries(book, ImportTarget::Abbreviated, 0, entries);
        else
            AddEntries(book, ImportTarget::Abbreviated, free, entries);
        // The classes of both lists are brought up to date after the placement, although only
        // abbreviated entries were placed.
        UpdateImportedClasses(book, image, ImportTarget::Abbreviated);
        UpdateImportedClasses(book, image, ImportTarget::Dial);
        list.DeleteAllRows();
        for (const AbbrWorkRecord& r : book.abbr) {
            // Entries that are not registered get no row.
            if (r.registered != 1)
                continue;
            QStringList texts;
            for (const std::string& text : AbbrRowTexts(r, false, {}))
                texts.push_back(ToUnicode(text));
            // The current row count as position puts each row at the end, in book order.
            list.AddRowWithIcon(list.RowCount(), QString(), texts);
        }
        QApplication::processEvents();
    }
}

void BM_ImportOverwrite1000WithRefill(benchmark::State& state) {
    PlaceAndRefill(state, true);
}
BENCHMARK(BM_ImportOverwrite1000WithRefill)->Unit(benchmark::kMillisecond);

void BM_ImportAdd1000WithRefill(benchmark::State& state) {
    PlaceAndRefill(state, false);
}
BENCHMARK(BM_ImportAdd1000WithRefill)->Unit(benchmark::kMillisecond);

} // namespace
