#include "gui/views/dial/CSortDragList.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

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
    // A frame around the row a drop would fill; rows dropped into the buffer go to its end.
    setDragDropOverwriteMode(true);
    setDropIndicatorShown(dropOn == DropOn::Row);
}

// The list and the process the rows come from: a drop from anywhere else is not ours.
QByteArray CSortDragList::DragToken() const {
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(quintptr(this));
}

QMimeData* CSortDragList::DragData() const {
    auto* data = new QMimeData;
    data->setData(kRowsFormat, DragToken());
    return data;
}

QStringList CSortDragList::mimeTypes() const {
    return {kRowsFormat};
}

void CSortDragList::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (!item || !item->isSelected())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    const QRect rect = visualItemRect(item) & viewport()->rect();
    if (rect.isValid()) {
        drag->setPixmap(viewport()->grab(rect));
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    }
    // The frame of an earlier drop on this list would show again while its own rows are dragged.
    const bool indicator = showDropIndicator();
    setDropIndicatorShown(false);
    viewport()->update();
    // The target moves the entries and refills both lists: nothing is removed here.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    setDropIndicatorShown(indicator);
    viewport()->update();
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
    // The base draws the frame around the row and scrolls near the edges.
    CSortListCtrl::dragMoveEvent(event);
    if (m_dropOn == DropOn::Row && RowAt(event) < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CSortDragList::dropEvent(QDropEvent* event) {
    const int row = RowAt(event);
    const bool taken = Takes(event) && (m_dropOn == DropOn::List || row >= 0);
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!taken) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit rowsDropped(row);
}
