#pragma once

#include <QDialog>
#include <memory>

class QPushButton;
namespace Ui {
class CDlgSearchChar;
}

// The search-character picker (1546): three pages of character buttons (kana, letters, digits
// and symbols), ten to a row. A click chooses the button's search-character index and closes at
// once; OK keeps the index the picker was opened with.
class CDlgSearchChar : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1546;
    enum Page { KanaPage = 0, LettersPage = 1, SymbolsPage = 2 };

    explicit CDlgSearchChar(int index, QWidget* parent = nullptr);
    ~CDlgSearchChar() override;

    int index() const { return m_index; }
    int page() const;
    // The page that shows INDEX: kana for 1 to 46, letters for 47 to 72, digits and symbols for
    // 73 to 112, kana for anything else.
    static Page PageOf(int index);
    // The button of a search-character index (object name "charButton<index>").
    QPushButton* button(int index) const;

private:
    void BuildPages();
    void Choose(int index);

    std::unique_ptr<Ui::CDlgSearchChar> m_ui;
    int m_index;
};
