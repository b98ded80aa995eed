// Any list file, read as the playlist takes it: the format told by the name or by the first bytes, the
// repeats and the entries past the playlist's bound of another player's list left out and counted.
#include "anylistfile.h"
#include "entrylimit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds an M3U text with count distinct entries after its header line, /m/0.mp3 up to
// /m/(count-1).mp3, so a bound on entries is passed by a known number.
QByteArray manyEntries(size_t count) {
    QByteArray text = "#EXTM3U\n";
    for (size_t i = 0; i < count; ++i) text += "/m/" + QByteArray::number(qulonglong(i)) + ".mp3\n";
    return text;
}

}  // namespace

// A tracks value of -1 means no track list came back. Both Doppi files hold the same two paths in
// different letter case: the ZEB list keeps both, while the M3U8 list keeps one and counts its web
// address as remote. Lunga leaves out 6, the 5 past kMaxEntries plus the repeated /m/0.mp3. Enorme
// leaves out every entry past kMaxEntries, kMaxKept + 7 - kMaxEntries in all.
TEST(AnyListFile, EachFormatIsReadAsThePlaylistTakesIt) {
    struct Case {
        const char* name;
        QByteArray bytes;
        ListFormat format;
        qsizetype tracks;
        qsizetype remote;
        qsizetype leftOut;
        bool problem;
    };
    const Case cases[] = {
        {"Doppi.zbl", "Lista ZEB\r\n 2 \r\na\r\nA\r\n/m/a.mp3\r\n/m/A.MP3\r\n", ListFormat::Zbl, 2, 0, 0,
         false},
        {"Doppi.m3u8", "/m/a.mp3\n/m/A.MP3\nhttp://radio/a.mp3\n", ListFormat::M3u8, 1, 1, 0, false},
        {"senza-nome", "[playlist]\nFile1=/m/a.mp3\nNumberOfEntries=1\n", ListFormat::Pls, 1, 0, 0, false},
        {"senza-nome", "\xEF\xBB\xBF#EXTM3U\n/m/a.mp3\n", ListFormat::M3u, 1, 0, 0, false},
        {"Film.zbl", "RIFF", ListFormat::Zbl, -1, 0, 0, false},
        {"Film.m3u", QByteArray("ID3\0\0", 5), ListFormat::M3u, -1, 0, 0, true},
        {"Lunga.m3u", manyEntries(size_t(kMaxEntries) + 5) + "/m/0.mp3\n", ListFormat::M3u, kMaxEntries, 0, 6,
         false},
        {"Enorme.m3u", manyEntries(OtherList::kMaxKept + 7), ListFormat::M3u, kMaxEntries, 0,
         qsizetype(OtherList::kMaxKept) + 7 - kMaxEntries, false},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.name));
        QFile file(path);
        // Truncate matters because both senza-nome cases write to the same path in the one folder.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(c.bytes) == c.bytes.size());
        file.close();
        const ListFileContent content = readAnyListFile(path);
        EXPECT_EQ(content.format, c.format) << c.name;
        // A missing track list is mapped to -1 so that it can be compared with the case's count.
        EXPECT_EQ(content.tracks ? qsizetype(content.tracks->size()) : -1, c.tracks) << c.name;
        EXPECT_EQ(content.remote, c.remote) << c.name;
        EXPECT_EQ(content.leftOut, c.leftOut) << c.name;
        EXPECT_EQ(!content.problem.isEmpty(), c.problem) << c.name;
    }
}
