/*
 * Puts the results of the book check and of the where-used search into words and into places in
 * the navigation tree. EntryText names an entry, and ProblemText uses it to name the other entry
 * of a problem. TreeEntryOf and ListIndexOf turn the same reference into the target a report row
 * opens. None of the functions keeps state; names come from the book passed in.
 */
#include "gui/views/check/CheckTexts.h"

#include "core/book/DialBook.h"
#include "core/navigation/Navigation.h"
#include "core/platform/CodePage.h"

#include <QCoreApplication>

using namespace dialmap;

namespace checktext {

namespace {

// The texts of this file, in the translation context "CheckTexts" (lupdate reads X::tr).
struct CheckTextsText {
    Q_DECLARE_TR_FUNCTIONS(CheckTexts)
};

// The index is compared with the size of the list, so a reference past its end gives an empty name
// instead of a bad access. A relay box also has no name here.
QString NameOf(const DialBook& book, const EntryRef& entry) {
    if (entry.list == BookList::Abbr && entry.index < book.abbr.size())
        return ToUnicode(book.abbr[entry.index].name);
    if (entry.list == BookList::Dial && entry.index < book.dials.size())
        return ToUnicode(book.dials[entry.index].name);
    return {};
}

} // namespace

QString EntryText(const DialBook& book, const EntryRef& entry) {
    const int number = ShownNumber(entry);
    QString text;
    switch (entry.list) {
    case BookList::Abbr:
        // The number is padded with zeros to four digits, so 12 becomes 0012.
        text = CheckTextsText::tr("Abbreviated dial %1").arg(number, 4, 10, QLatin1Char('0'));
        break;
    case BookList::Dial:
        text = CheckTextsText::tr("Dial %1").arg(number, 4, 10, QLatin1Char('0'));
        break;
    case BookList::RelayBox:
        // A relay box returns at once, since NameOf has no name to add; its number takes two
        // digits.
        return CheckTextsText::tr("Relay box %1").arg(number, 2, 10, QLatin1Char('0'));
    }
    const QString name = NameOf(book, entry);
    // An entry without a name shows its number alone, with no trailing blank.
    return name.isEmpty() ? text : text + QLatin1Char(' ') + name;
}

QString ProblemText(const DialBook& book, const CheckProblem& p) {
    const QString value = ToUnicode(p.value);
    // Stays empty when the problem has no other entry, so a case that inserts it needs p.other to
    // be set by the check.
    const QString other = p.other ? EntryText(book, *p.other) : QString();
    switch (p.code) {
    case CheckCode::DanglingReference:
        return CheckTextsText::tr("Lists %1, which is not registered").arg(other);
    case CheckCode::BadReference:
        return CheckTextsText::tr("Lists \"%1\", which names no entry of the device").arg(value);
    case CheckCode::ChainNotChain:
        return CheckTextsText::tr("Dials %1 as a chain, but it is no chain dial").arg(other);
    case CheckCode::NameTooLong:
        return CheckTextsText::tr("The name is longer than the device keeps");
    case CheckCode::FaxNumberMissing:
        return CheckTextsText::tr("No fax number");
    case CheckCode::FaxNumberInvalid:
        return CheckTextsText::tr("The number \"%1\" has characters the device does not dial")
            .arg(value);
    case CheckCode::FaxNumberTooLong:
        return CheckTextsText::tr("The fax number has more digits than the device keeps");
    case CheckCode::KeyNotRegistered:
        return CheckTextsText::tr("Encrypted TX with key number \"%1\", which is not registered")
            .arg(value);
    case CheckCode::EncBoxInvalid:
        return CheckTextsText::tr("Encrypted TX without a four-digit box number");
    case CheckCode::SubAddressMissing:
        return CheckTextsText::tr("Subaddress TX without a subaddress");
    case CheckCode::ListEmpty:
        return CheckTextsText::tr("No destinations");
    case CheckCode::ListTooLong:
        // The count arrives as text in p.value: a value of 120 reads "120 destinations: more than
        // the device takes".
        return CheckTextsText::tr("%1 destinations: more than the device takes").arg(value);
    case CheckCode::TooManyComposites:
        return CheckTextsText::tr("More group and program dials than the device keeps");
    case CheckCode::DuplicateFaxNumber:
        return CheckTextsText::tr("The same fax number as %1").arg(other);
    case CheckCode::RelaySubAddressTaken:
        return CheckTextsText::tr("The subaddress \"%1\" is also another box's number").arg(value);
    }
    // A code without a case gives an empty text and not an error; a new code needs its own
    // sentence above.
    return {};
}

QString UseText(UseKind kind) {
    switch (kind) {
    case UseKind::Group:
        return CheckTextsText::tr("Group dial");
    case UseKind::Program:
        return CheckTextsText::tr("Program dial");
    case UseKind::ChainPrefix:
        return CheckTextsText::tr("Chain before a destination");
    case UseKind::RelayBox:
        return CheckTextsText::tr("Relay destination");
    case UseKind::RelayReport:
        return CheckTextsText::tr("Relay report address");
    }
    return {};
}

// For the two dial lists the index is passed on unchanged. The -1 of a relay box makes
// CDlgBookList::OpenRow show the tree entry without selecting a record.
int ListIndexOf(const EntryRef& entry) {
    return entry.list == BookList::RelayBox ? -1 : int(entry.index);
}

int TreeEntryOf(const EntryRef& entry) {
    switch (entry.list) {
    case BookList::Abbr:
        return entry::kAbbreviated;
    case BookList::Dial:
        return entry::kDial;
    case BookList::RelayBox:
        return entry::kBox;
    }
    // A list without a case falls back to the dial list, so the caller still gets an entry that
    // exists.
    return entry::kDial;
}

} // namespace checktext
