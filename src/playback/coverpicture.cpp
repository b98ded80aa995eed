/*
 * Keeps the cover file of the sound playing. A side file is used at once. Otherwise a cache path
 * is used if that file exists, and if not, the backend is asked to write the embedded picture
 * there once playback has restarted. m_toSave holds the one pending request and m_saving the one
 * in flight.
 */
#include "coverpicture.h"

#include "playerbackend.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

// Size and modification time go into the key, so an edited file at the same path gets a new name.
QString coverCachePath(const QString& soundPath) {
    const QFileInfo file(soundPath);
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(file.absoluteFilePath().toUtf8());
    key.addData(QByteArray::number(file.size()));
    key.addData(QByteArray::number(file.lastModified().toMSecsSinceEpoch()));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/zeb/copertine");
    return folder + u'/' + QString::fromLatin1(key.result().toHex()) + QStringLiteral(".png");
}

void CoverPicture::tracksChanged(const QString& path, const QList<MediaTrack>& tracks) {
    const MediaTrack* cover = coverShown(tracks);
    if (path != m_path) {
        m_path = path;
        m_saving.clear();
        m_shown = false;
    }
    m_toSave.clear();
    if (!cover) {
        m_file.clear();
        return;
    }
    if (!cover->sideFile.isEmpty()) {
        m_file = cover->sideFile;
        return;
    }
    const QString cached = coverCachePath(path);
    m_file = QFileInfo::exists(cached) ? cached : QString();
    // A write already in flight to the same path is not requested again.
    if (m_file.isEmpty() && m_saving != cached) m_toSave = cached;
    if (m_shown) save();
}

void CoverPicture::playbackRestarted() {
    m_shown = true;
    save();
}

void CoverPicture::save() {
    if (m_toSave.isEmpty() || !m_backend) return;
    QDir().mkpath(QFileInfo(m_toSave).path());
    m_saving = std::exchange(m_toSave, QString());
    m_backend->savePicture(m_saving);
}

// A picture of a file left meanwhile is kept for its next play, but not shown for this one.
void CoverPicture::pictureSaved(const QString& path, bool saved) {
    // A result for any path but the one being written is ignored.
    if (path != m_saving) return;
    m_saving.clear();
    if (saved && QFileInfo::exists(path)) m_file = path;
}
