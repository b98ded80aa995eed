// The playlist: adding files with the removal of repeated paths, against the pairwise walk, and the
// playlist view at its largest.
#include "entrylimit.h"
#include "figures.h"
#include "listfile.h"
#include "otherlists.h"
#include "pairwisewalk.h"
#include "playlistmodel.h"
#include "savefile.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

namespace {

// count tracks from number first on; every tenth repeats an earlier path of the run in capitals.
std::vector<Track> tracks(int first, int count) {
    // The title is the number itself; a number ending in 9 gets its own path upper-cased, so
    // tracks(0, 20) gives "/HOME/ANNA/MUSICA/BRANO 9.MP3" and "/HOME/ANNA/MUSICA/BRANO 19.MP3".
    // Since each number appears once, no two paths of one run are equal, even ignoring case.
    std::vector<Track> result;
    result.reserve(size_t(count));
    for (int i = first; i < first + count; ++i) {
        const QString path = QStringLiteral("/home/anna/Musica/Brano %1.mp3").arg(i);
        result.push_back({QString::number(i), i % 10 == 9 ? path.toUpper() : path});
    }
    return result;
}

// Every seventh entry, from index 0, takes the lower-cased path of its mirror at count - 1 - i.
// With 3,000 entries, entry 0 takes "/home/anna/musica/brano 2999.mp3" and entry 7 takes
// "/home/anna/musica/brano 2992.mp3". These differ from the paths they repeat only in letter case.
// Both removal benchmarks below are given this same list, so their times can be compared.
std::vector<Track> withRepeats(int count) {
    std::vector<Track> list = tracks(0, count);
    for (int i = 0; i < count; i += 7) list[size_t(i)].path = list[size_t(count - 1 - i)].path.toLower();
    return list;
}

// The model is built anew, untimed, in every iteration, so each timed add meets the same 20,000
// entries. The 1,000 repeats come from tracks(5000, 1000), so they carry exactly the paths of
// entries 5,000 to 5,999, capitals included.
void addTenThousandToTwentyThousand(benchmark::State& state) {
    const std::vector<Track> existing = tracks(0, 20000);
    // 9,000 new files and 1,000 that are already in the playlist.
    std::vector<Track> added = tracks(20000, 9000);
    const std::vector<Track> again = tracks(5000, 1000);
    added.insert(added.end(), again.begin(), again.end());
    for (auto _ : state) {
        state.PauseTiming();
        PlaylistModel model;
        model.add(existing);
        state.ResumeTiming();
        model.add(added);
    }
}
BENCHMARK(addTenThousandToTwentyThousand)->Unit(benchmark::kMillisecond);

// state.range(0) is the 3,000 given by Arg below; the figure is read back under the name
// "linearRemoval/3000".
void linearRemoval(benchmark::State& state) {
    const std::vector<Track> list = withRepeats(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(withoutRepeatedPaths(list, list.size()));
}
BENCHMARK(linearRemoval)->Arg(3000)->Unit(benchmark::kMillisecond);

void pairwiseRemoval(benchmark::State& state) {
    const std::vector<Track> list = withRepeats(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pairwiseWalk(list));
}
BENCHMARK(pairwiseRemoval)->Arg(3000)->Unit(benchmark::kMillisecond);

// The view at 32,767 entries: what the user waits for when the list is full.
class FullPlaylist {
public:
    // The model is filled before the view is given it, so the view meets a list that is already
    // full rather than answering 32,767 insertions.
    FullPlaylist() {
        m_model.add(tracks(0, kMaxEntries));
        // Lets the view take every row's size from one item rather than measuring each of the
        // 32,767.
        m_view.setUniformItemSizes(true);
        // This is the size used by every view in these benchmarks and in the journal's, so their
        // figures can be compared.
        m_view.resize(394, 160);
        m_view.setModel(&m_model);
        m_view.show();
    }
    QListView& view() { return m_view; }
    PlaylistModel& model() { return m_model; }

private:
    // m_model is declared before m_view, so the view is destroyed first and never outlives the
    // model it shows.
    PlaylistModel m_model;
    QListView m_view;
};

// The model is filled once, outside the loop. Each iteration builds, lays out and paints a new
// view, and destroys it at the end of the loop body.
void showFullPlaylist(benchmark::State& state) {
    PlaylistModel model;
    model.add(tracks(0, kMaxEntries));
    for (auto _ : state) {
        QListView view;
        view.setUniformItemSizes(true);
        view.resize(394, 160);
        view.setModel(&model);
        view.show();
        // No event loop runs here, so grab is what makes the view paint within the timed part.
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(showFullPlaylist)->Unit(benchmark::kMillisecond);

void scrollFullPlaylistToItsEnds(benchmark::State& state) {
    FullPlaylist playlist;
    for (auto _ : state) {
        // Both ends are reached and painted in each iteration, so one figure covers a scroll there
        // and back.
        playlist.view().scrollToBottom();
        benchmark::DoNotOptimize(playlist.view().grab());
        playlist.view().scrollToTop();
        benchmark::DoNotOptimize(playlist.view().grab());
    }
}
BENCHMARK(scrollFullPlaylistToItsEnds)->Unit(benchmark::kMillisecond);

// The edit and the view's answer to it alone: the entry removed is made up for, untimed, by a new one, so
// that the list stays full and the view has no other work left when the clock starts.
void removeAndMoveInFullPlaylist(benchmark::State& state) {
    FullPlaylist playlist;
    // Each track added back gets a number not used before: the first is 32,767, then 32,768, and
    // so on. Its path therefore repeats none already in the list.
    int added = kMaxEntries;
    for (auto _ : state) {
        // After the removal the list holds kMaxEntries - 1 entries, and the last of them moves up
        // by one row.
        playlist.model().remove(0);
        playlist.model().moveUp(playlist.model().rowCount() - 1);
        benchmark::DoNotOptimize(playlist.view().grab());
        state.PauseTiming();
        // The list is brought back to kMaxEntries. The view is painted while the clock is paused,
        // so its answer to the add is not left over for the next timed part.
        playlist.model().add(tracks(added++, 1));
        benchmark::DoNotOptimize(playlist.view().grab());
        state.ResumeTiming();
    }
}
BENCHMARK(removeAndMoveInFullPlaylist)->Unit(benchmark::kMillisecond);

// A list file of the largest playlist: written, then read and shown.
void writeFullListFile(benchmark::State& state) {
    // The same path is written over in every iteration.
    const std::vector<Track> full = tracks(0, kMaxEntries);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Grande.zbl"));
    for (auto _ : state) writeListFile(path, full);
}
BENCHMARK(writeFullListFile)->Unit(benchmark::kMillisecond);

void readAndShowFullListFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Grande.zbl"));
    writeListFile(path, tracks(0, kMaxEntries));
    // The playlist is already full before the loop, so each replace swaps a full list for another
    // full one.
    FullPlaylist playlist;
    for (auto _ : state) {
        playlist.model().replace(*readListFile(path));
        benchmark::DoNotOptimize(playlist.view().grab());
    }
}
BENCHMARK(readAndShowFullListFile)->Unit(benchmark::kMillisecond);

// The same tracks in .zbl and in M3U8, a list beside the music: its entries relative to its folder, but
// for every tenth, whose path in capitals lies outside it.
const QString kMusicFolder = QStringLiteral("/home/anna/Musica");

// Only the encoding in memory is timed, with no file involved.
void encodeFullListFile(benchmark::State& state) {
    const std::vector<Track> full = tracks(0, kMaxEntries);
    for (auto _ : state) benchmark::DoNotOptimize(encodeListFile(full));
}
BENCHMARK(encodeFullListFile)->Unit(benchmark::kMillisecond);

void decodeFullListFile(benchmark::State& state) {
    // The bytes are encoded once, untimed, so only the decoding is measured.
    const QByteArray bytes = encodeListFile(tracks(0, kMaxEntries));
    for (auto _ : state) benchmark::DoNotOptimize(decodeListFile(bytes));
}
BENCHMARK(decodeFullListFile)->Unit(benchmark::kMillisecond);

void encodeFullM3u8(benchmark::State& state) {
    const std::vector<Track> full = tracks(0, kMaxEntries);
    for (auto _ : state) benchmark::DoNotOptimize(encodeOtherList(ListFormat::M3u8, full, kMusicFolder));
}
BENCHMARK(encodeFullM3u8)->Unit(benchmark::kMillisecond);

void decodeFullM3u8(benchmark::State& state) {
    const QByteArray bytes = encodeOtherList(ListFormat::M3u8, tracks(0, kMaxEntries), kMusicFolder);
    for (auto _ : state) benchmark::DoNotOptimize(decodeOtherList(ListFormat::M3u8, bytes, kMusicFolder));
}
BENCHMARK(decodeFullM3u8)->Unit(benchmark::kMillisecond);

// As the .zbl file above: written whole, then read back, here without the view.
void writeFullM3u8File(benchmark::State& state) {
    // Here the list's folder is the temporary folder the file is written in, not kMusicFolder.
    const std::vector<Track> full = tracks(0, kMaxEntries);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Grande.m3u8"));
    // The encoding is inside the timed loop, so the figure covers encoding and writing together.
    for (auto _ : state) saveWholeFile(path, encodeOtherList(ListFormat::M3u8, full, folder.path()));
}
BENCHMARK(writeFullM3u8File)->Unit(benchmark::kMillisecond);

// The .zbl file read as the M3U8 file is, for the two to be set side by side.
void readFullListFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Grande.zbl"));
    writeListFile(path, tracks(0, kMaxEntries));
    for (auto _ : state) benchmark::DoNotOptimize(readListFile(path));
}
BENCHMARK(readFullListFile)->Unit(benchmark::kMillisecond);

// The list is decoded with the same folder it was encoded with. The file is opened and read whole
// in every iteration, so reading is timed along with decoding.
void readFullM3u8File(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Grande.m3u8"));
    saveWholeFile(path, encodeOtherList(ListFormat::M3u8, tracks(0, kMaxEntries), folder.path()));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(decodeOtherList(ListFormat::M3u8, file.readAll(), folder.path()));
    }
}
BENCHMARK(readFullM3u8File)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    // The platform is set before QApplication exists, because the platform is chosen when
    // QApplication is built. With "offscreen", widgets can be shown and grabbed without a display,
    // unless the caller has chosen another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Each figure is looked up by its benchmark's name; those given an Arg carry it after a slash.
    return runBenchmarks(argc, argv, [](const Figures& figures) {
        Figures::verdict("Add 10,000 files to 20,000 entries, repeats removed",
                         figures.milliseconds("addTenThousandToTwentyThousand"), "ms", 20);
        const double linear = figures.milliseconds("linearRemoval/3000");
        const double pairwise = figures.milliseconds("pairwiseRemoval/3000");
        std::printf("%-60s %10.2f ms\n", "Pairwise walk over 3,000 entries", pairwise);
        std::printf("%-60s %10.2f ms\n", "Linear removal over the same 3,000 entries", linear);
        // This is the ratio of the two times: for example, 30 ms against 0.5 ms prints 60 x.
        std::printf("%-60s %10.0f x\n", "Linear removal is faster by", pairwise / linear);
        Figures::verdict("Show a playlist of 32,767 entries", figures.milliseconds("showFullPlaylist"), "ms",
                         16);
        Figures::verdict("Scroll it to the end and back", figures.milliseconds("scrollFullPlaylistToItsEnds"),
                         "ms", 16);
        Figures::verdict("Remove the first entry, move the last one up",
                         figures.milliseconds("removeAndMoveInFullPlaylist"), "ms", 16);
        Figures::verdict("Write a list file of 32,767 tracks", figures.milliseconds("writeFullListFile"),
                         "ms", 50);
        Figures::verdict("Read it and show it in the playlist",
                         figures.milliseconds("readAndShowFullListFile"), "ms", 100);
        std::printf("%-60s %10.2f ms\n", "Encode 32,767 tracks as .zbl",
                    figures.milliseconds("encodeFullListFile"));
        std::printf("%-60s %10.2f ms\n", "Decode them from .zbl", figures.milliseconds("decodeFullListFile"));
        std::printf("%-60s %10.2f ms\n", "Encode 32,767 tracks as M3U8",
                    figures.milliseconds("encodeFullM3u8"));
        std::printf("%-60s %10.2f ms\n", "Decode them from M3U8", figures.milliseconds("decodeFullM3u8"));
        std::printf("%-60s %10.2f ms\n", "Write an M3U8 list of 32,767 tracks",
                    figures.milliseconds("writeFullM3u8File"));
        std::printf("%-60s %10.2f ms\n", "Read it", figures.milliseconds("readFullM3u8File"));
        std::printf("%-60s %10.2f ms\n", "Read the .zbl file of the same tracks",
                    figures.milliseconds("readFullListFile"));
        // These two figures are ratios, not times, so their unit is "x". For example, 40 ms
        // against 25 ms gives 1.6.
        Figures::verdict(
            "Writing the M3U8 list, against the .zbl file",
            figures.milliseconds("writeFullM3u8File") / figures.milliseconds("writeFullListFile"), "x", 2);
        Figures::verdict("Reading it, against the .zbl file",
                         figures.milliseconds("readFullM3u8File") / figures.milliseconds("readFullListFile"),
                         "x", 2);
    });
}
