/*
 * Turns the results of an import into the translated sentences the user reads. EntryText is the
 * base: it writes an entry's number in relation to the target list, and the match, choice and
 * summary texts build on it. Summary reads a finished ImportSession and puts together one sentence
 * from its lists, using EntriesText for the amounts, NumbersText for the entry numbers and
 * SkipText for the reasons. The functions keep no state; what they need comes in as arguments, and
 * EntryAddress and MatchTip read the book they are given.
 */
#include "gui/views/import/ImportSummary.h"

#include "core/book/AbbrList.h"
#include "core/platform/CodePage.h"

#include <QStringList>
#include <algorithm>

using namespace dialmap;

namespace {

// Gives a bare index its list. A target other than Abbreviated counts as the dial list, the same
// rule EntryText applies, so a reference made here for the target shows as a plain number there.
EntryRef RefOf(ImportTarget target, size_t index) {
    return {target == ImportTarget::Abbreviated ? BookList::Abbr : BookList::Dial, index};
}

} // namespace

// The list is named only when it differs from the target: for an abbreviated target an abbreviated
// entry reads "0005", while a dial entry with that number reads "dial 0005". Without the prefix
// the two could not be told apart.
QString ImportWords::EntryText(EntryRef entry, ImportTarget target) {
    const QString number = ToUnicode(EntryNumberText(ShownNumber(entry)));
    const BookList list = target == ImportTarget::Abbreviated ? BookList::Abbr : BookList::Dial;
    if (entry.list == list)
        return number;
    return entry.list == BookList::Abbr ? tr("abbreviated %1").arg(number)
                                        : tr("dial %1").arg(number);
}

// The index is checked against the size of its own list, so a reference past the end gives two
// empty texts instead of a read outside the vector.
std::pair<QString, QString> ImportWords::EntryAddress(const DialBook& book, EntryRef entry) {
    if (entry.list == BookList::Abbr && entry.index < book.abbr.size())
        return {ToUnicode(book.abbr[entry.index].name),
                ToUnicode(book.abbr[entry.index].faxNumber)};
    if (entry.list == BookList::Dial && entry.index < book.dials.size())
        return {ToUnicode(book.dials[entry.index].name), ToUnicode(book.dials[entry.index].number)};
    return {};
}

// The entry taken comes first and the other candidates follow in their stored order. A row without
// a match gives an empty text.
QString ImportWords::MatchTip(const RowMatch& match, const DialBook& book, ImportTarget target) {
    if (!match.entry)
        return {};
    QStringList lines;
    std::vector<EntryRef> entries{*match.entry};
    entries.insert(entries.end(), match.others.begin(), match.others.end());
    for (const EntryRef& entry : entries) {
        const auto [name, fax] = EntryAddress(book, entry);
        // The three texts go into one arg call, which fills all the places in a single pass. With
        // chained calls, a name that itself holds "%2" would have the next value written into it.
        lines << tr("%1 %2, %3").arg(EntryText(entry, target), name, fax);
    }
    return lines.join(QLatin1Char('\n'));
}

// The two length messages take their limits from the rules passed in, so these must be the rules
// the row was checked against.
QString ImportWords::ProblemText(RowProblem problem, const ImportRules& rules) {
    switch (problem) {
    case RowProblem::NameChars:
        return tr("characters the device cannot store in the name");
    case RowProblem::NameLong:
        return tr("name longer than %1 bytes: it is cut").arg(rules.nameBytes);
    case RowProblem::FaxMissing:
        return tr("fax number missing");
    case RowProblem::FaxChars:
        return tr("characters in the fax number that the device does not dial");
    case RowProblem::FaxLong:
        return tr("fax number longer than %1 digits").arg(rules.faxDigits);
    case RowProblem::Tag:
        return tr("the tag is no search character");
    case RowProblem::Speed:
        return tr("unknown speed");
    case RowProblem::EncKey:
        return tr("no registered key number for encrypted TX");
    case RowProblem::EncBox:
        return tr("no four-digit box number for encrypted TX");
    case RowProblem::SubAddress:
        return tr("subaddress missing, too long or not digits");
    case RowProblem::SubPassword:
        return tr("subaddress password too long or not digits");
    }
    return {};
}

