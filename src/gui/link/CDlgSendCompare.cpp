/*
 * Shows what a send would change before it happens and lets the user go on or cancel. The
 * constructor sets up the buttons and the check box for the kind of send, then Fill turns the diff
 * into a summary line and a two-level tree. The dialog sends and stores nothing itself: the caller
 * acts on the exec() result and on compareChecked().
 */
#include "gui/link/CDlgSendCompare.h"

#include "core/document/ImageDiff.h"
#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"

#include "ui_CDlgSendCompare.h"

#include <QHeaderView>
#include <QPushButton>

using namespace dialmap;

namespace {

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
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new list has no title here.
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

// One field in the interface language.
QString FieldText(const FieldDiff& f, int codePage) {
    // The two words and the arrow are supplied from here, so FieldDiffText can build its text
    // without knowing about translation.
    return FieldDiffText(f, codePage,
                         {CDlgSendCompare::tr("changed"), CDlgSendCompare::tr("order changed"),
                          QStringLiteral(" \u2192 ")});
}

} // namespace

CDlgSendCompare::CDlgSendCompare(const ImageDiff& diff, bool sendAll, bool compareChecked,
                                 int codePage, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CDlgSendCompare>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("sendCompareDialog"));
    // The accept role makes the button box emit accepted on a click, so the button needs no
    // connection of its own.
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
    Fill(diff, codePage);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
CDlgSendCompare::~CDlgSendCompare() = default;

bool CDlgSendCompare::compareChecked() const {
    return ui->compareCheck->isChecked();
}

// Names in the diff are device bytes, and codePage decides how they and the field texts are turned
// into Unicode.
void CDlgSendCompare::Fill(const ImageDiff& diff, int codePage) {
    // The starting text covers an empty diff; one entry gets the singular sentence, and five give
    // "Sending changes 5 entries on the device:".
    QString summary = tr("The device already holds this data: sending changes nothing.");
    if (diff.entries.size() == 1)
        summary = tr("Sending changes 1 entry on the device:");
    else if (!diff.entries.empty())
        summary = tr("Sending changes %1 entries on the device:").arg(diff.entries.size());
    ui->summaryLabel->setText(KeepPhrasesTogether(summary));
    for (const EntryDiff& e : diff.entries) {
        // The tree owns the row and the row owns its field lines, so nothing is deleted here.
        auto* row = new QTreeWidgetItem(
            ui->changeTree,
            {ListTitle(e.list), IsSingleRecord(e.list) ? QString() : QString::number(e.number),
             ToUnicode(e.name, codePage), KindTitle(e.kind)});
        // Field lines use the fourth column, under the kind of change, and leave the first three
        // empty.
        for (const FieldDiff& f : e.fields)
            new QTreeWidgetItem(row, {QString(), QString(), QString(), FieldText(f, codePage)});
    }
    ui->changeTree->expandAll();
    ui->changeTree->setVisible(!diff.empty());
    // Only the first three columns are fitted; the fourth holds the long field texts and is left
    // out.
    for (int c = 0; c < 3; ++c)
        ui->changeTree->resizeColumnToContents(c);
}
