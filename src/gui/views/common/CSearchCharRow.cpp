/*
 * Runs the tag or search-character row on widgets that belong to the surrounding dialog. The
 * constructor shows the controls of one mode, displays the starting value and hooks the name
 * field. From then on m_value changes through NameChanged or OpenPicker, each followed by Show,
 * while a tag picked in the combo box stays there until value() reads it. The name field must hold
 * its starting text before the row is created, because that text decides whether a typed name may
 * choose the character.
 */
#include "gui/views/common/CSearchCharRow.h"

#include "core/book/EntryChecks.h"
#include "core/platform/CodePage.h"
#include "core/rules/SearchChar.h"
#include "gui/views/common/CDlgSearchChar.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/FormFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace dialmap;

CSearchCharRow::CSearchCharRow(const Widgets& widgets, bool shown, bool japaneseInterface,
                               const SearchCharStyle& style, int32_t value, QObject* parent)
    : QObject(parent), m_w(widgets), m_shown(shown), m_japanese(japaneseInterface), m_style(style),
      m_value(value) {
    // Label, combo box, text and button are used without a null check in either mode; only the
    // name field may be missing.
    m_w.label->setVisible(shown);
    m_w.tagCombo->setVisible(shown && TagMode());
    m_w.charText->setVisible(shown && !TagMode());
    m_w.charButton->setVisible(shown && !TagMode());
    if (shown && TagMode()) {
        // Tags are added in group order, so a combo box index is the tag value itself.
        for (int group = 0; group < kSearchCharGroupCount; ++group)
            m_w.tagCombo->addItem(Text(group));
        const QString text = m_w.tagText.isEmpty() ? tr("&Tag:") : m_w.tagText;
        if (auto* label = qobject_cast<QLabel*>(m_w.label)) {
            label->setText(text);
            label->setBuddy(m_w.tagCombo);
        } else if (auto* button = qobject_cast<QAbstractButton*>(m_w.label)) {
            button->setText(text);
        }
    }
    if (shown && !TagMode()) {
        // The "..." button is the row's control: the label's access key and name are its own.
        if (auto* label = qobject_cast<QLabel*>(m_w.label))
            SetBuddy(label, m_w.charButton);
        else if (auto* button = qobject_cast<QAbstractButton*>(m_w.label))
            m_w.charButton->setAccessibleName(LabelName(button->text()));
    }
    Show();
    if (m_w.nameEdit) {
        // An entry that already has a name keeps its character until the name is emptied.
        m_auto = form::Bytes(m_w.nameEdit).empty();
        connect(m_w.nameEdit, &QLineEdit::textChanged, this, &CSearchCharRow::NameChanged);
        // The filter sees an input method event before the line edit does, so the reading is
        // recorded by the time the committed text triggers NameChanged.
        m_w.nameEdit->installEventFilter(this);
    }
    connect(m_w.charButton, &QPushButton::clicked, this, &CSearchCharRow::OpenPicker);
}

QString CSearchCharRow::Text(int32_t value) const {
    return ToUnicode(SearchCharLabel(value, m_style.searchCharMode, m_style.tagMode, m_japanese),
                     m_japanese ? 932 : InterfaceCodePage());
}

void CSearchCharRow::Show() {
    if (!m_shown)
        return;
    // A value outside the groups selects nothing (-1); value() then still returns it, so opening
    // and confirming the dialog does not alter it.
    if (TagMode())
        m_w.tagCombo->setCurrentIndex(m_value >= 0 && m_value < kSearchCharGroupCount ? m_value
                                                                                      : -1);
    else
        m_w.charText->setText(Text(m_value));
}

int32_t CSearchCharRow::value() const {
    if (m_shown && TagMode())
        return ChoiceOrKept(m_w.tagCombo->currentIndex(), m_value);
    return m_value;
}

void CSearchCharRow::setEnabled(bool enabled) {
    m_w.tagCombo->setEnabled(enabled);
    m_w.charText->setEnabled(enabled);
    m_w.charButton->setEnabled(enabled);
}

bool CSearchCharRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_w.nameEdit && event->type() == QEvent::InputMethod) {
        const auto* ime = static_cast<QInputMethodEvent*>(event);
        m_reading.Update(ime->preeditString(), ime->commitString());
    }
    // The base class answers false, so the line edit goes on to handle the event.
    return QObject::eventFilter(watched, event);
}

// The first name typed gives the search character: from the reading the input method showed
// before it converted and committed the text, else from the name itself.
void CSearchCharRow::NameChanged() {
    const std::string name = form::Bytes(m_w.nameEdit);
    // Taken ahead of the early returns, so every text change collects the reading, even one that
    // does not use it.
    const QString reading = m_reading.Take();
    if (name.empty()) {
        // Emptying the name arms the choice again but leaves the present character in place.
        m_auto = true;
        return;
    }
    if (!m_auto || !m_shown)
        return;
    const std::string text = reading.isEmpty() ? name : FromUnicode(reading);
    m_value = AutoSearchChar(text, m_japanese, m_style);
    // One choice per name: the first text typed into an empty field sets the value, and further
    // typing returns early until the field is emptied.
    m_auto = false;
    Show();
}

void CSearchCharRow::OpenPicker() {
    CDlgSearchChar picker(m_value, m_w.charButton->window());
    if (picker.exec() != QDialog::Accepted)
        return;
    m_value = picker.index();
    Show();
}
