/*
 * Shows an ImageDiff as a two-level tree and asks whether to send. Fill adds one row per changed
 * entry through EntryColumns, and under it one line per changed field through FieldLine. FieldLine
 * looks the field name up in constant tables; the Shown value found there decides how the old and
 * new values are worded. Names and values that the tables do not cover are shown in their raw
 * form, so a change is still listed when it has no title. The dialog sends nothing itself: the
 * caller gets the dialog result and the state of the compare box.
 */
#include "gui/link/CDlgSendCompare.h"

#include "core/document/ImageDiff.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"

#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgSendCompare.h"

#include <QHeaderView>
#include <QPushButton>
#include <algorithm>
#include <charconv>

using namespace dialmap;

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// DiffList grows. The empty text after the switch covers a value outside the enumeration.
QString ListTitle(DiffList list) {
    switch (list) {
    case DiffList::Abbr:
        return CDlgSendCompare::tr("Abbreviated dial");
    case DiffList::Dial:
        return CDlgSendCompare::tr("Dial");
    case DiffList::RelayBox:
        return CDlgSendCompare::tr("Relay box");
    case DiffList::ConfBox:
        return CDlgSendCompare::tr("Confidential box");
    case DiffList::EncBox:
        return CDlgSendCompare::tr("Encryption box");
    case DiffList::EncKey:
        return CDlgSendCompare::tr("Encryption key");
    case DiffList::Own:
        return CDlgSendCompare::tr("Own station information");
    case DiffList::Netfax:
        return CDlgSendCompare::tr("Network fax settings");
    }
    return {};
}

QString KindTitle(DiffKind kind) {
    switch (kind) {
    case DiffKind::Added:
        return CDlgSendCompare::tr("Added");
    case DiffKind::Removed:
        return CDlgSendCompare::tr("Deleted");
    case DiffKind::Changed:
        return CDlgSendCompare::tr("Changed");
    }
    return {};
}

// Picks the formatter in FieldLine: Text, Members and Secret give the quoted text, Kind goes
// through KindValue, and the rest go through ChoiceText.
enum class Shown { Text, Number, OffOn, Speed, Mode, SearchChar, Kind, FileType, Members, Secret };

// One row of the field tables. FIELD must equal the name the diff uses, or for a numbered field
// the part before the digits.
struct FieldInfo {
    const char* field;
    // Only marked for translation here; FieldTitle translates it on use, so the tables can be
    // constexpr. It is null for searchChar alone, whose title depends on the style.
    const char* title; // source text in the CDlgSendCompare context
    Shown shown;
};

