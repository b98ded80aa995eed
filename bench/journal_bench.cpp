// The playlist's journal while the user edits: 10,000 files added at once, then an entry moved 100 times,
// one move every 20 ms, with the playlist shown. The longest the event loop goes without answering, seen
// as the longest gap between the ticks of a 1 ms timer, with the journal and without it; and the writes
// of the journal, seen as the files the kernel reports made in its folder (each write makes one, which
// then takes the journal's place).
#include "figures.h"
#include "keptfile.h"
#include "listfilesession.h"
#include "playlistjournal.h"
#include "playlistmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int kMoves = 100;
constexpr int kMoveEvery = 20;
// The last change's write has had its second.
constexpr int kAfterwards = 1500;

struct Run {
    double longestStall = 0;     // milliseconds
    std::vector<double> writes;  // when each began, in milliseconds
};

std::vector<Track> tracks(int count) {
    std::vector<Track> result;
    for (int i = 0; i < count; ++i)
        result.push_back(
            {QStringLiteral("Brano %1").arg(i), QStringLiteral("/home/anna/Musica/Brano %1.flac").arg(i)});
    return result;
}

// The files made in the folder, as the kernel tells them, each with when it was made.
class MadeFiles {
public:
    MadeFiles(const QString& folder, const QElapsedTimer& clock, std::vector<double>& made)
        : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_notifier(m_watch, QSocketNotifier::Read) {
        inotify_add_watch(m_watch, QFile::encodeName(folder).constData(), IN_CREATE);
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this, &clock, &made] {
            alignas(inotify_event) char events[4096];
            for (ssize_t got; (got = ::read(m_watch, events, sizeof events)) > 0;) {
                for (char* at = events; at < events + got;) {
                    made.push_back(double(clock.nsecsElapsed()) / 1e6);
                    at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len;
                }
            }
        });
    }
    ~MadeFiles() { ::close(m_watch); }

private:
    int m_watch;
    QSocketNotifier m_notifier;
};

Run edit(bool journaled) {
    QTemporaryDir folder;
    PlaylistModel playlist;
    ListFileSession& listFiles = *new ListFileSession(playlist);
    KeptFile file(folder.filePath(QStringLiteral(".ZEBlista")));
    std::optional<PlaylistJournal> journal;
    if (journaled) journal.emplace(playlist, listFiles, file);
    QListView view;
    view.setUniformItemSizes(true);
    view.resize(394, 160);
    view.setModel(&playlist);
    view.show();

    Run run;
    QElapsedTimer clock;
    MadeFiles made(folder.path(), clock, run.writes);
    qint64 lastTick = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        run.longestStall = std::max(run.longestStall, double(now - lastTick) / 1e6 - 1);
        lastTick = now;
    });
    int moves = 0;
    QTimer mover;
    mover.setInterval(kMoveEvery);
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (moves++ % 2) {
            playlist.moveUp(5001);
        } else {
            playlist.moveDown(5000);
        }
        if (moves == kMoves) {
            mover.stop();
            QTimer::singleShot(kAfterwards, &QApplication::quit);
        }
    });
    const std::vector<Track> added = tracks(10000);
    QTimer::singleShot(0, [&] {
        clock.start();
        ticks.start();
        playlist.add(added);
        mover.start();
    });
    QApplication::exec();
    return run;
}

double shortestGap(const std::vector<double>& times) {
    double gap = 1e9;
    for (size_t i = 1; i < times.size(); ++i) gap = std::min(gap, times[i] - times[i - 1]);
    return gap;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    edit(false);  // the view's first showing costs more than any after it
    const Run bare = edit(false);
    const Run journaled = edit(true);
    std::printf("%-60s %10.2f ms\n", "Longest stall while editing, without the journal", bare.longestStall);
    Figures::verdict("Longest stall while editing, with the journal", journaled.longestStall, "ms", 16);
    std::printf("%-60s %10zu (over %.1f s of changes)\n", "Journal writes", journaled.writes.size(),
                kMoves * kMoveEvery / 1000.0);
    // The writes are a second apart on the user-interface thread; the writing thread starts each within a
    // millisecond or two of that.
    Figures::verdict("Shortest time between two journal writes", shortestGap(journaled.writes), "ms", 990,
                     false);
    return 0;
}
