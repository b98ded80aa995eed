/*
 * Tests the search for music files that have moved. It checks which listed paths count as missing,
 * which folders are searched, and how a missing path is matched to a file below those folders by
 * its name and the folders above it. MovedTestTree lays out empty files under a temporary folder.
 * movedTestMoves turns each found move into an "old → new" line for the cases to compare. The slow
 * and hanging cases run the search on the file-system thread pool through movedTestSearch and poll
 * it with movedTestEnds, over TestMount shares whose rules delay or block chosen operations.
 */
#include "movedfiles.h"
#include "background.h"
#include "mounttable.h"
#include "qtprinting.h"
#include "testmount.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Empty files at paths below a temporary folder, their folders made as needed.
class MovedTestTree {
public:
    // Each name is a slash-separated path relative to the temporary folder, so one list of names
    // lays out a whole tree.
    explicit MovedTestTree(std::initializer_list<const char*> files) {
        for (const char* file : files) add(m_folder.filePath(QString::fromUtf8(file)));
    }

    // Static so that it can also fill a TestMount's backing folder. The parent folders are made
    // first, then opening for writing creates the file empty. A failure is reported with the path
    // but does not stop the test.
    static void add(const QString& file) {
        const bool made = QDir().mkpath(QFileInfo(file).path()) && QFile(file).open(QIODevice::WriteOnly);
        EXPECT_TRUE(made) << file.toStdString();
    }

    QString root() const { return m_folder.path(); }
    QString path(const char* below) const { return m_folder.filePath(QString::fromUtf8(below)); }

private:
    // Removed with everything below it when the tree is destroyed.
    QTemporaryDir m_folder;
};

QStringList movedTestTexts(const std::vector<const char*>& texts) {
    QStringList list;
    for (const char* text : texts) list.append(QString::fromUtf8(text));
    return list;
}

// Each move as "old path → new path", the new one below the folder given when one is.
QStringList movedTestMoves(const MovedFiles& moved, const QString& below = QString()) {
    QStringList moves;
    for (const MovedFiles::Move& move : moved.found) {
        // With a folder given, the new path is shown relative to it: /tmp/x/casa/Altro/Solo.mp3
        // under /tmp/x reads casa/Altro/Solo.mp3, the form the cases are written in.
        const QString to = below.isEmpty() ? move.to : QDir(below).relativeFilePath(move.to);
        moves.append(move.from + QStringLiteral(" → ") + to);
    }
    return moves;
}

// The search on a thread that nothing waits for at exit, so that one that does not end fails its test alone.
QFuture<MovedFiles> movedTestSearch(const QStringList& missing, const QStringList& roots,
                                    const std::shared_ptr<std::atomic<bool>>& cancelled) {
    // The lambda holds its own copies of both lists and its own share of the flag, so they stay
    // valid if the test ends while the search is still blocked on a file system.
    return QtConcurrent::run(fileSystemThreads(), [missing, roots, cancelled] {
        return findMovedFiles(missing, roots, *cancelled);
    });
}

// Whether the search ends within a bound far above what it takes.
bool movedTestEnds(const QFuture<MovedFiles>& search) {
    QElapsedTimer clock;
    clock.start();
    // Checks every 10 ms for at most 20 seconds, then reports whether the search finished.
    while (!search.isFinished() && clock.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return search.isFinished();
}

}  // namespace

