/*
 * Writes and reads the journal of a playlist's unsaved changes, and keeps it current from the
 * signals of the playlist and the list-file session. Each change increments a counter, marks the
 * playlist unsaved and starts a single-shot timer. When the timer fires, the whole current
 * playlist is written through KeptFile. Loading a list or beginning a new one removes the file. A
 * finished save removes it only when no change came after the save began. restore puts a journal's
 * playlist back and stops the timer, since the file already holds that playlist.
 */
#include "playlistjournal.h"

#include "keptfile.h"
#include "listfilesession.h"
#include "playlistmodel.h"
#include "textcodec.h"

namespace {

const QByteArray kJournalHeader = QByteArrayLiteral("ZEB lista non salvata");

// The next line of the bytes from at on, without its CR LF; nothing when no CR LF ends it.
std::optional<QByteArrayView> lineAt(QByteArrayView bytes, qsizetype& at) {
    const qsizetype end = bytes.indexOf(QByteArrayView("\r\n"), at);
    if (end < 0) return std::nullopt;
    const QByteArrayView line = bytes.sliced(at, end - at);
    at = end + 2;
    return line;
}

}  // namespace

QByteArray encodeJournal(const UnsavedPlaylist& playlist) {
    return kJournalHeader + "\r\n" + encodeText(playlist.currentListFile) + "\r\n" +
           encodeListFile(playlist.tracks);
}

std::optional<UnsavedPlaylist> decodeJournal(QByteArrayView bytes) {
    qsizetype at = 0;
    const std::optional<QByteArrayView> header = lineAt(bytes, at);
    // When no CR LF is found, the missing first line also compares unequal to the header, so such
    // bytes are rejected here.
    if (header != QByteArrayView(kJournalHeader)) return std::nullopt;
    const std::optional<QByteArrayView> current = lineAt(bytes, at);
    if (!current) return std::nullopt;
    std::optional<std::vector<Track>> tracks = decodeListFile(bytes.sliced(at));
    if (!tracks) return std::nullopt;
    return UnsavedPlaylist{decodeText(*current), std::move(*tracks)};
}

PlaylistJournal::PlaylistJournal(PlaylistModel& playlist, ListFileSession& listFiles, KeptFile& file,
                                 std::chrono::milliseconds delay)
    : m_playlist(playlist), m_listFiles(listFiles), m_file(file) {
    m_delay.setSingleShot(true);
    // A coarse timer may fire early: no more than a write a second.
    m_delay.setTimerType(Qt::PreciseTimer);
    m_delay.setInterval(delay);
    connect(&m_delay, &QTimer::timeout, this, &PlaylistJournal::write);
    onEveryChange(m_playlist, this, [this] { changed(); });
    connect(&m_listFiles, &ListFileSession::loaded, this, &PlaylistJournal::discard);
    connect(&m_listFiles, &ListFileSession::newListBegun, this, &PlaylistJournal::discard);
    connect(&m_listFiles, &ListFileSession::saveStarted, this, [this] { m_saving = m_changes; });
    // The current list file deleted is no longer the one unsaved changes belong to.
    connect(&m_listFiles, &ListFileSession::removed, this, [this] {
        if (m_unsaved) changed();
    });
    // Changes made while the file was written are still to be kept.
    connect(&m_listFiles, &ListFileSession::saved, this, [this] {
        // m_saving holds the count from when the save began: if it started at 5 and a change made
        // it 6 before saved came, the counts differ and the journal stays.
        if (std::exchange(m_saving, std::nullopt) == m_changes) discard();
    });
}

bool PlaylistJournal::restore() {
    std::optional<UnsavedPlaylist> journal = m_file.readOrSetAside(kMaxBytes, decodeJournal);
    if (!journal) return false;
    m_playlist.replace(std::move(journal->tracks));
    m_listFiles.restoreCurrent(journal->currentListFile);
    // What the file holds already.
    m_delay.stop();
    m_unsaved = true;
    return true;
}

void PlaylistJournal::changed() {
    ++m_changes;
    m_unsaved = true;
    // Only the first change in a quiet period starts the timer; later changes wait for the same
    // timeout, so writes come at most once per delay.
    if (!m_delay.isActive()) m_delay.start();
}

void PlaylistJournal::write() {
    m_delay.stop();
    // current() is called when the lambda is made, so the playlist is captured as it is now; only
    // the encoding is left to the lambda.
    m_file.write([playlist = current()] { return encodeJournal(playlist); });
}

void PlaylistJournal::flush() {
    if (m_delay.isActive()) write();
}

void PlaylistJournal::discard() {
    m_unsaved = false;
    m_delay.stop();
    m_file.remove();
}

bool PlaylistJournal::isIdle() const {
    return !m_delay.isActive() && m_file.isIdle();
}

std::optional<QByteArray> PlaylistJournal::pendingBytes() const {
    if (!m_delay.isActive()) return std::nullopt;
    return encodeJournal(current());
}

UnsavedPlaylist PlaylistJournal::current() const {
    return {m_listFiles.current(), m_playlist.tracks()};
}
