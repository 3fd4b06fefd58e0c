#pragma once

#include "core/book/BookCheck.h"
#include "core/format/ImportMatch.h"
#include "core/format/ImportSession.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

// The words the import uses for what it found and what it did: a row's problem, its match, its
// choice, the counts above the confirmation list and the summary after an add or an overwrite.
class ImportWords {
    Q_DECLARE_TR_FUNCTIONS(ImportWords)
public:
    // "0005", or "abbreviated 0005" / "dial 0005" for an entry outside the target list.
    static QString EntryText(dialmap::EntryRef entry, dialmap::ImportTarget target);
    // The name and fax number ENTRY holds in BOOK (empty when the book has no such entry).
    static std::pair<QString, QString> EntryAddress(const dialmap::DialBook& book,
                                                    dialmap::EntryRef entry);
    // What the entries a row matches hold: "0001 Osaka Branch, 0661234567", one a line.
    static QString MatchTip(const dialmap::RowMatch& match, const dialmap::DialBook& book,
                            dialmap::ImportTarget target);
    static QString ProblemText(dialmap::RowProblem problem, const dialmap::ImportRules& rules);
    static QString MatchText(const dialmap::RowMatch& match, dialmap::ImportTarget target);
    static QString ChoiceText(dialmap::RowChoice choice, const dialmap::RowMatch& match,
                              dialmap::ImportTarget target);
    static QString ChoiceName(dialmap::RowChoice choice);
    // "12 new, 30 already in the book, 3 differ, 1 repeated in the file".
    static QString CountsText(const dialmap::MatchCounts& counts);
    static QString SkipText(const dialmap::SkipReason& reason, const dialmap::ImportRules& rules);
    // "4 entries added, numbers 0010–0013; 1 row skipped: fax number missing."
    static QString Summary(const dialmap::ImportSession& session);
};
