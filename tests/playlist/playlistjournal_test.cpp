// The playlist's journal over real files: what it writes, when it goes, and what a start puts back.
#include "playlistjournal.h"

#include "keptfile.h"
#include "listfile.h"
#include "listfilesession.h"
#include "playlistmodel.h"
#include "qtprinting.h"
#include "waituntil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const std::vector<Track> kUnsaved = {{u"Alba"_s, u"/m/Alba.mp3"_s}, {u"Città"_s, u"/m/Città.mp3"_s}};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PlaylistJournalTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // The journal's file once the list file and the journal have been written.
    QByteArray written() {
        EXPECT_TRUE(waitUntil([this] { return !session.isBusy() && journal.isIdle(); }));
        return contentOf(file.path());
    }

    QTemporaryDir m_folder;
    PlaylistModel playlist;
    ListFileSession& session = *new ListFileSession(playlist);
    KeptFile file{m_folder.filePath(u".ZEBlista"_s)};
    PlaylistJournal journal{playlist, session, file, std::chrono::milliseconds(10)};
};

}  // namespace

// What reads back is the fuzzer's to check.
TEST(Journal, ItIsAListFileUnderTheListFilesPathAndAnythingElseIsNoJournal) {
    EXPECT_EQ(encodeJournal({u"/l/Rock.zbl"_s, {kUnsaved[0]}}),
              "ZEB lista non salvata\r\n/l/Rock.zbl\r\nLista ZEB\r\n 1 \r\nAlba\r\n/m/Alba.mp3\r\n");
    for (const char* bytes :
         {"", "Lista ZEB\r\n 0 \r\n", "ZEB lista non salvata\r\n", "ZEB lista non salvata\n\n",
          "ZEB lista non salvata\r\n/l\r\nLista ZEB\r\n 2 \r\nAlba\r\n/m/Alba.mp3\r\n"}) {
        EXPECT_FALSE(decodeJournal(QByteArray(bytes))) << bytes;
    }
}

// Every way the playlist changes is kept; a list file loaded or saved, or a new list, holds it all.
TEST_F(PlaylistJournalTest, ChangesAreKeptUntilAListFileHoldsThem) {
    session.restoreCurrent(path(u"Rock.zbl"_s));
    playlist.add(kUnsaved);
    EXPECT_EQ(decodeJournal(written()), (UnsavedPlaylist{path(u"Rock.zbl"_s), kUnsaved}));
    playlist.moveDown(0);
    EXPECT_EQ(decodeJournal(written())->tracks, (std::vector<Track>{kUnsaved[1], kUnsaved[0]}));

    session.save(path(u"Rock.zbl"_s));
    EXPECT_TRUE(written().isEmpty());
    EXPECT_FALSE(QFile::exists(file.path()));

    playlist.remove(0);
    EXPECT_EQ(decodeJournal(written())->tracks, (std::vector<Track>{kUnsaved[0]}));
    ASSERT_TRUE(writeListFile(path(u"Pop.zbl"_s), kUnsaved));
    session.remove(path(u"Rock.zbl"_s));
    EXPECT_EQ(decodeJournal(written()), (UnsavedPlaylist{{}, {kUnsaved[0]}}));
    session.load(path(u"Pop.zbl"_s));
    EXPECT_TRUE(written().isEmpty());

    playlist.remove(0);
    ASSERT_FALSE(written().isEmpty());
    session.beginNewList();
    EXPECT_TRUE(written().isEmpty());
}

// A change made while a save is written is no part of the file: it is still kept.
TEST_F(PlaylistJournalTest, AChangeMadeWhileTheListIsSavedStaysKept) {
    playlist.add(kUnsaved);
    session.save(path(u"Rock.zbl"_s));
    playlist.remove(1);
    EXPECT_EQ(decodeJournal(written())->tracks, (std::vector<Track>{kUnsaved[0]}));
}

// A journal that cannot be read is set aside under a name no later one takes; the e2e test checks the rest.
TEST_F(PlaylistJournalTest, AJournalThatCannotBeReadIsSetAsideAndChangesNothing) {
    const QByteArray garbage = "ZEB lista non salvata\r\n\r\nLista XYZ\r\n";
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(file.writeNow(garbage));
        EXPECT_FALSE(journal.restore());
    }
    EXPECT_TRUE(playlist.tracks().empty());
    EXPECT_FALSE(QFile::exists(file.path()));
    EXPECT_EQ(contentOf(file.path() + u".illeggibile"_s), garbage);
    EXPECT_EQ(contentOf(file.path() + u".illeggibile.2"_s), garbage);
}

// Only the latest of the writes asked for while one is under way is written.
TEST(KeptFile, TheLastWriteAskedForWins) {
    QTemporaryDir folder;
    KeptFile file(folder.filePath(u"stato"_s));
    int made = 0;
    for (const char* bytes : {"uno", "due", "tre"}) {
        file.write([bytes, &made] {
            ++made;
            return QByteArray(bytes);
        });
    }
    ASSERT_TRUE(waitUntil([&file] { return file.isIdle(); }));
    EXPECT_EQ(contentOf(file.path()), "tre");
    EXPECT_EQ(made, 2);
}
