#pragma once

#include "core/format/ContactImport.h"
#include "core/format/ImportText.h"

#include <QString>

#include <string_view>

// Reading vCard files (".vcf", versions 2.1, 3.0 and 4.0): one row per fax number of each card.
namespace dialmap {

// The number of cards of a text (its "BEGIN:VCARD" lines).
size_t CountVCards(const ImportText& text);

// The cards of a vCard file, several per file. Folded lines are joined; values of version 2.1
// may be quoted-printable and name their character set (CHARSET=), other values are UTF-8 (a
// file that is not UTF-8 is taken in the interface code page). The name is FN, else N, else
// ORG; every TEL whose types include FAX gives a row, its types in the row's origin. A card
// without a fax number, and one that does not end before the next card or the end of the file,
// give no row and are listed. At most kMaxImportRows rows.
ContactRows ReadVCard(const ImportText& text, const ImportRules& rules);
ContactRows ReadVCard(const QString& path, const ImportRules& rules);

} // namespace dialmap
