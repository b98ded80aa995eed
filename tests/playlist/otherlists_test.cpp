/*
 * Checks the readers and writers for playlists in other programs' formats. decodeOtherList takes a
 * format, the file's bytes and the list's folder. It returns either a list (local tracks plus a
 * count of entries on other machines) or a problem message and no list. encodeOtherList turns
 * tracks back into bytes. Each expected name is the one the add button would derive from its file.
 * Further tests check that every format reads back what it wrote, that oversized entity expansion
 * is refused, and that a format is told by file name or by leading bytes.
 */
#include "otherlists.h"
#include "qtprinting.h"
#include "trackprinting.h"

#include <gtest/gtest.h>

namespace {

// Every relative entry in the cases is resolved against this folder, and writers write paths below
// it as relative ones.
const QString kListFolder = QStringLiteral("/home/anna/Liste");

// Builds an expected Track from UTF-8 literals; the name is given outright, not derived from the
// path.
Track track(const char* name, const char* path) {
    return {QString::fromUtf8(name), QString::fromUtf8(path)};
}

// As the add button makes it.
Track trackOfFile(const QString& path) {
    // The last separator of either kind wins, so Windows and Unix paths both yield their file
    // name. For "/m/a.mp3" the separator is at 2 and displayNameOf gets "a.mp3". With no separator
    // both searches give -1 and the slice starts at 0, keeping the whole path.
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return {displayNameOf(path.sliced(separator + 1)), path};
}

// Several cases reach this same entry through different relative spellings, which shows that they
// are normalized to one path.
const Track kAlbachiara = track("Albachiara", "/home/anna/Liste/Vasco/Albachiara.mp3");

// Full problem text for an XSPF that fails to parse: a fixed lead, then the parser's detail.
QString xspfProblem(const char* detail) {
    return QStringLiteral("Il file non è una lista XSPF: ") + QString::fromUtf8(detail);
}

// An XSPF opening with its namespace, up to the track list; cases append their tracks and the
// closing tags.
const QByteArray kXspfStart = "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>\n";

}  // namespace

