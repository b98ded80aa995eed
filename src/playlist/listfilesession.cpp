/*
 * Tracks the current list file and runs each load, save, export or delete in the background, one
 * at a time. Each run bumps m_operation, and a result whose number is no longer current is dropped
 * without effects or signals. m_loading marks a load in progress. Callers queue work behind it
 * through whenLoaded, which runs when the load ends, gives way or is abandoned by an edit.
 */
#include "listfilesession.h"

#include "anylistfile.h"
#include "background.h"
#include "listfile.h"
#include "playlistmodel.h"

#include <QFile>

ListFileSession::ListFileSession(PlaylistModel& playlist) : QObject(&playlist), m_playlist(playlist) {
    // The user's edits overtake a load under way: what they did is not to be thrown away when it ends.
    onEveryChange(m_playlist, this, [this] {
        // Only a load is dropped by an edit; a save or export under way continues.
        if (m_loading) abandon();
    });
}

template <typename Work, typename Done>
void ListFileSession::run(Work work, Done done) {
    // Waiting callbacks run here, before the new operation changes anything.
    giveWay();
    const quint64 operation = ++m_operation;
    setBusy(true);
    runInBackground(this, std::move(work), [this, operation, done = std::move(done)](const auto& result) {
        // An overtaken operation's result is ignored entirely.
        if (operation != m_operation) return;
        m_loading = false;
        setBusy(false);
        done(result);
        // Waiting callbacks run after done's signals, such as loaded().
        runWhenLoaded();
        Q_EMIT finished();
    });
}

void ListFileSession::load(const QString& path) {
    run([path] { return readAnyListFile(path); },
        [this, path](const ListFileContent& content) {
            if (!content.tracks) {
                Q_EMIT notAListFile(path, content.problem);
                return;
            }
            m_playlist.replace(*content.tracks);
            becomeCurrent(path, content.format);
            // Told before anything that follows the load, which may ask about the list.
            if (content.remote > 0 || content.leftOut > 0)
                Q_EMIT entriesLeftOut(content.remote, content.leftOut);
            Q_EMIT loaded();
        });
    // Set after run, so the giveWay inside run acts only on an earlier load.
    m_loading = true;
    Q_EMIT loadStarted();
}

void ListFileSession::save(const QString& path) {
    // The tracks are copied now, so later edits do not alter what is written.
    run([path, tracks = m_playlist.tracks()] { return writeListFile(path, tracks); },
        [this, path](bool written) {
            if (written) {
                becomeCurrent(path, ListFormat::Zbl);
                Q_EMIT saved();
            } else {
                Q_EMIT saveFailed(path);
            }
        });
    Q_EMIT saveStarted();
}

void ListFileSession::exportTo(const QString& path, ListFormat format) {
    // This is an exact comparison, whereas remove compares without letter case.
    const bool saving = path == m_current;
    run([path, format, tracks = m_playlist.tracks()] { return writeAnyListFile(path, format, tracks); },
        [this, path, format, saving](bool written) {
            if (!written) {
                Q_EMIT saveFailed(path);
            } else if (saving) {
                becomeCurrent(path, format);
                Q_EMIT saved();
            }
        });
    if (saving) Q_EMIT saveStarted();
}

void ListFileSession::remove(const QString& path) {
    run([path] { return QFile::remove(path); },
        [this, path](bool removed) {
            if (!removed) {
                Q_EMIT removeFailed(path);
                return;
            }
            // Letter case is ignored when matching the current file.
            if (m_current.compare(path, Qt::CaseInsensitive) == 0) m_current.clear();
            Q_EMIT this->removed(path);
        });
}

void ListFileSession::beginNewList() {
    giveWay();
    // giveWay already ran the waiting callbacks; abandon then drops any save, export or delete
    // under way.
    abandon();
    m_playlist.clear();
    m_current.clear();
    Q_EMIT captionChanged(QStringLiteral("ZEB"));
    Q_EMIT newListBegun();
}

// An edit abandons a load from within the playlist's notice of it: what waited for the load runs after.
void ListFileSession::abandon() {
    ++m_operation;
    m_loading = false;
    setBusy(false);
    if (!m_whenLoaded.empty())
        QMetaObject::invokeMethod(this, &ListFileSession::runWhenLoaded, Qt::QueuedConnection);
}

void ListFileSession::giveWay() {
    if (!m_loading) return;
    ++m_operation;
    m_loading = false;
    setBusy(false);
    runWhenLoaded();
}

void ListFileSession::whenLoaded(std::function<void()> then) {
    if (m_loading) {
        m_whenLoaded.push_back(std::move(then));
    } else {
        then();
    }
}

void ListFileSession::runWhenLoaded() {
    if (m_loading) return;
    // The queue is emptied before the loop, so a callback that queues more does not disturb it.
    for (const std::function<void()>& then : std::exchange(m_whenLoaded, {})) then();
}

void ListFileSession::setBusy(bool busy) {
    // busyChanged is emitted only when the value actually flips.
    if (std::exchange(m_busy, busy) != busy) Q_EMIT busyChanged(busy);
}

void ListFileSession::restoreCurrent(const QString& path) {
    m_current = path;
    // The format comes from the extension, with Zbl for an unknown one.
    m_currentFormat = listFormatOfName(path).value_or(ListFormat::Zbl);
}

void ListFileSession::becomeCurrent(const QString& path, ListFormat format) {
    m_current = path;
    m_currentFormat = format;
    Q_EMIT captionChanged(QStringLiteral("ZEB - ") + path);
}