TEST(MovedFiles, AreFoundByNameAndByTheFoldersAboveThem) {
    const MovedTestTree tree({
        "disco/Musica/Vasco/Albachiara.mp3",
        "casa/Altro/Albachiara.mp3",
        "disco/Musica/Battisti/Perché.mp3",
        "casa/Altro/perché.mp3",
        "disco/Live/Sally.mp3",
        "casa/Live/Sally.mp3",
        "disco/Uno.mp3",
        "casa/Altro/Uno.mp3",
        "casa/Altro/Solo.mp3",
        "casa/.nascosta/Nascosto.mp3",
        "fuori/Fuori.mp3",
        "fuori/Legato.mp3",
    });
    // fuori is not a root, so its files can be reached only through these two links, one to the
    // folder and one to a file.
    ASSERT_TRUE(QFile::link(tree.path("fuori"), tree.path("casa/Collegamento")));
    ASSERT_TRUE(QFile::link(tree.path("fuori/Legato.mp3"), tree.path("casa/Legato.mp3")));
    // disco/Musica lies inside disco: were it walked twice, each of its files would tie with itself.
    const QStringList roots = {tree.path("disco/Musica"), tree.path("disco"), tree.path("casa")};
    struct Case {
        const char* what;
        std::vector<const char*> missing;
        std::vector<const char*> moves;
        const char* mostlyUnder;
    };
    // Each expected mostlyUnder is the found file's folder with the folders that agreed with the
    // old path taken off its end. C:\Musica\Vasco against disco/Musica/Vasco leaves disco, while a
    // UNC path agrees only on Vasco and leaves disco/Musica. Two Albachiara files exist, so only
    // agreeing folders can pick one; the two Sally files both agree on Live and stay a tie. With
    // two moves found under disco and one under casa/Altro, disco wins; with one under each, the
    // first found wins.
    const Case cases[] = {
        {"Windows path found by its folders",
         {"C:\\Musica\\Vasco\\Albachiara.mp3"},
         {"C:\\Musica\\Vasco\\Albachiara.mp3 → disco/Musica/Vasco/Albachiara.mp3"},
         "disco"},
        {"letter case ignored in names and folders",
         {"c:\\MUSICA\\BATTISTI\\PERCHÉ.MP3"},
         {"c:\\MUSICA\\BATTISTI\\PERCHÉ.MP3 → disco/Musica/Battisti/Perché.mp3"},
         "disco"},
        {"a tie is not guessed", {"C:\\Concerti\\Live\\Sally.mp3"}, {}, ""},
        {"nor a tie with no folder agreeing", {"C:\\Dischi\\Uno.mp3"}, {}, ""},
        {"a name found once is taken with no folder agreeing",
         {"C:\\Dischi\\Solo.mp3"},
         {"C:\\Dischi\\Solo.mp3 → casa/Altro/Solo.mp3"},
         "casa/Altro"},
        {"UNC path found by its folders",
         {"\\\\nas\\dati\\Vasco\\Albachiara.mp3"},
         {"\\\\nas\\dati\\Vasco\\Albachiara.mp3 → disco/Musica/Vasco/Albachiara.mp3"},
         "disco/Musica"},
        {"the server and share of a UNC path are no folders", {"\\\\Musica\\Vasco\\Albachiara.mp3"}, {}, ""},
        {"hidden folder not walked", {"C:\\Musica\\Nascosto.mp3"}, {}, ""},
        {"link to a folder not followed", {"C:\\Collegamento\\Fuori.mp3"}, {}, ""},
        {"link to a file taken", {"/vecchia/Legato.mp3"}, {"/vecchia/Legato.mp3 → casa/Legato.mp3"}, "casa"},
        {"name found nowhere", {"/home/anna/Musica/Nessuno.mp3"}, {}, ""},
        {"nothing found", {"C:\\Musica\\Nessuno.mp3", "C:\\Concerti\\Live\\Sally.mp3", "C:\\"}, {}, ""},
        {"most found under one folder",
         {"C:\\Dischi\\Solo.mp3", "C:\\Musica\\Vasco\\Albachiara.mp3", "C:\\Musica\\Nessuno.mp3",
          "C:\\Musica\\Battisti\\Perché.mp3"},
         {"C:\\Dischi\\Solo.mp3 → casa/Altro/Solo.mp3",
          "C:\\Musica\\Vasco\\Albachiara.mp3 → disco/Musica/Vasco/Albachiara.mp3",
          "C:\\Musica\\Battisti\\Perché.mp3 → disco/Musica/Battisti/Perché.mp3"},
         "disco"},
        {"as many under two folders: the first",
         {"C:\\Dischi\\Solo.mp3", "C:\\Musica\\Vasco\\Albachiara.mp3"},
         {"C:\\Dischi\\Solo.mp3 → casa/Altro/Solo.mp3",
          "C:\\Musica\\Vasco\\Albachiara.mp3 → disco/Musica/Vasco/Albachiara.mp3"},
         "casa/Altro"},
    };
    // Never set, so every case runs the search to its end on this thread.
    const std::atomic<bool> notCancelled = false;
    for (const Case& c : cases) {
        const MovedFiles moved = findMovedFiles(movedTestTexts(c.missing), roots, notCancelled);
        EXPECT_EQ(movedTestMoves(moved, tree.root()), movedTestTexts(c.moves)) << c.what;
        // An empty mostlyUnder in a case means the result must be an empty string.
        EXPECT_EQ(moved.mostlyUnder, *c.mostlyUnder ? tree.path(c.mostlyUnder) : QString()) << c.what;
        EXPECT_EQ(moved.lookedFor, qsizetype(c.missing.size())) << c.what;
    }
}

