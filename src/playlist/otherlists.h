#pragma once

#include "entrylimit.h"
#include "track.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// The lists of other players: M3U (".m3u", ".m3u8"), PLS and XSPF, read into tracks and written from
// them. A list's entries are read as the add button would have made them: the path of a local file
// (relative ones taken from the list's own folder; a Windows path such as "C:\Musica\a.mp3" or
// "\\server\share\a.mp3" kept as it stands, so that its folders can be matched when the file is looked
// for), and the display name of its file name. Addresses of other machines are never fetched: they are
// counted and left out.
enum class ListFormat { Zbl, M3u, M3u8, Pls, Xspf };

// The format a list file's name says (its extension, letter case ignored); nothing for any other name.
std::optional<ListFormat> listFormatOfName(const QString& path);
// The format the first bytes of a file say, for a file whose name says none.
std::optional<ListFormat> listFormatOfBytes(QByteArrayView start);
// The extension a file of the format gets, without the dot: "m3u8".
QString extensionOf(ListFormat format);

struct OtherList {
    // The most entries a list keeps: more than the playlist holds, for the repeats that make room.
    static constexpr size_t kMaxKept = 4 * size_t(kMaxEntries);

    // In the list's order, repeats included.
    std::vector<Track> tracks;
    // Entries left out because they name a file on another machine ("http://…", "smb://…").
    qsizetype remote = 0;
    // Entries past the most kept, counted and left out, so that no list takes more memory than that.
    qsizetype unkept = 0;

    // Takes the track, unless the most are kept.
    void keep(Track track);
};

// Why bytes are not a list of the format, for the user, in Italian; nothing when they are one.
struct OtherListReading {
    std::optional<OtherList> list;
    QString problem;
};

// listFolder is the folder of the list file, which relative entries are taken from. Not for Zbl.
OtherListReading decodeOtherList(ListFormat format, QByteArrayView bytes, const QString& listFolder);
// Paths under listFolder are written relative to it, others as they stand (XSPF: as file:// addresses).
// Written in UTF-8. Not for Zbl.
QByteArray encodeOtherList(ListFormat format, const std::vector<Track>& tracks, const QString& listFolder);
