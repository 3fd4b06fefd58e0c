#pragma once

#include "core/book/BookCheck.h"

#include <QJsonObject>
#include <QString>

// How the tool names an entry of the address book in its text and JSON output: the list as the
// check names it (a member list that a delete repairs may be a relay box's), the number as the
// lists show it.
inline const char* ListKey(dialmap::BookList list) {
    switch (list) {
    case dialmap::BookList::Abbr:
        return "abbr";
    case dialmap::BookList::Dial:
        return "dial";
    case dialmap::BookList::RelayBox:
        return "relay";
    }
    return "";
}

// "abbr 3" / "dial 12".
inline QString EntryName(const dialmap::EntryRef& entry) {
    return QStringLiteral("%1 %2").arg(QLatin1String(ListKey(entry.list))).arg(ShownNumber(entry));
}

inline QJsonObject EntryJson(const dialmap::EntryRef& entry) {
    return {{"list", ListKey(entry.list)}, {"number", ShownNumber(entry)}};
}
