#pragma once

#include "movedfiles.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ListFileSession;
class PlaylistModel;

// After a list file is read, finds in the background which of its entries lead to no file, has the
// playlist show them apart, then looks for their files elsewhere and says what it found. A new load, a
// new list or cancel() drops the search under way: it changes nothing more and says nothing.
class Relinker : public QObject {
    Q_OBJECT
public:
    // Where to look for the files of a list file's entries: called off the user-interface thread.
    using Places = std::function<QStringList(const QString& listFile)>;

    Relinker(PlaylistModel& playlist, ListFileSession& listFiles, Places places);
    ~Relinker() override;

    void setPlaces(Places places) { m_places = std::move(places); }
    bool isBusy() const { return m_busy; }
    void cancel();
    // The files found take the places of the missing ones in the playlist; a list file of ZEB's own that
    // the playlist was read from is saved with them, so that they are not looked for again. Nothing when
    // the search was dropped since it found them.
    void use(const MovedFiles& moved);

Q_SIGNALS:
    // Some of the files were found; nothing has changed yet.
    void found(const MovedFiles& moved);

private:
    void look();
    void search(const QStringList& missing);

    PlaylistModel& m_playlist;
    ListFileSession& m_listFiles;
    Places m_places;
    // Set for the search under way when it is dropped; each search has its own.
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    QString m_listFile;
    bool m_busy = false;
    // Counts the searches begun or dropped; what was found is used only while its search is the last.
    quint64 m_search = 0;
    std::optional<quint64> m_offered;
};
