/*
 * Builds a grid of buttons on each of three tab pages and reports the search-character index the
 * user ends with. The constructor creates the buttons, shows the starting character and opens the
 * tab that PageOf gives for it. Each button carries its index in its object name and in its click
 * handler, and a click goes through Choose, which stores the index and accepts the dialog. OK
 * accepts without touching the stored index.
 */
#include "gui/views/common/CDlgSearchChar.h"

#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "core/strings/StringLibrary.h"
#include "gui/widgets/HelpWindow.h"

#include "ui_CDlgSearchChar.h"

#include <QPushButton>
#include <algorithm>

using namespace dialmap;

namespace {

constexpr int kPerRow = 10;
// Kana indexes start at 1, so with the first letter at 47 there are 46 of them.
constexpr int kKanaCount = kSearchCharFirstLetter - 1; // 46
// Positions left empty on the kana page: the gaps of the ya row (ya . yu . yo).
constexpr int kKanaGaps[] = {36, 38};

// Entries are decoded as code page 932 whatever the interface's own code page is.
QString EntryText(int index) {
    return ToUnicode(SearchCharEntry(index), 932);
}

} // namespace

CDlgSearchChar::CDlgSearchChar(int index, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDlgSearchChar>()), m_index(index) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("searchCharDialog"));
    setWindowTitle(ToUnicode(Str(StrId::TTL_SEARCH_CHARA)));
    m_ui->pageTabs->setTabText(KanaPage, ToUnicode(Str(StrId::TAB_KANA)));
    m_ui->pageTabs->setTabText(LettersPage, ToUnicode(Str(StrId::TAB_ALPHA)));
    m_ui->pageTabs->setTabText(SymbolsPage, ToUnicode(Str(StrId::TAB_KIGOU)));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    BuildPages();
    m_ui->searchCharText->setText(EntryText(index));
    m_ui->pageTabs->setCurrentIndex(PageOf(index));
    InstallHelpTopic(this, kDialogId);
}

CDlgSearchChar::~CDlgSearchChar() = default;

// The upper bounds are exclusive: 72 is still a letter, 73 the first symbol-page index, and 0 or
// 113 falls through to the kana page.
CDlgSearchChar::Page CDlgSearchChar::PageOf(int index) {
    if (index >= kSearchCharFirstLetter && index < kSearchCharFirstDigit)
        return LettersPage;
    if (index >= kSearchCharFirstDigit && index < kSearchCharCount)
        return SymbolsPage;
    return KanaPage;
}

int CDlgSearchChar::page() const {
    return m_ui->pageTabs->currentIndex();
}

// Answers null for an index without a button, such as 0.
QPushButton* CDlgSearchChar::button(int index) const {
    return findChild<QPushButton*>(QStringLiteral("charButton%1").arg(index));
}

// Each page holds its own buttons, so that the keyboard moves through one page at a time.
void CDlgSearchChar::BuildPages() {
    const auto add = [this](QGridLayout* grid, int position, int index) {
        auto* b = new QPushButton(EntryText(index), grid->parentWidget());
        b->setObjectName(QStringLiteral("charButton%1").arg(index));
        // Push buttons in a dialog are auto-default; switched off here, Enter does not click
        // whichever character has the focus.
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QChar(0x3042)) * 2 + 12);
        grid->addWidget(b, position / kPerRow, position % kPerRow);
        connect(b, &QPushButton::clicked, this, [this, index] { Choose(index); });
    };
    int position = 0;
    for (int index = 1; index <= kKanaCount; ++index, ++position) {
        // Positions run ahead of indexes at the gaps: index 36 sits at position 35, 37 skips 36
        // and lands on 37, 38 skips 38 and lands on 39, and 39 starts the next row at 40.
        while (std::find(std::begin(kKanaGaps), std::end(kKanaGaps), position) !=
               std::end(kKanaGaps))
            ++position;
        add(m_ui->kanaGrid, position, index);
    }
    for (int index = kSearchCharFirstLetter; index < kSearchCharFirstDigit; ++index)
        add(m_ui->lettersGrid, index - kSearchCharFirstLetter, index);
    for (int index = kSearchCharFirstDigit; index < kSearchCharCount; ++index)
        add(m_ui->symbolsGrid, index - kSearchCharFirstDigit, index);
    // The stretch goes to the empty row after the last one, so spare height collects below the
    // buttons.
    for (QGridLayout* grid : {m_ui->kanaGrid, m_ui->lettersGrid, m_ui->symbolsGrid})
        grid->setRowStretch(grid->rowCount(), 1);
    // The buttons were made after the form: Tab reaches OK and Cancel after them, as they are
    // laid out.
    QWidget* previous = button(kSearchCharCount - 1);
    for (QAbstractButton* b : m_ui->buttonBox->buttons()) {
        setTabOrder(previous, b);
        previous = b;
    }
}

void CDlgSearchChar::Choose(int index) {
    // Stored before accept(), so index() is already right when exec() returns.
    m_index = index;
    m_ui->searchCharText->setText(EntryText(index));
    accept();
}