// The fields of every list, titled as their screens title them.
constexpr FieldInfo kFields[] = {
    {"name", QT_TRANSLATE_NOOP("CDlgSendCompare", "Name"), Shown::Text},
    {"kind", QT_TRANSLATE_NOOP("CDlgSendCompare", "Kind"), Shown::Kind},
    {"faxNumber", QT_TRANSLATE_NOOP("CDlgSendCompare", "Fax number"), Shown::Text},
    {"number", QT_TRANSLATE_NOOP("CDlgSendCompare", "Dial contents"), Shown::Text},
    {"members", QT_TRANSLATE_NOOP("CDlgSendCompare", "Destination list"), Shown::Members},
    {"speed", QT_TRANSLATE_NOOP("CDlgSendCompare", "TX start speed"), Shown::Speed},
    {"searchChar", nullptr, Shown::SearchChar},
    {"dialMode", QT_TRANSLATE_NOOP("CDlgSendCompare", "Mode"), Shown::Mode},
    {"encKeyNo", QT_TRANSLATE_NOOP("CDlgSendCompare", "Key number"), Shown::Text},
    {"encBoxNo", QT_TRANSLATE_NOOP("CDlgSendCompare", "Encryption box number"), Shown::Text},
    {"subAddress", QT_TRANSLATE_NOOP("CDlgSendCompare", "Subaddress"), Shown::Text},
    {"subPassword", QT_TRANSLATE_NOOP("CDlgSendCompare", "Subaddress password"), Shown::Secret},
    {"programValue", QT_TRANSLATE_NOOP("CDlgSendCompare", "Program value"), Shown::Number},
    {"deviceValue", QT_TRANSLATE_NOOP("CDlgSendCompare", "Device value"), Shown::Number},
    {"password", QT_TRANSLATE_NOOP("CDlgSendCompare", "Password"), Shown::Secret},
    {"printHere", QT_TRANSLATE_NOOP("CDlgSendCompare", "Print here"), Shown::OffOn},
    {"reportSetting", QT_TRANSLATE_NOOP("CDlgSendCompare", "Report return address setting"),
     Shown::OffOn},
    {"reportList", QT_TRANSLATE_NOOP("CDlgSendCompare", "Report return address"), Shown::Members},
    {"destinations", QT_TRANSLATE_NOOP("CDlgSendCompare", "Destination list"), Shown::Members},
    {"netfaxRx", QT_TRANSLATE_NOOP("CDlgSendCompare", "Orvex RX"), Shown::OffOn},
    {"boxNumber", QT_TRANSLATE_NOOP("CDlgSendCompare", "Box number"), Shown::Text},
    {"boxId", QT_TRANSLATE_NOOP("CDlgSendCompare", "Box ID"), Shown::Text},
    {"keyNumber", QT_TRANSLATE_NOOP("CDlgSendCompare", "Key number"), Shown::Text},
    {"printOnRx", QT_TRANSLATE_NOOP("CDlgSendCompare", "Print on RX"), Shown::OffOn},
    {"key", QT_TRANSLATE_NOOP("CDlgSendCompare", "Encryption key"), Shown::Secret},
    {"ownName", QT_TRANSLATE_NOOP("CDlgSendCompare", "Own name"), Shown::Text},
    {"ownName2", QT_TRANSLATE_NOOP("CDlgSendCompare", "Own name (full-width)"), Shown::Text},
    {"ownNumber1", QT_TRANSLATE_NOOP("CDlgSendCompare", "Own tel (port 1)"), Shown::Text},
    {"ownNumber2", QT_TRANSLATE_NOOP("CDlgSendCompare", "Own tel (port 2)"), Shown::Text},
    {"ownId", QT_TRANSLATE_NOOP("CDlgSendCompare", "Own ID"), Shown::Text},
    {"remoteSwitch", QT_TRANSLATE_NOOP("CDlgSendCompare", "Remote switch dial"), Shown::Text},
    {"orvexRx", QT_TRANSLATE_NOOP("CDlgSendCompare", "Orvex RX"), Shown::OffOn},
    {"saveTxOriginal", QT_TRANSLATE_NOOP("CDlgSendCompare", "Save TX original"), Shown::OffOn},
    {"fileType", QT_TRANSLATE_NOOP("CDlgSendCompare", "File type"), Shown::FileType},
    {"rxFileName", QT_TRANSLATE_NOOP("CDlgSendCompare", "RX file name"), Shown::Text},
    {"rxFolder1", QT_TRANSLATE_NOOP("CDlgSendCompare", "RX save folder P1"), Shown::Text},
    {"rxFolder2", QT_TRANSLATE_NOOP("CDlgSendCompare", "RX save folder P2"), Shown::Text},
    {"txFileName", QT_TRANSLATE_NOOP("CDlgSendCompare", "TX file name"), Shown::Text},
    {"txFolder1", QT_TRANSLATE_NOOP("CDlgSendCompare", "TX save folder P1"), Shown::Text},
    {"txFolder2", QT_TRANSLATE_NOOP("CDlgSendCompare", "TX save folder P2"), Shown::Text},
    {"host", QT_TRANSLATE_NOOP("CDlgSendCompare", "IP address or host name"), Shown::Text},
    {"mail", QT_TRANSLATE_NOOP("CDlgSendCompare", "Admin's e-mail address"), Shown::Text},
    {"account", QT_TRANSLATE_NOOP("CDlgSendCompare", "SMTP authentication account"), Shown::Text},
};

