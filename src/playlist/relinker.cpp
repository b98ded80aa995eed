/*
 * Ties a check for missing files to list loading. Each loaded signal from ListFileSession runs
 * look, which gathers the distinct paths and finds the missing ones in the background. It then
 * marks them in the playlist, searches the places for moved files and emits found with the result.
 * Each run holds a shared cancel flag that both callbacks check and findMovedFiles receives.
 * cancel sets the flag and bumps m_search, so use refuses any earlier offer.
 */
#include "relinker.h"

#include "background.h"
#include "listfilesession.h"
#include "playlistmodel.h"

#include <QHash>
#include <QSet>

Relinker::Relinker(PlaylistModel& playlist, ListFileSession& listFiles, Places places)
    : QObject(&playlist), m_playlist(playlist), m_listFiles(listFiles), m_places(std::move(places)) {
    // A load starting or a new list replaces the entries, so a search over the old ones is
    // dropped.
    connect(&m_listFiles, &ListFileSession::loadStarted, this, &Relinker::cancel);
    connect(&m_listFiles, &ListFileSession::newListBegun, this, &Relinker::cancel);
    connect(&m_listFiles, &ListFileSession::loaded, this, &Relinker::look);
}

// A search left running when ZEB ends stops at its next folder.
Relinker::~Relinker() {
    cancel();
}

void Relinker::cancel() {
    // Only the running search's flag is set, and the pointer is released so a later cancel leaves
    // it alone; the background work keeps its own copy.
    if (m_cancelled) m_cancelled->store(true);
    m_cancelled.reset();
    m_busy = false;
    // Bumped even when nothing ran, so an offer made earlier no longer matches.
    ++m_search;
}

// Each path is looked at once, however often the list holds it.
void Relinker::look() {
    cancel();
    // Remembered so that use can tell whether the playlist still comes from this file.
    m_listFile = m_listFiles.current();
    QSet<QString> seen;
    QStringList paths;
    for (const Track& track : m_playlist.tracks()) {
        if (!seen.contains(track.path)) {
            seen.insert(track.path);
            paths.append(track.path);
        }
    }
    // Each search gets a fresh flag, which the callbacks capture instead of reading m_cancelled,
    // since a later look replaces it.
    const auto cancelled = m_cancelled = std::make_shared<std::atomic<bool>>(false);
    m_busy = true;
    runInBackground(
        this, [paths] { return missingPaths(paths); },
        [this, cancelled](const QStringList& missing) {
            // If the search was dropped while it ran, the playlist is left as it is.
            if (*cancelled) return;
            m_playlist.setMissing(QSet<QString>(missing.begin(), missing.end()));
            if (missing.isEmpty()) {
                m_busy = false;
            } else {
                search(missing);
            }
        });
}

void Relinker::search(const QStringList& missing) {
    const auto cancelled = m_cancelled;
    runInBackground(
        this,
        [missing, cancelled, places = m_places, listFile = m_listFile] {
            // places and the list file are captured by value, since this runs off the
            // user-interface thread while setPlaces may replace the member.
            return findMovedFiles(missing, places(listFile), *cancelled);
        },
        [this, cancelled](const MovedFiles& moved) {
            if (*cancelled) return;
            m_busy = false;
            if (moved.found.empty()) return;
            // Records which search made the offer, for use to compare with m_search.
            m_offered = m_search;
            Q_EMIT found(moved);
        });
}

void Relinker::use(const MovedFiles& moved) {
    // Also refused when another list file is now current, even without a new search.
    if (m_offered != m_search || m_listFile != m_listFiles.current()) return;
    m_offered.reset();
    QHash<QString, QString> paths;
    for (const MovedFiles::Move& move : moved.found) paths.insert(move.from, move.to);
    m_playlist.replacePaths(paths);
    // Saved only when the list file has a name and is in ZEB's own format.
    if (!m_listFile.isEmpty() && m_listFiles.currentFormat() == ListFormat::Zbl) m_listFiles.save(m_listFile);
}
