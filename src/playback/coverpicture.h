#pragma once

#include "mediatracks.h"

#include <QString>

class PlayerBackend;

// The picture of the sound playing, as a file the desktop's media panel can show: the cover file beside
// it, or the picture embedded in it, written once into ZEB's folder of the user's cache
// ($XDG_CACHE_HOME/zeb/copertine) under a name made of the file's path, size and time of change, so that
// a file changed in place gets its picture anew.
class CoverPicture {
public:
    void setBackend(PlayerBackend* backend) { m_backend = backend; }
    // The tracks of the sound at the path, the picture's among them.
    void tracksChanged(const QString& path, const QList<MediaTrack>& tracks);
    // The picture is shown: an embedded one can be written now.
    void playbackRestarted();
    void pictureSaved(const QString& path, bool saved);
    // Empty when the file playing has no picture, or it is not written yet.
    const QString& file() const { return m_file; }

private:
    void save();

    PlayerBackend* m_backend = nullptr;
    QString m_file;
    QString m_path;
    // The file the embedded picture is to be written to, once it shows, and the one being written.
    QString m_toSave;
    QString m_saving;
    // Whether the file's playback has begun, its picture shown: the track list may tell of it later.
    bool m_shown = false;
};

QString coverCachePath(const QString& soundPath);