TEST(OtherLists, ReadersTakeTheListsPlayersWriteAsTheAddButtonWould) {
    // what labels failures; remote is the number of entries that point to other machines, which
    // are counted but never put among the tracks.
    struct Case {
        const char* what;
        ListFormat format;
        QByteArray bytes;
        std::vector<Track> tracks;
        qsizetype remote;
    };
    // M3U skips comment and blank lines, trims blanks around paths and collapses "./" and "//".
    // Bytes that are not UTF-8 are read as Windows-1252. A file address naming another host counts
    // as remote. In Windows paths "..\\c.mp3" climbs to the list folder's parent, while
    // "\\Musica\\d.mp3", which has no drive, stays under the list's folder.
    const Case cases[] = {
        {"extended M3U, titles ignored",
         ListFormat::M3u8,
         "#EXTM3U\r\n#EXTINF:259,Vasco Rossi - Albachiara\r\nVasco/Albachiara.mp3\r\n#EXTINF:-1,Radio\r\n"
         "http://radio.example/stream\r\n",
         {kAlbachiara},
         1},
        {"plain M3U: comments, blanks, blanks around, relative upwards",
         ListFormat::M3u,
         "# mia\n\n/home/anna/Musica/a.mp3\n  ../Musica/b.ogg \t\n./Vasco//Albachiara.mp3\n",
         {track("a", "/home/anna/Musica/a.mp3"), track("b", "/home/anna/Musica/b.ogg"), kAlbachiara},
         0},
        {"byte-order mark, lone carriage returns",
         ListFormat::M3u8,
         "\xEF\xBB\xBFsub/Caff\xC3\xA8.mp3\rsub\\Vasco\\Albachiara.mp3\r",
         {track("Caffè", "/home/anna/Liste/sub/Caffè.mp3"),
          track("Albachiara", "/home/anna/Liste/sub/Vasco/Albachiara.mp3")},
         0},
        {"Windows-1252 in an .m3u8",
         ListFormat::M3u8,
         "Caff\xE8.mp3\r\n",
         {track("Caffè", "/home/anna/Liste/Caffè.mp3")},
         0},
        {"file addresses",
         ListFormat::M3u,
         "file:///home/anna/Musica/a%20b%23%25.mp3\nfile://localhost/srv/c.mp3\nfile:///C:/Musica/d%E8.mp3\n"
         "file://nas/Musica/e.mp3\n",
         {track("a b#%", "/home/anna/Musica/a b#%.mp3"), track("c", "/srv/c.mp3"),
          track("dè", "C:\\Musica\\dè.mp3")},
         1},
        {"Windows paths",
         ListFormat::M3u,
         "C:\\Musica\\Vasco\\Albachiara.mp3\r\n\\\\server\\share\\a.mp3\r\nVasco\\Albachiara.mp3\r\n"
         "..\\c.mp3\r\n\\Musica\\d.mp3\r\nD:/Film/e.mkv\r\n",
         {track("Albachiara", "C:\\Musica\\Vasco\\Albachiara.mp3"), track("a", "\\\\server\\share\\a.mp3"),
          kAlbachiara, track("c", "/home/anna/c.mp3"), track("d", "/home/anna/Liste/Musica/d.mp3"),
          track("e", "D:\\Film\\e.mkv")},
         0},
        {"addresses of other machines",
         ListFormat::M3u,
         "https://a.example/x.mp3\nsmb://nas/x.mp3\nrtsp://cam/live\nftp://f.example/x.mp3\n",
         {},
         4},
        {"empty M3U", ListFormat::M3u, "", {}, 0},
        {"PLS: a count that lies, order, gaps, repeats, keys in any case",
         ListFormat::Pls,
         "\xEF\xBB\xBF\r\n[Playlist]\r\nNumberOfEntries=9\r\nFile3=c.mp3\r\nTitle3=Terza\r\nfile1=a.mp3\r\n"
         "Length1=200\r\nFILE7=http://radio.example/x\r\nFile1 = "
         "Vasco/Albachiara.mp3\r\nFile4=\r\nVersion=2\r\n",
         {kAlbachiara, track("c", "/home/anna/Liste/c.mp3")},
         1},
        {"PLS: its own section only",
         ListFormat::Pls,
         "[altro]\nFile1=x.mp3\n[playlist]\nFile1=a.mp3\n[fine]\nFile2=y.mp3\n",
         {track("a", "/home/anna/Liste/a.mp3")},
         0},
        {"XSPF: relative and absolute, entities, several locations",
         ListFormat::Xspf,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE playlist [<!ENTITY musica \"file:///home/anna/Musica/\">]>\n" +
             kXspfStart +
             "<track><location>Vasco/Albachiara.mp3</location><title>Titolo</title></track>\n"
             "<track><location>sub/a b#1 100%.mp3</location></track>\n"
             "<track><location>sub/a%20b%231%20100%25.mp3</location></track>\n"
             "<track><location>&musica;Caff&#233;%20&amp;%20latte.mp3</location></track>\n"
             "<track><location>http://radio.example/x</location>"
             "<location>file:///home/anna/Musica/b.mp3</location><location>c.mp3</location></track>\n"
             "<track><location>http://radio.example/y</location></track>\n"
             "<track><location> /home/anna/Musica/c d.mp3 </location></track>\n"
             "<track><location><![CDATA[file:///C:/Musica/e.mp3]]></location></track>\n<track/>\n"
             "</trackList></playlist>\n",
         {kAlbachiara, track("a b#1 100%", "/home/anna/Liste/sub/a b#1 100%.mp3"),
          track("a b#1 100%", "/home/anna/Liste/sub/a b#1 100%.mp3"),
          track("Caffé & latte", "/home/anna/Musica/Caffé & latte.mp3"),
          track("b", "/home/anna/Musica/b.mp3"), track("c d", "/home/anna/Musica/c d.mp3"),
          track("e", "C:\\Musica\\e.mp3")},
         1},
        {"XSPF: nested bases",
         ListFormat::Xspf,
         "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\" xml:base=\"../\">"
         "<trackList xml:base=\"Musica/\"><track xml:base=\"Vasco/\"><location>a.mp3</location></track>"
         "<track><location xml:base=\"../Altro/\">b.mp3</location></track>"
         "<track><location xml:base=\"http://server.example/m/\">c.mp3</location></track>"
         "</trackList></playlist>",
         {track("a", "/home/anna/Musica/Vasco/a.mp3"), track("b", "/home/anna/Altro/b.mp3")},
         1},
        {"XSPF without its namespace",
         ListFormat::Xspf,
         "<playlist "
         "version=\"1\"><trackList><track><location>a.mp3</location></track></trackList></playlist>",
         {track("a", "/home/anna/Liste/a.mp3")},
         0},
    };
    // In PLS only the section named playlist counts, and key names match in any case. Entries go
    // by number, not by order or the stated count, a repeated number keeps its later value, and an
    // empty value adds nothing. In XSPF a track takes its first local location and counts as
    // remote only if it has none. Escaped and unescaped locations give the same path, and xml:base
    // values compose from the root down.
    for (const Case& c : cases) {
        const OtherListReading reading = decodeOtherList(c.format, c.bytes, kListFolder);
        EXPECT_EQ(reading.problem, QString()) << c.what;
        // ASSERT rather than EXPECT, so a missing list ends the test before it is dereferenced.
        ASSERT_TRUE(reading.list) << c.what;
        EXPECT_EQ(reading.list->tracks, c.tracks) << c.what;
        EXPECT_EQ(reading.list->remote, c.remote) << c.what;
    }
}

TEST(OtherLists, ReadersSayWhyWhatIsNotAListOfItsKindIsNot) {
    struct Case {
        ListFormat format;
        QByteArray bytes;
        QString problem;
    };
    // A PLS without its section header is refused even though its lines look like entries. XML
    // whose root is not a playlist gets the plain message. Malformed XML names the row where
    // parsing stopped, and empty input fails on row one.
    const Case cases[] = {
        {ListFormat::M3u, QByteArray("ID3\x04\0\0\0\0\x01\x7F", 10),
         QStringLiteral("Il file non è una lista M3U.")},
        {ListFormat::Pls, "File1=a.mp3\n", QStringLiteral("Il file non è una lista PLS.")},
        {ListFormat::Xspf, kXspfStart + "<track>\n<location>a.mp3</location>\n</trackList>",
         xspfProblem("l'XML non è ben formato (riga 4).")},
        {ListFormat::Xspf, "", xspfProblem("l'XML non è ben formato (riga 1).")},
        {ListFormat::Xspf, "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel/></rss>",
         QStringLiteral("Il file non è una lista XSPF.")},
        // No entity is looked for outside the file, and none is left out as though it stood for nothing.
        {ListFormat::Xspf,
         "<!DOCTYPE playlist [<!ENTITY segreto SYSTEM \"file:///etc/passwd\">]>\n" + kXspfStart +
             "<track><location>&segreto;</location></track></trackList></playlist>",
         xspfProblem("l'entità «segreto» non è definita nel file (riga 1).")},
        {ListFormat::Xspf,
         "<!DOCTYPE playlist SYSTEM \"http://example.com/xspf.dtd\">\n" + kXspfStart +
             "<track><location>&base;a.mp3</location></track></trackList></playlist>",
         xspfProblem("l'entità «base» non è definita nel file (riga 3).")},
    };
    // These cases have no description, so the bytes themselves label each failure.
    for (const Case& c : cases) {
        const OtherListReading reading = decodeOtherList(c.format, c.bytes, kListFolder);
        EXPECT_FALSE(reading.list) << c.bytes.toStdString();
        EXPECT_EQ(reading.problem, c.problem) << c.bytes.toStdString();
    }
}

// A file whose entities stand for far more text than it holds is refused before it is expanded.
TEST(OtherLists, EntitiesThatStandForTooMuchTextAreRefusedAtOnce) {
    // l0 is 2 characters and each of ten levels repeats the one below ten times, so &l10; stands
    // for 2 × 10^10 characters while the file holds well under a kilobyte.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE playlist [\n<!ENTITY l0 \"ah\">\n";
    for (int level = 1; level <= 10; ++level) {
        laughs += "<!ENTITY l" + QByteArray::number(level) + " \"" +
                  QByteArray("&l" + QByteArray::number(level - 1) + ";").repeated(10) + "\">\n";
    }
    laughs += "]>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>&l10;</title></playlist>";
    // There is no nesting here: 300000 bytes of "&a;" references to one 4000-character entity
    // stand for 400 million characters.
    const QByteArray repeated = "<!DOCTYPE playlist [<!ENTITY a \"" + QByteArray(4000, 'a') +
                                "\">]><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>" +
                                QByteArray("&a;").repeated(100000) + "</title></playlist>";
    // Deep nesting and flat repetition both get the same message and no list.
    for (const QByteArray& bytes : {laughs, repeated}) {
        const OtherListReading reading = decodeOtherList(ListFormat::Xspf, bytes, kListFolder);
        EXPECT_FALSE(reading.list);
        EXPECT_EQ(reading.problem, xspfProblem("le sue entità stanno per troppo testo."));
    }
}

TEST(OtherLists, WritersWriteUtf8WithPathsBelowTheListsFolderRelative) {
    const std::vector<Track> tracks = {track("Caffè", "/home/anna/Liste/Bar/Caffè.mp3"),
                                       track("#1 100%", "/home/anna/Musica/#1 100%.mp3")};
    // M3U and M3U8 give identical UTF-8 bytes. Each path is preceded by an info line with -1 as
    // its length and the track's name. The path below the list's folder is written relative and
    // the other stays absolute, with # and % left as they are.
    const QByteArray m3u =
        "#EXTM3U\n"
        "#EXTINF:-1,Caff\xC3\xA8\nBar/Caff\xC3\xA8.mp3\n"
        "#EXTINF:-1,#1 100%\n/home/anna/Musica/#1 100%.mp3\n";
    EXPECT_EQ(encodeOtherList(ListFormat::M3u, tracks, kListFolder), m3u);
    EXPECT_EQ(encodeOtherList(ListFormat::M3u8, tracks, kListFolder), m3u);
    // PLS numbers entries from 1 and writes the count and version after them.
    EXPECT_EQ(encodeOtherList(ListFormat::Pls, tracks, kListFolder),
              QByteArray("[playlist]\nFile1=Bar/Caff\xC3\xA8.mp3\nTitle1=Caff\xC3\xA8\n"
                         "File2=/home/anna/Musica/#1 100%.mp3\nTitle2=#1 100%\n"
                         "NumberOfEntries=2\nVersion=2\n"));
    // XSPF writes every location as an absolute file address, even below the list's folder.
    // Non-ASCII bytes, "#", space and "%" become %C3%A8, %23, %20 and %25.
    EXPECT_EQ(encodeOtherList(ListFormat::Xspf, tracks, kListFolder),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<playlist xmlns=\"http://xspf.org/ns/0/\" version=\"1\">\n"
                         "  <trackList>\n"
                         "    <track>\n"
                         "      <location>file:///home/anna/Liste/Bar/Caff%C3%A8.mp3</location>\n"
                         "      <title>Caff\xC3\xA8</title>\n"
                         "    </track>\n"
                         "    <track>\n"
                         "      <location>file:///home/anna/Musica/%231%20100%25.mp3</location>\n"
                         "      <title>#1 100%</title>\n"
                         "    </track>\n"
                         "  </trackList>\n"
                         "</playlist>\n"));
}

