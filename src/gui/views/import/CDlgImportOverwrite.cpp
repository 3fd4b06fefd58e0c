/*
 * Lists the entry numbers of the target book, free or taken, and lets the user pick the one an
 * overwrite starts from. The constructor fills the list and proposes the first free number.
 * accept() turns the number shown in the selected row back into an index, has PlanOverwrite() work
 * out what the given count of rows would write, and asks with that plan's text. start() gives the
 * chosen index only once accept() has run to its end; before that it is 0.
 */
#include "gui/views/import/CDlgImportOverwrite.h"

#include "core/book/AbbrList.h"
#include "core/format/ImportPlacement.h"
#include "core/platform/CodePage.h"
#include "core/strings/PhraseBreaks.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/CSortListCtrl.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgImportOverwrite.h"

#include <QHeaderView>

using namespace dialmap;

CDlgImportOverwrite::CDlgImportOverwrite(const ImportDialogSession& session, size_t rowCount,
                                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgImportOverwrite>()), m_session(session),
      m_rowCount(rowCount) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("importOverwriteDialog"));
    const bool abbr = session.target == ImportTarget::Abbreviated;
    if (abbr)
        setWindowTitle(tr("Overwrite the abbreviated dials"));
    m_ui->titleLabel->setText(KeepPhrasesTogether(
        ToUnicode(Str(abbr ? StrId::TTL_SETNUM_SEL_ABBR : StrId::TTL_SETNUM_SEL_1TCH))));
    QTreeWidget* list = m_ui->entryList;
    SetBuddy(m_ui->titleLabel, list);
    list->setColumnCount(3);
    list->setHeaderLabels({ToUnicode(Str(StrId::stNo)), ToUnicode(Str(StrId::stDestName)),
                           ToUnicode(Str(StrId::stFaxno))});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const DialBook& book = session.book;
    const size_t count = session.capacity();
    QList<QTreeWidgetItem*> items;
    for (size_t i = 0; i < count; ++i) {
        // Abbreviated entries are numbered from 0 and the other list from 1, so index 4 has number
        // 4 or number 5. accept() takes the same offset off again.
        const int number = abbr ? int(i) : int(i) + 1;
        std::string name, fax;
        if (abbr && book.abbr[i].registered == 1) {
            name = book.abbr[i].name;
            fax = book.abbr[i].faxNumber;
        } else if (!abbr && book.dials[i].registered == 1) {
            name = book.dials[i].name;
            // Only a one-touch dial's number is a fax number.
            if (book.dials[i].kind == kWorkOneTouch)
                fax = book.dials[i].number;
        }
        // Free entries get a row too, with name and number left empty, so the item made here for
        // entry i is the i-th of the list. The proposal below relies on that.
        items.append(new QTreeWidgetItem(
            QStringList{ToUnicode(EntryNumberText(number)), ToUnicode(name), ToUnicode(fax)}));
    }
    list->addTopLevelItems(items);
    // The first free number is proposed; the user may choose any other.
    const std::vector<size_t> free = FreeEntries(book, session.target);
    // A full book has no free entry, and an index at or above the capacity has no row, so neither
    // gives a proposal.
    if (!free.empty() && free.front() < count) {
        QTreeWidgetItem* first = list->topLevelItem(int(free.front()));
        list->setCurrentItem(first);
        first->setSelected(true);
        list->scrollToItem(first);
    }
    list->setColumnWidth(0, 60);
    list->setColumnWidth(1, 180);
    list->header()->setStretchLastSection(true);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgImportOverwrite::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CDlgImportOverwrite::accept);
    list->setFocus();
    InstallHelpTopic(this, kDialogId);
}

CDlgImportOverwrite::~CDlgImportOverwrite() = default;

void CDlgImportOverwrite::accept() {
    QTreeWidget* list = m_ui->entryList;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Returning before QDialog::accept() is what keeps the dialog open, here and at each check
    // below.
    if (selected.size() != 1) {
        m_session.Show(MessageCode::ImportSelectNumber);
        list->setFocus();
        return;
    }
    // The rows may be sorted by any column: the entry is the number its row shows.
    const int number = CSortListCtrl::ReadNumber(selected.front()->text(0));
    const int first = m_session.target == ImportTarget::Abbreviated ? 0 : 1;
    // Below the first number the subtraction would wrap round to a huge size_t.
    if (number < first)
        return;
    const size_t start = size_t(number - first);
    const size_t capacity = m_session.capacity();
    const std::optional<OverwritePlan> plan =
        PlanOverwrite(m_session.target, capacity, start, m_rowCount, m_session.japanese());
    if (!plan)
        return;
    const std::string text = plan->Text(InterfaceLanguage());
    const MessageAnswer answer = ShowFormattedMessage(
        m_session.messages, plan->text, text, MessageButtons::OkCancel,
        plan->informationIcon ? MessageIcon::Information : MessageIcon::Exclamation);
    if (answer != MessageAnswer::Ok) {
        list->setFocus();
        return;
    }
    // Stored only after the OK, so a declined question leaves the start as it was and the user can
    // pick another row.
    m_start = start;
    QDialog::accept();
}