TEST(MovedFiles, MissingPathsAreTheOnesThatLeadToNoFile) {
    const MovedTestTree tree({"disco/Uno.mp3"});
    const QString there = tree.path("disco/Uno.mp3"), gone = tree.path("disco/Due.mp3"),
                  windows = QStringLiteral("C:\\disco\\Uno.mp3"),
                  unc = QStringLiteral("\\\\nas\\disco\\Uno.mp3");
    // Only the paths that exist here are dropped. The Windows and UNC paths name no file on this
    // system and stay, and the repeated missing path stays twice, all in the order given.
    EXPECT_EQ(missingPaths({windows, there, gone, unc, there, gone}),
              (QStringList{windows, gone, unc, gone}));
}

TEST(MovedFiles, AreLookedForOnDisksAndTheListsOwnShareNeverInSlashAsAWhole) {
    const std::vector<Mount> mounts = {
        {QStringLiteral("/"), "ext4"},
        {QStringLiteral("/proc"), "proc"},
        {QStringLiteral("/run"), "tmpfs"},
        {QStringLiteral("/home/anna/Dischi"), "ext4"},
        {QStringLiteral("/media/anna/USB"), "vfat"},
        {QStringLiteral("/mnt/rete"), "nfs4"},
        {QStringLiteral("/mnt/ssh"), "fuse.sshfs"},
        {QStringLiteral("/media/anna/NTFS"), "fuseblk"},
        {QStringLiteral("/mnt/win"), "cifs"},
    };
    // A disk mounted in the home folder is a place of its own: the walk of the home folder stays on its disk.
    const QString home = QStringLiteral("/home/anna"), usb = QStringLiteral("/media/anna/USB"),
                  ntfs = QStringLiteral("/media/anna/NTFS"), dischi = QStringLiteral("/home/anna/Dischi");
    struct Case {
        const char* what;
        const char* listFile;
        const char* musicFolder;
        QStringList places;
    };
    // Across these cases, / itself is never a place and the proc, tmpfs and cifs mounts never
    // appear. The ext4, vfat and fuseblk mounts below / always appear, while the nfs4 and
    // fuse.sshfs shares appear only when the list lies on them. A music folder inside the home
    // folder adds nothing, and the trailing slash of /srv/Musica/ is dropped.
    const Case cases[] = {
        {"list in the home folder",
         "/home/anna/Liste/rock.zbl",
         "/home/anna/Musica",
         {home, dischi, usb, ntfs}},
        {"music folder elsewhere",
         "/home/anna/rock.zbl",
         "/srv/Musica/",
         {home, QStringLiteral("/srv/Musica"), dischi, usb, ntfs}},
        {"list on a disk", "/media/anna/USB/Liste/rock.zbl", "/home/anna/Musica", {home, dischi, usb, ntfs}},
        {"list on a share: that share too",
         "/mnt/rete/Liste/rock.zbl",
         "/home/anna/Musica",
         {home, dischi, usb, QStringLiteral("/mnt/rete"), ntfs}},
        {"list on a FUSE share",
         "/mnt/ssh/rock.zbl",
         "/home/anna",
         {QStringLiteral("/mnt/ssh"), home, dischi, usb, ntfs}},
        {"list at the top of the disk", "/rock.zbl", "/", {home, dischi, usb, ntfs}},
        {"list in a folder of the top",
         "/Liste/rock.zbl",
         "/home/anna",
         {QStringLiteral("/Liste"), home, dischi, usb, ntfs}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            placesToLookIn(QString::fromUtf8(c.listFile), QString::fromUtf8(c.musicFolder), home, mounts),
            c.places)
            << c.what;
    }
    // A home folder of "/" holds the disks mounted in it no more.
    EXPECT_EQ(placesToLookIn(QStringLiteral("/rock.zbl"), QStringLiteral("/"), QStringLiteral("/"), mounts),
              (QStringList{QStringLiteral("/home/anna/Dischi"), usb, ntfs}));
}