// Fields that come numbered (program1, permitId3): the stem and a title that takes the number.
constexpr FieldInfo kNumberedFields[] = {
    {"program", QT_TRANSLATE_NOOP("CDlgSendCompare", "Program text %1"), Shown::Text},
    {"permitNumber", QT_TRANSLATE_NOOP("CDlgSendCompare", "Permitted number %1"), Shown::Text},
    {"permitId", QT_TRANSLATE_NOOP("CDlgSendCompare", "Permitted ID %1"), Shown::Text},
    {"permitNumber2_", QT_TRANSLATE_NOOP("CDlgSendCompare", "Permitted number 2, no. %1"),
     Shown::Text},
};

// A null INFO means the field is in neither table. INFO points into the constant tables, so it
// stays valid, and a NUMBER of 0 stands for a field without a number.
struct FoundField {
    const FieldInfo* info = nullptr;
    int number = 0; // of a numbered field
};

// Exact names are tried first and numbered stems second, so "programValue" is found as itself,
// while "program12" gives the stem "program" and the number 12.
FoundField FindField(std::string_view field) {
    for (const FieldInfo& f : kFields)
        if (field == f.field)
            return {&f};
    // One stem may begin another. "permitNumber2_3" starts with "permitNumber", but the rest,
    // "2_3", is not all digits, so the loop goes on to "permitNumber2_" and finds number 3.
    // "permitNumber2" is number 2 of the shorter stem.
    for (const FieldInfo& f : kNumberedFields) {
        const std::string_view stem(f.field);
        // A stem without digits is no match; all_of would accept the empty rest and std::stoi
        // would then throw.
        if (!field.starts_with(stem) || field.size() == stem.size())
            continue;
        const std::string_view digits = field.substr(stem.size());
        // Three digits at most, and nothing but digits, keep std::stoi from throwing.
        if (digits.size() <= 3 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {&f, std::stoi(std::string(digits))};
    }
    return {};
}

// Makes no range check of its own: ChoiceText tests the row against the table's size, and
// KindValue passes only rows 0 to 12.
QString TableText(TableId table, int row) {
    return ToUnicode(TableRow(table, row));
}

// A choice as the screens name it; a value outside the choices as its number.
QString ChoiceText(Shown shown, const std::string& value, CompareSearchStyle style) {
    // The whole value has to be a number. Empty text, "12a" or a number too large for int is
    // returned as it stands.
    int n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size())
        return QString::fromStdString(value);
    // ROWS is the number of choices in the table. With three speeds, "2" gives the text of row 2,
    // while "3" and "-1" are shown as numbers.
    const auto row = [&](TableId table, int rows) {
        return n >= 0 && n < rows ? TableText(table, n) : QString::number(n);
    };
    switch (shown) {
    case Shown::OffOn:
        return row(TableId::OffOn, 2);
    case Shown::Speed:
        return row(TableId::SpeedStr, 3);
    case Shown::Mode:
        return row(TableId::DialModeShown, 3);
    case Shown::FileType:
        return row(TableId::FileTypeStr, 2);
    case Shown::SearchChar: {
        const std::string label =
            SearchCharLabel(n, style.searchCharMode, style.tagMode, IsJapaneseInterface());
        // A dash marks a search character that has no label, so the line does not end in nothing.
        return label.empty() ? QStringLiteral("-") : ToUnicode(label);
    }
    // Shown::Number ends here. The value is printed from the parsed number, so "007" reads 7.
    default:
        return QString::number(n);
    }
}

// The kind words of a dial ("one-touch", "program 2") as the dial list shows them.
QString KindValue(const std::string& value) {
    // These words must match the diff's spelling exactly; the number beside each is its row in the
    // table of kinds.
    static const std::pair<std::string_view, int> kKinds[] = {
        {"one-touch", 0}, {"chain", 1}, {"text", 2}, {"group", 3}};
    for (const auto& [word, row] : kKinds)
        if (value == word)
            return TableText(TableId::q_1tchfunc_2, row);
    constexpr std::string_view kProgram = "program ";
    int n = 0;
    // The number must fill the rest of the text. "program 3" gives row 6 and "program 9" gives row
    // 12, while "program 0" and "program x" fall through to the raw text.
    if (value.starts_with(kProgram)) {
        const char* first = value.data() + kProgram.size();
        const char* last = value.data() + value.size();
        const auto [end, error] = std::from_chars(first, last, n);
        // Program types 1 to 8 are rows 4 to 11; row 12 is "other".
        if (error == std::errc() && end == last && n >= 1)
            return TableText(TableId::q_1tchfunc_2, n <= 8 ? n + 3 : 12);
    }
    return QString::fromStdString(value);
}

