#pragma once

#include "core/book/AbbrList.h"
#include "core/book/CompositeDials.h"
#include "core/rules/InputRules.h"

#include <QDialog>
#include <memory>
#include <optional>

class CSearchCharRow;
namespace dialmap {
class DialBook;
class MessagePresenter;
} // namespace dialmap
namespace Ui {
class CDlgChainDial;
}

// The chain dial dialog (1476): number, chain name, the chain's digits and, in the Japanese
// interface of devices that keep a tag for chain dials, the tag or search character. OK checks
// the fields; Cancel changes nothing.
class CDlgChainDial : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 1476;

    struct Display {
        bool japaneseInterface = false;
        bool tagRow = true; // the device keeps a tag for chain dials
        dialmap::SearchCharStyle style;
        int nameBytes = 20; // dialNameLen - 1
        int digits = 32;    // faxNumberDigits - 1
        dialmap::NameRule nameRule = dialmap::NameRule::Extended;
    };
    static Display DisplayOf(const dialmap::DialBook& book, int tagMode);

    CDlgChainDial(const dialmap::CompositeContext& context, const dialmap::ChainFields& fields,
                  const Display& display, dialmap::MessagePresenter* messages = nullptr,
                  QWidget* parent = nullptr);
    ~CDlgChainDial() override;

    const dialmap::ChainFields& fields() const { return m_fields; }

    void accept() override;

    // Opens the dialog on dial entry INDEX of BOOK (-1: a new chain dial at the lowest free
    // number) and stores the result. Answers the index stored, or nothing on Cancel.
    static std::optional<int> EditChain(QWidget* parent, dialmap::DialBook& book, int index,
                                        int tagMode, dialmap::MessagePresenter* messages);

private:
    QWidget* WidgetOf(dialmap::CompositeField field) const;

    std::unique_ptr<Ui::CDlgChainDial> m_ui;
    dialmap::CompositeContext m_context;
    dialmap::ChainFields m_fields;
    Display m_display;
    dialmap::MessagePresenter* m_messages;
    CSearchCharRow* m_searchChar = nullptr;
};
