#pragma once

#include "core/book/DestinationRows.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class CSortListCtrl;
class QPushButton;

namespace Ui {
class CDestinationList;
}
namespace dialmap {
class DialBook;
class MessagePresenter;
} // namespace dialmap

// The destination list of the group, program and chain dial dialogs, the relay box and the
// destination picker: the rows of a member list with Delete and Chain Deletion, and an Add
// button that opens the picker when the dialog gives a purpose. The widget holds the list it
// shows; the dialog reads it back with list().
class CDestinationList : public QWidget {
    Q_OBJECT
public:
    // Column widths of the dialog that shows the list.
    enum class Columns { Picker, Group, RelayBox };

    explicit CDestinationList(QWidget* parent = nullptr);
    ~CDestinationList() override;

    // The working records the rows are read from and the limits of the list. The book must
    // outlive the widget's use of it.
    void setSource(const dialmap::DialBook* book, const dialmap::ListCapacity& capacity);
    void setColumns(Columns columns);
    // Shows Add, which opens the picker with this purpose (group 3, program kinds 4 to 11,
    // relay box 5, report address 12); ABBREVIATED_TAB: the device's abbreviated dials were
    // received.
    void setPickerPurpose(int purpose, bool abbreviatedTab);
    // Where the list's messages and questions go (the dialog's presenter); the picker gets it too.
    void setMessages(dialmap::MessagePresenter* messages) { messages_ = messages; }
    dialmap::MessagePresenter* messages() const { return messages_; }

    // Replaces what Delete and Chain Deletion do on this list (the report return address of a
    // relay box acts on the whole list). A command edits the list with the selected rows and
    // answers whether it changed it; the widget then shows the list with its first row selected.
    using ListCommand =
        std::function<bool(dialmap::DestinationList& list, const std::vector<int>& selectedRows)>;
    void setListCommands(ListCommand deleteCommand, ListCommand chainDeleteCommand);

    // Shows LIST with its first row selected.
    void setList(const dialmap::DestinationList& list);
    const dialmap::DestinationList& list() const { return list_; }

    // Rows of the list control, in list order (the list is not sorted by its headers).
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int>& rows);
    // Selects the last COUNT rows and shows the last one.
    void selectLastRows(int count);
    int rowCount() const;

    CSortListCtrl* listControl() const;
    // Width units of a speed column of LIST: at least UNITS, enough for every speed text.
    static int SpeedColumnUnits(const QWidget* list, int units);
    // Widens the last column (of no width of its own) to the rest of the list's width, now and
    // whenever the list is resized.
    static void FitLastColumn(CSortListCtrl* list);
    static void KeepLastColumnFitted(CSortListCtrl* list);
    QPushButton* addButton() const;

public slots:
    void addDestinations();
    void deleteSelected();
    void deleteChains();

signals:
    // The list was changed by a command of the widget.
    void listChanged();

private:
    void refill();
    void runListCommand(const ListCommand& command);

    std::unique_ptr<Ui::CDestinationList> ui;
    const dialmap::DialBook* book_ = nullptr;
    dialmap::ListCapacity capacity_;
    dialmap::DestinationList list_;
    Columns columns_ = Columns::Group;
    ListCommand deleteCommand_, chainDeleteCommand_;
    int purpose_ = 0;
    bool abbreviatedTab_ = false;
    dialmap::MessagePresenter* messages_ = nullptr;
};
