#pragma once

#include "gui/widgets/CSortListCtrl.h"

#include <QByteArray>

class QMimeData;

// A list of "Sort the Dials" whose selected rows can be dragged onto the dialog's other list.
// A drop only says where it happened (rowsDropped): the dialog then moves the entries exactly
// as its buttons do. A list takes the rows of its partner only: not its own (dragging does not
// reorder a list), nor a drag from another window or program.
class CSortDragList : public CSortListCtrl {
    Q_OBJECT
public:
    // Where rows of the partner land: on a row of this list, or anywhere in it.
    enum class DropOn { Row, List };

    explicit CSortDragList(QWidget* parent = nullptr);

    // Takes drops from PARTNER and lets this list's rows be dragged.
    void SetPartner(const CSortDragList* partner, DropOn dropOn);
    // What a drag of this list's selected rows carries.
    QMimeData* DragData() const;

signals:
    // Rows of the partner were dropped: on ROW (-1 when not on a row).
    void rowsDropped(int row);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QStringList mimeTypes() const override;

private:
    QByteArray DragToken() const;
    bool Takes(const QDropEvent* event) const;
    int RowAt(const QDropEvent* event) const;
    void ShowDropRow(int row);

    const CSortDragList* m_partner = nullptr;
    DropOn m_dropOn = DropOn::List;
    int m_dropRow = -1; // framed while a drop would go there
};
