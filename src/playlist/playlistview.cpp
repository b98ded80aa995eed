/*
 * A list view that handles drags in two ways: a drag it started itself reorders an entry, and any
 * other drag is taken only for its local files. Neither kind changes the model. dropEvent emits
 * entryDropped with the dragged row and the row computed by rowBefore, or filesDropped with the
 * paths, and the listener makes the change. A delegate greys and slants the entries that the model
 * marks missing.
 */
#include "playlistview.h"

#include "playlistmodel.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QStyledItemDelegate>

namespace {

QStringList localFiles(const QMimeData* data) {
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // Remote addresses are skipped, and a drag holding only those is refused.
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    }
    return paths;
}

// Files from outside are copied into the playlist, never moved away from where they are.
void acceptFiles(QDropEvent* event) {
    if (localFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// Entries whose files were not found are greyed and slanted; their text stays.
class MissingEntryLook : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the font and text colour change; the item's flags stay, so a missing entry can
        // still be selected and dragged.
        if (!index.data(PlaylistModel::MissingRole).toBool()) return;
        option->font.setItalic(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }
};

}  // namespace

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new MissingEntryLook(this));
    // InternalMove lets QListView's handlers draw the indicator for the view's own drags.
    setDragDropMode(QAbstractItemView::InternalMove);
    // Off, so the indicator falls between entries, in line with the model's flags, which let no
    // entry take a drop.
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
}

bool PlaylistView::isOwnDrag(const QDropEvent* event) const {
    // A drag from another widget or application has a different source, or none.
    return event->source() == this;
}

// The drop moves the entry itself: whatever the drag reports afterwards removes nothing.
void PlaylistView::startDrag(Qt::DropActions) {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Only selected rows are dragged; with none, no drag starts.
    if (rows.isEmpty()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(rows));
    drag->exec(Qt::MoveAction);
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* event) {
    // Own drags go to QListView so it draws the indicator; others are judged by their files alone.
    if (isOwnDrag(event)) {
        QListView::dragEnterEvent(event);
    } else {
        acceptFiles(event);
    }
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
    if (isOwnDrag(event)) {
        QListView::dragMoveEvent(event);
    } else {
        acceptFiles(event);
    }
}

void PlaylistView::dropEvent(QDropEvent* event) {
    if (!isOwnDrag(event)) {
        acceptFiles(event);
        if (event->isAccepted()) Q_EMIT filesDropped(localFiles(event->mimeData()));
        return;
    }
    // The dragged entry is taken to be the first selected row.
    const QModelIndexList rows = selectionModel()->selectedRows();
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    // The base dropEvent is not called, so auto-scroll and the drag state are ended here and the
    // repaint clears the indicator.
    setState(NoState);
    viewport()->update();
    if (!rows.isEmpty()) Q_EMIT entryDropped(rows.first().row(), rowBefore(event->position().toPoint()));
}

int PlaylistView::rowBefore(QPoint point) const {
    const QModelIndex under = indexAt(point);
    // Below the last entry, or over empty space, the entry goes to the end.
    if (!under.isValid()) return model()->rowCount();
    // A row spanning y 80 to 99 has its centre at 89, so y 85 gives that row and y 95 the row
    // after it.
    return point.y() < visualRect(under).center().y() ? under.row() : under.row() + 1;
}