// A number as the lists show it: four digits for dials, two for boxes and keys.
QString ListNumber(int number, int digits) {
    // Pads with zeros but never cuts: 12 with four digits is "0012", and 12345 stays whole.
    return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

// A destination of a member list ("abbr 12", "dial 5", "fax 0312 sub 99") by list and number.
QString DestinationText(const std::string& label, int codePage) {
    // The label is decoded as a whole before its prefix is tested, because a fax destination may
    // carry typed text after the prefix.
    const QString text = ToUnicode(label, codePage);
    // PREFIX includes its trailing space, so what follows is the bare number: "abbr 12" becomes
    // "Abbreviated dial 0012". A rest that is not a number is put into the title unchanged.
    const auto numbered = [&](QLatin1StringView prefix, const QString& title) -> QString {
        bool ok = false;
        const int number = text.mid(prefix.size()).toInt(&ok);
        return title.arg(ok ? ListNumber(number, 4) : text.mid(prefix.size()));
    };
    if (text.startsWith(QLatin1StringView("abbr ")))
        return numbered(QLatin1StringView("abbr "), CDlgSendCompare::tr("Abbreviated dial %1"));
    if (text.startsWith(QLatin1StringView("dial ")))
        return numbered(QLatin1StringView("dial "), CDlgSendCompare::tr("Dial %1"));
    if (text.startsWith(QLatin1StringView("chain ")))
        return numbered(QLatin1StringView("chain "), CDlgSendCompare::tr("Chain %1"));
    if (text == QLatin1StringView("sub password"))
        return CDlgSendCompare::tr("subaddress password");
    if (text.startsWith(QLatin1StringView("fax "))) {
        const QString typed = text.mid(4);
        // The first " sub " splits the number from the subaddress. In "fax 0312 sub 99" the typed
        // part is "0312 sub 99" and the mark is at 4, so the left part is "0312" and the text from
        // 9 on is "99".
        const qsizetype sub = typed.indexOf(QLatin1StringView(" sub "));
        if (sub < 0)
            return CDlgSendCompare::tr("fax %1").arg(typed);
        // Both texts go into one arg call. With two chained calls, a "%2" inside the typed number
        // would be taken for the second placeholder.
        return CDlgSendCompare::tr("fax %1 subaddress %2").arg(typed.left(sub), typed.mid(sub + 5));
    }
    return text;
}

} // namespace

// Returns empty text for an unknown field, and FieldLine then uses the raw field name.
QString CDlgSendCompare::FieldTitle(std::string_view field, CompareSearchStyle style) {
    const FoundField found = FindField(field);
    if (!found.info)
        return {};
    // Must come before the title is read, which is null for this field.
    if (found.info->shown == Shown::SearchChar)
        return style.searchCharMode ? tr("Search character") : tr("Tag");
    const QString title = tr(found.info->title);
    return found.number ? title.arg(found.number) : title;
}

