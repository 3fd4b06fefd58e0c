#pragma once

#include "core/book/AbbrList.h"
#include "core/rules/CompositionReading.h"

#include <QObject>
#include <QString>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The tag or search-character row of the entry dialogs (Japanese interface): a combo box of the
// ten tags in tag mode, a read-only character with a "..." button that opens the character list
// in search-character mode. With a name field, the first name typed while the name is empty
// chooses the character, from the reading the input method showed when there was one (the
// kana typed, not the kanji they were converted to).
class CSearchCharRow : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QWidget* label = nullptr; // a QLabel, or the check box of a dialog that edits several
        QComboBox* tagCombo = nullptr;
        QLineEdit* charText = nullptr;
        QPushButton* charButton = nullptr;
        QLineEdit* nameEdit = nullptr; // null: the character is never chosen from a name
        QString tagText;               // the label in tag mode; empty: "&Tag:"
    };

    // SHOWN: the interface has the row at all. VALUE: the entry's tag or search-character index.
    CSearchCharRow(const Widgets& widgets, bool shown, bool japaneseInterface,
                   const dialmap::SearchCharStyle& style, int32_t value, QObject* parent);

    // The value to store: the combo box's tag, or the kept value when it shows none (the row
    // hidden, or a value outside the list).
    int32_t value() const;
    bool shown() const { return m_shown; }
    // Enables the combo box, character and button (not the label).
    void setEnabled(bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TagMode() const { return !m_style.searchCharMode; }
    QString Text(int32_t value) const;
    void Show();
    void NameChanged();
    void OpenPicker();

    Widgets m_w;
    bool m_shown;
    bool m_japanese;
    dialmap::SearchCharStyle m_style;
    int32_t m_value;
    bool m_auto = false;
    dialmap::CompositionReading m_reading; // of the name the input method composed
};
