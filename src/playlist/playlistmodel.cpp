/*
 * Keeps the playlist's tracks in a vector, alongside a set of paths marked missing, and reports
 * every change to attached views through Qt's begin/end notices. Editing methods check the row,
 * send the notice around the change and return the row to select afterwards. add merges through
 * withoutRepeatedPaths and picks either an insertion notice or a reset. replace drops the missing
 * set, while setMissing and replacePaths report changed roles through dataChanged.
 */
#include "playlistmodel.h"

#include <algorithm>

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    // A flat list has rows only under the invisible root, so any valid parent gets 0.
    return parent.isValid() ? 0 : int(m_tracks.size());
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Track& track = m_tracks[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return track.displayName;
        case PathRole:
            return track.path;
        case MissingRole:
            return m_missing.contains(track.path);
        case Qt::AccessibleDescriptionRole:
            // Screen readers get the missing state that the greyed look shows; other entries have
            // no description.
            return m_missing.contains(track.path) ? QStringLiteral("file non trovato") : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const {
    // The root accepts drops so that an entry can land between or after others; no entry takes a
    // drop itself.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

qsizetype PlaylistModel::add(const std::vector<Track>& tracks) {
    std::vector<Track> combined = m_tracks;
    combined.insert(combined.end(), tracks.begin(), tracks.end());
    DistinctTracks distinct = withoutRepeatedPaths(std::move(combined), kMaxEntries);
    // taken counts the combined entries kept within the limit before repeats drop out, so minus
    // the old count it is the number of new tracks appended: 3 old, 4 new and room for 5 give
    // taken 5 and fitting 2.
    const qsizetype fitting = qsizetype(distinct.taken - m_tracks.size());
    if (distinct.tracks.size() == distinct.taken) {
        // Nothing repeated: the rows are only appended, and the view keeps its selection.
        if (fitting == 0) return 0;
        // rowCount() still reads the old size here, because m_tracks is replaced only after the
        // begin notice.
        beginInsertRows({}, rowCount(), rowCount() + int(fitting) - 1);
        m_tracks = std::move(distinct.tracks);
        endInsertRows();
    } else {
        // Removing repeats shifted earlier rows, and a reset is the notice that covers that; the
        // view loses its selection.
        beginResetModel();
        m_tracks = std::move(distinct.tracks);
        endResetModel();
    }
    return fitting;
}

int PlaylistModel::remove(int row) {
    // -1 means nothing to select, both for a bad row and for an emptied list.
    if (row < 0 || row >= rowCount()) return -1;
    beginRemoveRows({}, row, row);
    m_tracks.erase(m_tracks.begin() + row);
    endRemoveRows();
    // The entry above takes the selection; after the first one, the entry that moved into its place.
    if (row > 0) return row - 1;
    return m_tracks.empty() ? -1 : 0;
}

int PlaylistModel::moveUp(int row) {
    // When the row is out of range or already first, it comes back unchanged, so the selection
    // stays.
    if (row <= 0 || row >= rowCount()) return row;
    swapWithNext(row - 1);
    return row - 1;
}

int PlaylistModel::moveDown(int row) {
    // The last row cannot go down; on an empty list every row also comes back unchanged.
    if (row < 0 || row >= rowCount() - 1) return row;
    swapWithNext(row);
    return row + 1;
}

int PlaylistModel::move(int row, int before) {
    if (row < 0 || row >= rowCount() || before < 0 || before > rowCount()) return row;
    // Standing before itself or before its next neighbour leaves the entry in place, and
    // beginMoveRows refuses such a move.
    if (before == row || before == row + 1) return row;
    beginMoveRows({}, row, row, {}, before);
    const auto entry = m_tracks.begin() + row;
    if (before > row) {
        // Moving down: rotating [row, before) brings the entry to before-1, so row 1 with before 4
        // ends at 3, the row returned.
        std::rotate(entry, entry + 1, m_tracks.begin() + before);
    } else {
        // Moving up: rotating [before, row+1) brings the entry to before and shifts the rows
        // between down by one.
        std::rotate(m_tracks.begin() + before, entry, entry + 1);
    }
    endMoveRows();
    return before > row ? before - 1 : before;
}

void PlaylistModel::swapWithNext(int row) {
    // The swap is reported as the lower row moving above the upper one, a destination outside the
    // source range.
    beginMoveRows({}, row + 1, row + 1, {}, row);
    std::swap(m_tracks[size_t(row)], m_tracks[size_t(row) + 1]);
    endMoveRows();
}

void PlaylistModel::clear() {
    // Going through replace drops the missing marks too.
    replace({});
}

void PlaylistModel::replace(std::vector<Track> tracks) {
    beginResetModel();
    m_tracks = std::move(tracks);
    m_missing.clear();
    endResetModel();
}

void PlaylistModel::setMissing(QSet<QString> paths) {
    m_missing = std::move(paths);
    // Only MissingRole is named, so onEveryChange, which reacts to PathRole alone, does not count
    // this as an edit.
    if (!m_tracks.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {MissingRole});
}

// One notice for all the rows between the first and the last changed.
void PlaylistModel::replacePaths(const QHash<QString, QString>& paths) {
    int first = -1;
    int last = -1;
    for (int row = 0; row < rowCount(); ++row) {
        QString& path = m_tracks[size_t(row)].path;
        const auto moved = paths.constFind(path);
        if (moved == paths.constEnd()) continue;
        // The mark is keyed by the old path, which is about to be overwritten.
        m_missing.remove(path);
        path = *moved;
        if (first < 0) first = row;
        last = row;
    }
    // PathRole makes onEveryChange report this; unchanged rows between first and last fall inside
    // the range.
    if (first >= 0) Q_EMIT dataChanged(index(first), index(last), {PathRole, MissingRole});
}