// The first case that fits decides the line: a secret, then a change in a member list, then the
// values before and after.
QString CDlgSendCompare::FieldLine(const FieldDiff& f, int codePage, CompareSearchStyle style) {
    const FoundField found = FindField(f.field);
    QString title = FieldTitle(f.field, style);
    if (title.isEmpty())
        title = QString::fromStdString(f.field);
    const QString line = title + QStringLiteral(": ");
    // Tested before anything else, so that neither values nor list members of a secret field reach
    // the line. The decision rests on the diff's flag, not on the Shown value in the table.
    if (f.secret)
        return line + tr("changed");
    // A list is told by its differences, not by its full contents. With "dial 5" removed and "abbr
    // 12" added, the line reads "Destination list: removed Dial 0005, added Abbreviated dial
    // 0012". A list whose members only moved reads "order changed".
    if (!f.removed.empty() || !f.added.empty() || f.reordered) {
        QStringList parts;
        for (const std::string& d : f.removed)
            parts << tr("removed %1").arg(DestinationText(d, codePage));
        for (const std::string& d : f.added)
            parts << tr("added %1").arg(DestinationText(d, codePage));
        if (f.reordered)
            parts << tr("order changed");
        return line + parts.join(tr(", "));
    }
    // A field the tables do not know is shown as quoted text.
    const Shown shown = found.info ? found.info->shown : Shown::Text;
    const auto value = [&](const std::string& v) {
        switch (shown) {
        case Shown::Text:
        case Shown::Members:
        case Shown::Secret:
            // The quotes make an empty value visible as "" and show leading or trailing spaces.
            return '"' + ToUnicode(v, codePage) + '"';
        case Shown::Kind:
            return KindValue(v);
        default:
            return ChoiceText(shown, v, style);
        }
    };
    return line + value(f.before) + QStringLiteral(" \u2192 ") + value(f.after);
}

// SENDALL changes only the wording of the button and the check box here; DIFF is read while the
// tree is filled and is not kept.
CDlgSendCompare::CDlgSendCompare(const ImageDiff& diff, bool sendAll, bool compareChecked,
                                 int codePage, CompareSearchStyle style, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgSendCompare>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("sendCompareDialog"));
    InstallHelpTopic(this, kDialogId);
    // The accept role ties the added button to the box's accepted signal, which is connected
    // below.
    QPushButton* send = ui->buttonBox->addButton(sendAll ? tr("Send &All") : tr("&Send"),
                                                 QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("sendButton"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Cancel is the default: a send is never one stray Enter away.
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ui->compareCheck->setText(sendAll ? tr("&Compare with the device before Send all data")
                                      : tr("&Compare with the device before Send data"));
    ui->compareCheck->setChecked(compareChecked);
    Fill(diff, codePage, style);
}

CDlgSendCompare::~CDlgSendCompare() = default;

// Reads the check box itself, so the caller can ask after the dialog has closed, as long as the
// object exists.
bool CDlgSendCompare::compareChecked() const {
    return ui->compareCheck->isChecked();
}

// The order must match the tree's columns: list, number, name, kind. A single-record list has no
// number. Entry 7 reads "0007" in the dial lists and "07" in the others.
QStringList CDlgSendCompare::EntryColumns(const EntryDiff& e, int codePage) {
    return {
        ListTitle(e.list),
        IsSingleRecord(e.list)
            ? QString()
            : ListNumber(e.number, e.list == DiffList::Abbr || e.list == DiffList::Dial ? 4 : 2),
        ToUnicode(e.name, codePage), KindTitle(e.kind)};
}

void CDlgSendCompare::Fill(const ImageDiff& diff, int codePage, CompareSearchStyle style) {
    // This text stays when there are no entries; one entry and several have their own sentences,
    // so each can be translated whole.
    QString summary = tr("The device already holds this data: sending changes nothing.");
    if (diff.entries.size() == 1)
        summary = tr("Sending changes 1 entry on the device:");
    else if (!diff.entries.empty())
        summary = tr("Sending changes %1 entries on the device:").arg(diff.entries.size());
    ui->summaryLabel->setText(KeepPhrasesTogether(summary));
    for (const EntryDiff& e : diff.entries) {
        // The tree owns the row and the row owns its field lines through the parent passed to the
        // constructor, so nothing is deleted by hand.
        auto* row = new QTreeWidgetItem(ui->changeTree, EntryColumns(e, codePage));
        for (const FieldDiff& f : e.fields)
            new QTreeWidgetItem(row,
                                {QString(), QString(), QString(), FieldLine(f, codePage, style)});
    }
    // Called after the loop because it opens only rows that already exist.
    ui->changeTree->expandAll();
    ui->changeTree->setVisible(!diff.empty());
    // The fourth column is left out: it also holds the field lines, whose length would set its
    // width.
    for (int c = 0; c < 3; ++c)
        ui->changeTree->resizeColumnToContents(c);
}
