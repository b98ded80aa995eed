// The files of a list made on another machine, found again: 10,000 paths under "C:\Musica\…" whose files
// now lie in a tree of 100,000 (100 artists of 10 albums of 100 tracks), looked for by findMovedFiles.
// Each album holds 10 tracks of names of their own and 90 named alike in every album ("Brano 7.mp3"), so
// that a name is found in 1,000 places and the folders above it choose: a list of each kind. Then the
// longest the event loop goes without answering while the search of the second list runs in the
// background, seen as the longest gap between the ticks of a 10 ms timer.
#include "background.h"
#include "figures.h"
#include "movedfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

namespace {

constexpr int kArtists = 100;
constexpr int kAlbums = 10;           // of each artist
constexpr int kTracks = 100;          // of each album
constexpr int kOwnNames = 10;         // of each album: the ones looked for in the first list
constexpr int kSharedLookedFor = 10;  // of each album's tracks named alike: the ones of the second list

class MovedTree {
public:
    MovedTree() {
        for (int artist = 0; artist < kArtists; ++artist) {
            for (int album = 0; album < kAlbums; ++album) addAlbum(artist, album);
        }
    }

    QStringList roots() const { return {m_folder.path()}; }
    QString top() const { return m_folder.path(); }
    const QStringList& ownNames() const { return m_ownNames; }
    const QStringList& sharedNames() const { return m_sharedNames; }

private:
    void addAlbum(int artist, int album) {
        const QString relative = QStringLiteral("Musica/Artista %1/Album %2").arg(artist).arg(album);
        const QString folder = m_folder.filePath(relative);
        const QString oldFolder =
            QStringLiteral("C:\\") + QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
        QDir().mkpath(folder);
        for (int track = 0; track < kTracks; ++track) {
            const bool own = track < kOwnNames;
            const QString name = own ? QStringLiteral("%1 %2 %3.mp3").arg(artist).arg(album).arg(track)
                                     : QStringLiteral("Brano %1.mp3").arg(track);
            ::close(::creat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), 0644));
            if (own) m_ownNames.append(oldFolder + QLatin1Char('\\') + name);
            if (!own && track < kOwnNames + kSharedLookedFor)
                m_sharedNames.append(oldFolder + QLatin1Char('\\') + name);
        }
    }

    QTemporaryDir m_folder;
    QStringList m_ownNames;
    QStringList m_sharedNames;
};

const MovedTree& movedTree() {
    static const MovedTree tree;
    return tree;
}

// Each where it is: the folders above it in the tree are the ones of the list.
bool allFoundUnderTheTop(const MovedFiles& moved, const QStringList& lookedFor) {
    return moved.found.size() == size_t(lookedFor.size()) && moved.mostlyUnder == movedTree().top();
}

void findMoved(benchmark::State& state, const QStringList& lookedFor) {
    const std::atomic<bool> notCancelled = false;
    for (auto _ : state) {
        const MovedFiles moved = findMovedFiles(lookedFor, movedTree().roots(), notCancelled);
        if (!allFoundUnderTheTop(moved, lookedFor))
            state.SkipWithError("not every file was found where it is");
    }
}

void findTenThousandOfNamesOfTheirOwn(benchmark::State& state) {
    findMoved(state, movedTree().ownNames());
}
BENCHMARK(findTenThousandOfNamesOfTheirOwn)->Unit(benchmark::kMillisecond);

void findTenThousandNamedAsInEveryAlbum(benchmark::State& state) {
    findMoved(state, movedTree().sharedNames());
}
BENCHMARK(findTenThousandNamedAsInEveryAlbum)->Unit(benchmark::kMillisecond);

// In milliseconds, the ticks' own 10 included; nothing when the search did not find every file.
std::optional<double> longestGapWhileSearching() {
    const std::atomic<bool> notCancelled = false;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    bool found = false;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        ticks.start();
        runInBackground(
            &ticks,
            [&notCancelled] {
                return findMovedFiles(movedTree().sharedNames(), movedTree().roots(), notCancelled);
            },
            [&found](const MovedFiles& moved) {
                found = allFoundUnderTheTop(moved, movedTree().sharedNames());
                QCoreApplication::quit();
            });
    });
    QCoreApplication::exec();
    if (!found) return std::nullopt;
    return double(longestGap) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    movedTree();  // made before any clock runs
    return runBenchmarks(argc, argv, [](const Figures& figures) {
        Figures::verdict("Find 10,000 moved files of names of their own among 100,000",
                         figures.milliseconds("findTenThousandOfNamesOfTheirOwn"), "ms", 2000);
        Figures::verdict("Find 10,000 moved files, each name in 1,000 places",
                         figures.milliseconds("findTenThousandNamedAsInEveryAlbum"), "ms", 2000);
        if (const std::optional<double> gap = longestGapWhileSearching()) {
            Figures::verdict("Longest the event loop went without answering meanwhile", *gap, "ms", 50);
        } else {
            std::printf("The search in the background did not find every file where it is\n");
        }
    });
}