// New and Repeated return at once and name no entry. Same and Differs read match.entry without a
// test, so a match of either kind must come with its entry set.
QString ImportWords::MatchText(const RowMatch& match, ImportTarget target) {
    QString text;
    switch (match.kind) {
    case MatchKind::New:
        return tr("New");
    case MatchKind::Repeated:
        return tr("Repeated in the file");
    case MatchKind::Same:
        text = tr("In the book: %1").arg(EntryText(*match.entry, target));
        break;
    case MatchKind::Differs:
        text = tr("Differs from %1").arg(EntryText(*match.entry, target));
        break;
    }
    // More than one entry fits: the lower number was taken, and the others are named.
    if (!match.others.empty()) {
        // Three others are named and the rest counted. Five others, 0002 to 0006, give "(also
        // 0002, 0003, 0004 and 2 more)"; with exactly three there is no count.
        constexpr size_t kNamed = 3;
        QStringList others;
        for (size_t i = 0; i < match.others.size() && i < kNamed; ++i)
            others << EntryText(match.others[i], target);
        QString also = others.join(tr(", "));
        if (match.others.size() > kNamed)
            also = tr("%1 and %2 more").arg(also).arg(match.others.size() - kNamed);
        text += QLatin1Char(' ') + tr("(also %1)").arg(also);
    }
    return text;
}

QString ImportWords::ChoiceName(RowChoice choice) {
    switch (choice) {
    case RowChoice::Add:
        return tr("Add");
    case RowChoice::Update:
        return tr("Update the matched entry");
    case RowChoice::Skip:
        break;
    }
    return tr("Skip");
}

// Only an update that has an entry can name its number; an Update without one falls back to the
// general wording of ChoiceName.
QString ImportWords::ChoiceText(RowChoice choice, const RowMatch& match, ImportTarget target) {
    if (choice == RowChoice::Update && match.entry)
        return tr("Update %1").arg(EntryText(*match.entry, target));
    return ChoiceName(choice);
}

// The first three counts appear even when they are zero, as in "0 new, 5 already in the book, 1
// differs". The last two are left out at zero.
QString ImportWords::CountsText(const MatchCounts& counts) {
    QStringList parts{tr("%1 new").arg(counts.fresh), tr("%1 already in the book").arg(counts.same),
                      counts.differs == 1 ? tr("1 differs") : tr("%1 differ").arg(counts.differs)};
    if (counts.repeated)
        parts << tr("%1 repeated in the file").arg(counts.repeated);
    if (counts.cannotAdd)
        parts << tr("%1 cannot be added").arg(counts.cannotAdd);
    return parts.join(tr(", "));
}

// A Problem reason carries the row's own problem, so the summary gives it in the same words as
// ProblemText.
QString ImportWords::SkipText(const SkipReason& reason, const ImportRules& rules) {
    switch (reason.kind) {
    case SkipReason::Problem:
        return ProblemText(reason.problem, rules);
    case SkipReason::Invalid:
        return tr("characters that the device cannot store");
    case SkipReason::AlreadyInBook:
        return tr("already in the book");
    case SkipReason::Repeated:
        return tr("repeated in the file");
    case SkipReason::Chosen:
        return tr("skipped by choice");
    case SkipReason::NoFreeEntry:
        return tr("no free number for it");
    }
    return {};
}