// Names that follow their files' names read back whatever the paths hold, below the list's folder or not.
TEST(OtherLists, EveryFormatReadsBackWhatItWrote) {
    // Each path holds something a format must escape or survive: newlines and carriage returns
    // inside names, leading or trailing spaces, XML specials, "#" and "%", a backslash in a Unix
    // name, a name that looks like an address, drive and server paths, and bare roots.
    std::vector<Track> tracks;
    for (const char* path :
         {"/home/anna/Liste/Caffè & latte.mp3", "/home/anna/Liste/#1.mp3", "/home/anna/Liste/sub/ a .mp3",
          "/home/anna/Liste/a\\b.mp3", "/home/anna/Liste/file:/x.mp3", "/home/anna/Liste/due\nrighe.mp3",
          "/home/anna/Musica/100%  <&>\".ogg", "/home/anna/Musica/a\r\nb.mp3", "/C:/Unix.mp3",
          "/C:", "/home/anna/Musica/\xEF\xBF\xBF.mp3", "C:\\Musica\\Vasco\\Albachiara.mp3",
          "C:\\Musica\\ fine .mp3", "\\\\server\\share\\#a%.mp3", "/"}) {
        // Names come from trackOfFile, so a format must give back exactly what displayNameOf
        // derives from each path.
        tracks.push_back(trackOfFile(QString::fromUtf8(path)));
    }
    for (const ListFormat format : {ListFormat::M3u, ListFormat::M3u8, ListFormat::Pls, ListFormat::Xspf}) {
        const QByteArray bytes = encodeOtherList(format, tracks, kListFolder);
        const OtherListReading reading = decodeOtherList(format, bytes, kListFolder);
        ASSERT_TRUE(reading.list) << bytes.toStdString();
        EXPECT_EQ(reading.list->tracks, tracks) << bytes.toStdString();
        // Every path is local, so no entry may come back counted as remote.
        EXPECT_EQ(reading.list->remote, 0);
    }
}

