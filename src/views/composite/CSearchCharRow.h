#pragma once

#include "views/dial/AbbrList.h"

#include <QObject>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tag or search-character row of the group, program and chain dialogs (Japanese interface):
// a combo box of the ten tags in tag mode, a read-only character with a "..." button that opens
// the character list in search-character mode. While the name is empty the first name typed
// chooses the character.
class CSearchCharRow : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QLabel* label = nullptr;
        QComboBox* tagCombo = nullptr;
        QLineEdit* charText = nullptr;
        QPushButton* charButton = nullptr;
        QLineEdit* nameEdit = nullptr;
    };

    // SHOWN: the interface has the row at all. VALUE: the entry's tag or search-character index.
    CSearchCharRow(const Widgets& widgets, bool shown, bool japaneseInterface,
                   const dialmap::SearchCharStyle& style, int32_t value, QObject* parent);

    // The value to store: the combo box's tag, or the kept value when it shows none (the row
    // hidden, or a value outside the list).
    int32_t value() const;
    bool shown() const { return m_shown; }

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
    bool m_auto;
};
