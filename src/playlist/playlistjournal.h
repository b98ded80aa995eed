#pragma once

#include "listfile.h"
#include "track.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <optional>

class KeptFile;
class ListFileSession;
class PlaylistModel;

// A playlist that has changes no list file holds, and the list file it was current with.
struct UnsavedPlaylist {
    QString currentListFile;
    std::vector<Track> tracks;
    bool operator==(const UnsavedPlaylist&) const = default;
};

// The journal's file: the line "ZEB lista non salvata", the current list file's path (an empty line for
// none), then the tracks as a list file holds them. Every line ends with CR LF.
QByteArray encodeJournal(const UnsavedPlaylist& playlist);
// Nothing when the bytes are no journal: another first line, or what follows the path is no list file.
std::optional<UnsavedPlaylist> decodeJournal(QByteArrayView bytes);

// Keeps the playlist's changes that no list file holds, so that they outlive an end of ZEB that the user
// did not confirm: a crash, a kill, a power cut, the end of the session. Each change is written to the
// journal's file within a second, in the background, at most once a second. Loading or saving a list file
// and beginning a new list leave nothing unsaved: the file goes. At the next start, a journal puts its
// playlist back in place of the list file that would be read again.
class PlaylistJournal : public QObject {
    Q_OBJECT
public:
    // The largest journal read: its header, a path and the largest list file.
    static constexpr qint64 kMaxBytes = 64 + 4096 + 2 + kMaxListFileBytes;

    // Changes are written within the delay: a second, but in tests.
    PlaylistJournal(PlaylistModel& playlist, ListFileSession& listFiles, KeptFile& file,
                    std::chrono::milliseconds delay = std::chrono::seconds(1));

    // The playlist and the current list file take the journal's, when there is one; a journal that cannot
    // be read is set aside, and changes nothing. True when the playlist was put back.
    bool restore();
    // The changes waiting for their second are written now.
    void flush();
    // Nothing is left unsaved, or the user let it go (a confirmed exit): the journal goes.
    void discard();
    // What is written is on disk; nothing waits.
    bool isIdle() const;
    // The bytes of changes still waiting for their second, if any: for a process about to end, which
    // writes them itself.
    std::optional<QByteArray> pendingBytes() const;

private:
    void changed();
    void write();
    UnsavedPlaylist current() const;

    PlaylistModel& m_playlist;
    ListFileSession& m_listFiles;
    KeptFile& m_file;
    QTimer m_delay;
    // Counts the playlist's changes; a save holds the playlist of the count when it began.
    quint64 m_changes = 0;
    std::optional<quint64> m_saving;
    // Whether the playlist has changes that no list file holds.
    bool m_unsaved = false;
};