namespace {

// "1 entry", "12 entries".
QString EntriesText(size_t count) {
    return count == 1 ? ImportWords::tr("1 entry") : ImportWords::tr("%1 entries").arg(count);
}

// "numbers 0010–0013" for a run, else the numbers one by one (a few, then a count).
QString NumbersText(const std::vector<EntryRef>& entries, ImportTarget target) {
    // A run needs at least two entries, all in one list, each index one above the last. Indexes 9,
    // 10, 11 make a run; 9, 10, 12 and the descending 11, 10 do not and are listed singly.
    bool run = entries.size() > 1;
    for (size_t i = 1; i < entries.size() && run; ++i)
        run = entries[i].list == entries[0].list && entries[i].index == entries[i - 1].index + 1;
    if (run)
        return ImportWords::tr("numbers %1–%2")
            .arg(ImportWords::EntryText(entries.front(), target),
                 ImportWords::EntryText(entries.back(), target));
    // Seven scattered entries show five numbers "and 2 more". Summary calls this only with a list
    // that holds something, so the text is not left without a number.
    constexpr size_t kNamed = 5;
    QStringList numbers;
    for (size_t i = 0; i < entries.size() && i < kNamed; ++i)
        numbers << ImportWords::EntryText(entries[i], target);
    QString text = numbers.join(ImportWords::tr(", "));
    if (entries.size() > kNamed)
        text = ImportWords::tr("%1 and %2 more").arg(text).arg(entries.size() - kNamed);
    return entries.size() == 1 ? ImportWords::tr("number %1").arg(text)
                               : ImportWords::tr("numbers %1").arg(text);
}

} // namespace

// The written list holds bare indexes of the target list, while updated and deleted already hold
// references; RefOf brings the first to the same form for NumbersText.
QString ImportWords::Summary(const ImportSession& session) {
    std::vector<EntryRef> written;
    for (const size_t index : session.written)
        written.push_back(RefOf(session.target, index));
    QStringList parts;
    // The sizes are unsigned, so the subtraction is capped: 1 written and 2 freed give 0, not a
    // huge number.
    const size_t placed = written.size() - std::min(session.freed, written.size());
    // An overwrite has its own short sentence and returns here, so the parts on updates, skipped
    // rows and deletions belong to an add alone.
    if (session.overwrote) {
        parts << (written.empty() ? tr("No entry overwritten")
                                  : tr("%1 overwritten, %2")
                                        .arg(EntriesText(written.size()),
                                             NumbersText(written, session.target)));
        if (session.freed)
            parts << tr("%1 left free: fax number missing").arg(session.freed);
        return parts.join(tr("; ")) + tr(".");
    }
    // Outcomes count added rows whichever list they went to, while written covers the target list.
    // With 5 rows added and 3 written, the part below reports "2 into the other list".
    const size_t added =
        size_t(std::count(session.outcomes.begin(), session.outcomes.end(), RowOutcome::Added));
    if (placed == 0)
        parts << tr("No entry added");
    else
        parts << tr("%1 added, %2").arg(EntriesText(placed), NumbersText(written, session.target));
    // Rows paired with entries of the other list.
    if (added > written.size())
        parts << tr("%1 into the other list").arg(added - written.size());
    if (!session.updated.empty())
        parts << tr("%1 updated, %2")
                     .arg(EntriesText(session.updated.size()),
                          NumbersText(session.updated, session.target));
    size_t skipped = 0;
    QStringList reasons;
    // With more than one reason, each says how many rows it left out.
    for (const SkipCount& count : session.skipped) {
        skipped += count.rows;
        const QString reason = SkipText(count.reason, session.rules);
        reasons << (session.skipped.size() > 1 ? tr("%1 (%2)").arg(reason).arg(count.rows)
                                               : reason);
    }
    // One reason gives "3 rows skipped: already in the book"; two give "5 rows skipped: already in
    // the book (3), skipped by choice (2)", where the parts add up to the total.
    if (skipped)
        parts << tr("%1 skipped: %2")
                     .arg(skipped == 1 ? tr("1 row") : tr("%1 rows").arg(skipped),
                          reasons.join(tr(", ")));
    if (!session.deleted.empty())
        parts << tr("%1 deleted (not in the source), %2")
                     .arg(EntriesText(session.deleted.size()),
                          NumbersText(session.deleted, session.target));
    return parts.join(tr("; ")) + tr(".");
}
