/*
 * Drags rows between two lists without carrying them: the drag data is just a token that names the
 * source list. The target compares it with its partner's token, frames the row under the pointer,
 * and on a drop emits rowsDropped. SetPartner must be called on both lists for drags to work both
 * ways.
 */
#include "gui/views/dial/CSortDragList.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace {

const QString kRowsFormat = QStringLiteral("application/x-dialmap-sort-rows");

} // namespace

CSortDragList::CSortDragList(QWidget* parent) : CSortListCtrl(parent) {}

void CSortDragList::SetPartner(const CSortDragList* partner, DropOn dropOn) {
    m_partner = partner;
    m_dropOn = dropOn;
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The list draws its own frame around the whole row a drop would fill (paintEvent).
    setDropIndicatorShown(false);
}

// The list and the process the rows come from: a drop from anywhere else is not ours.
QByteArray CSortDragList::DragToken() const {
    // The address alone could recur in another process, hence the process id before it, as in
    // "4120:" and the address in decimal.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(quintptr(this));
}

QMimeData* CSortDragList::DragData() const {
    auto* data = new QMimeData;
    data->setData(kRowsFormat, DragToken());
    return data;
}

// The base handlers accept a drag only if it has a format listed here.
QStringList CSortDragList::mimeTypes() const {
    return {kRowsFormat};
}

// Replaces the base version, which would remove the dragged rows after a move.
void CSortDragList::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (!item || !item->isSelected())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    const QRect rect = visualItemRect(item) & viewport()->rect();
    if (rect.isValid()) {
        drag->setPixmap(viewport()->grab(rect));
        // Keeps the picture where it was grabbed: pointer (40, 65) and row corner (0, 60) give
        // (40, 5).
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    }
    // The target moves the entries and refills both lists: nothing is removed here.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

bool CSortDragList::Takes(const QDropEvent* event) const {
    if (!m_partner || !event->mimeData()->hasFormat(kRowsFormat))
        return false;
    return event->mimeData()->data(kRowsFormat) == m_partner->DragToken();
}

int CSortDragList::RowAt(const QDropEvent* event) const {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    return item ? indexOfTopLevelItem(item) : -1;
}

void CSortDragList::dragEnterEvent(QDragEnterEvent* event) {
    if (!Takes(event)) {
        event->ignore();
        return;
    }
    CSortListCtrl::dragEnterEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CSortDragList::dragMoveEvent(QDragMoveEvent* event) {
    if (!Takes(event)) {
        event->ignore();
        return;
    }
    // The base scrolls near the edges.
    CSortListCtrl::dragMoveEvent(event);
    // In List mode the row stays -1: no frame, and any position will do.
    const int row = m_dropOn == DropOn::Row ? RowAt(event) : -1;
    ShowDropRow(row);
    // Refuses only this position; a later move onto a row is accepted again.
    if (m_dropOn == DropOn::Row && row < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CSortDragList::dragLeaveEvent(QDragLeaveEvent* event) {
    ShowDropRow(-1);
    CSortListCtrl::dragLeaveEvent(event);
}

void CSortDragList::ShowDropRow(int row) {
    // Moves within one row cause no repaint.
    if (row == m_dropRow)
        return;
    m_dropRow = row;
    viewport()->update();
}

void CSortDragList::paintEvent(QPaintEvent* event) {
    CSortListCtrl::paintEvent(event);
    QTreeWidgetItem* item = m_dropRow >= 0 ? topLevelItem(m_dropRow) : nullptr;
    if (!item)
        return;
    QPainter painter(viewport());
    QStyleOption option;
    option.initFrom(this);
    option.rect = visualItemRect(item);
    // Widens the frame to the viewport; a width of 300 gives the inclusive right edge 299.
    option.rect.setLeft(0);
    option.rect.setRight(viewport()->width() - 1);
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, this);
}

void CSortDragList::dropEvent(QDropEvent* event) {
    const int row = RowAt(event);
    const bool taken = Takes(event) && (m_dropOn == DropOn::List || row >= 0);
    // The base dropEvent is not called, as it would insert rows itself, so its scrolling and drag
    // state are ended here.
    stopAutoScroll();
    setState(NoState);
    ShowDropRow(-1);
    if (!taken) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Comes last, with the frame gone and the event answered, because the slot changes the lists.
    emit rowsDropped(row);
}