// A root that never answers is left behind, and so is a folder deep in another one that stops answering:
// the search ends with what the rest held.
TEST(MovedFiles, FileSystemsThatDoNotAnswerAreLeftBehind) {
    SKIP_UNLESS_TEST_MOUNTS();
    const MovedTestTree tree({"disco/Musica/Vasco/Albachiara.mp3"});
    TestMount dead, halfDead;
    MovedTestTree::add(dead.backing(QStringLiteral("Musica/Vasco/Albachiara.mp3")));
    MovedTestTree::add(halfDead.backing(QStringLiteral("Sopra.mp3")));
    MovedTestTree::add(halfDead.backing(QStringLiteral("Sotto/Sotto.mp3")));
    // Both reading and examining the dead share's top folder block, so nothing in that share can
    // be listed.
    dead.setRules(
        R"([{"path": "/", "op": "readdir", "hang": true}, {"path": "/", "op": "getattr", "hang": true}])");
    // Only Sotto blocks, so Sopra.mp3 at the top of this share can still be found.
    halfDead.setRules(R"([{"path": "/Sotto", "op": "readdir", "hang": true}])");

    const QStringList missing = {QStringLiteral("C:\\Musica\\Vasco\\Albachiara.mp3"),
                                 QStringLiteral("C:\\Dischi\\Sopra.mp3"),
                                 QStringLiteral("C:\\Sotto\\Sotto.mp3")};
    // The dead share comes first and holds an Albachiara.mp3 whose folders agree as fully as
    // disco's. The move to disco is still found, which shows the dead share was left out rather
    // than tying with disco.
    const QStringList roots = {dead.path(), tree.path("disco"), halfDead.path()};
    const QFuture<MovedFiles> search =
        movedTestSearch(missing, roots, std::make_shared<std::atomic<bool>>(false));
    ASSERT_TRUE(movedTestEnds(search));

    // The third path, whose only copy lies in the blocked Sotto folder, yields no move.
    const QStringList moves = {
        missing[0] + QStringLiteral(" → ") + tree.path("disco/Musica/Vasco/Albachiara.mp3"),
        missing[1] + QStringLiteral(" → ") + halfDead.path(QStringLiteral("Sopra.mp3"))};
    EXPECT_EQ(movedTestMoves(search.result()), moves);
}

// Every folder of the mount takes half a second to open, never long enough to be left behind: the file at
// the foot of its twenty folders would be found after ten seconds, were the search not cancelled first.
TEST(MovedFiles, ACancelledSearchEndsWithoutWalkingOn) {
    SKIP_UNLESS_TEST_MOUNTS();
    TestMount slow;
    QString deep = QStringLiteral("Cartella");
    // Nineteen more levels after the first make twenty nested folders.
    for (int i = 1; i < 20; ++i) deep += QStringLiteral("/Cartella");
    MovedTestTree::add(slow.backing(deep + QStringLiteral("/Fondo.mp3")));
    slow.setRules(R"([{"path": "/", "op": "readdir", "delay": 0.5}])");

    const auto cancelled = std::make_shared<std::atomic<bool>>(false);
    const QFuture<MovedFiles> search =
        movedTestSearch({QStringLiteral("C:\\Fondo.mp3")}, {slow.path()}, cancelled);
    // 200 ms is less than one folder's delay, so the search is cancelled long before it could
    // reach the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    *cancelled = true;
    ASSERT_TRUE(movedTestEnds(search));
    // Nothing is found, yet the one path given is still counted as looked for.
    EXPECT_TRUE(search.result().found.empty());
    EXPECT_EQ(search.result().lookedFor, 1);
}