TEST(OtherLists, AFormatIsToldByTheNameOrElseByTheFirstBytes) {
    // Only the last extension counts, whatever its case; "Rock.m3u.txt" and a bare "m3u" give no
    // format.
    EXPECT_EQ(listFormatOfName(QStringLiteral("/a.b/Rock.M3U8")), ListFormat::M3u8);
    EXPECT_EQ(listFormatOfName(QStringLiteral("Rock.pls")), ListFormat::Pls);
    EXPECT_EQ(listFormatOfName(QStringLiteral("Rock.xspf")), ListFormat::Xspf);
    EXPECT_EQ(listFormatOfName(QStringLiteral("Rock.zbl")), ListFormat::Zbl);
    EXPECT_EQ(listFormatOfName(QStringLiteral("Rock.m3u.txt")), std::nullopt);
    EXPECT_EQ(listFormatOfName(QStringLiteral("m3u")), std::nullopt);
    // Detection by bytes skips a byte-order mark and leading blank lines, and ignores case in the
    // PLS header. A plain path line, or XML with another root, is not recognized.
    EXPECT_EQ(listFormatOfBytes("\xEF\xBB\xBF#EXTM3U\r\n"), ListFormat::M3u);
    EXPECT_EQ(listFormatOfBytes("\r\n[PlayList]\r\nFile1=a.mp3"), ListFormat::Pls);
    EXPECT_EQ(listFormatOfBytes("<?xml version=\"1.0\"?>\n<playlist xmlns=\"http://xspf.org/ns/0/\">"),
              ListFormat::Xspf);
    EXPECT_EQ(listFormatOfBytes("Lista ZEB\r\n 0 \r\n"), ListFormat::Zbl);
    EXPECT_EQ(listFormatOfBytes("/home/anna/a.mp3\n"), std::nullopt);
    EXPECT_EQ(listFormatOfBytes("<rss/>"), std::nullopt);
    EXPECT_EQ(extensionOf(ListFormat::M3u8), QStringLiteral("m3u8"));
    EXPECT_EQ(extensionOf(ListFormat::Xspf), QStringLiteral("xspf"));
}
