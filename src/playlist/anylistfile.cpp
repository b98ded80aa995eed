/*
 * Reads and writes a list file of any format, sending ZEB's own format to listfile's functions and
 * any other format to the other-list codec. The format comes from the name's extension, else from
 * the first bytes, else it is taken to be ZEB's. Another player's list is read whole within the
 * list-file size bound. Its repeated paths are removed, and the tracks past the playlist's bound
 * are counted as left out.
 */
#include "anylistfile.h"

#include "entrylimit.h"
#include "listfile.h"
#include "regularfile.h"
#include "savefile.h"

#include <QFileInfo>

namespace {

// Enough of a file's start to tell its format by.
constexpr qint64 kFormatSniffBytes = 256;

ListFormat formatOfFile(const QString& path) {
    if (const std::optional<ListFormat> named = listFormatOfName(path)) return *named;
    RegularFile file(path);
    // Unrecognised bytes fall to Zbl, so readListFile's header check decides.
    return listFormatOfBytes(file.read(kFormatSniffBytes)).value_or(ListFormat::Zbl);
}

// The bytes of a regular file no longer than a list file can be; nothing otherwise.
std::optional<QByteArray> bytesOfListFile(const QString& path) {
    RegularFile file(path);
    if (!file.isOpen() || file.size() > kMaxListFileBytes) return std::nullopt;
    // Reading one byte past the bound catches a file that grew after its size was taken.
    QByteArray bytes = file.read(kMaxListFileBytes + 1);
    if (bytes.size() > kMaxListFileBytes) return std::nullopt;
    return bytes;
}

ListFileContent readOtherListFile(const QString& path, ListFormat format) {
    ListFileContent content;
    content.format = format;
    const std::optional<QByteArray> bytes = bytesOfListFile(path);
    // An unreadable file leaves both the tracks and the problem empty.
    if (!bytes) return content;
    // Relative entries are resolved against the list's own folder.
    OtherListReading reading = decodeOtherList(format, *bytes, QFileInfo(path).absolutePath());
    content.problem = reading.problem;
    if (!reading.list) return content;
    const qsizetype entries = qsizetype(reading.list->tracks.size());
    DistinctTracks distinct = withoutRepeatedPaths(std::move(reading.list->tracks), kMaxEntries);
    content.tracks = std::move(distinct.tracks);
    content.remote = reading.list->remote;
    // For example, 10 entries with 7 taken and 2 left unkept by the decoder give 5.
    content.leftOut = entries - qsizetype(distinct.taken) + reading.list->unkept;
    return content;
}

}  // namespace

ListFileContent readAnyListFile(const QString& path) {
    const ListFormat format = formatOfFile(path);
    if (format != ListFormat::Zbl) return readOtherListFile(path, format);
    ListFileContent content;
    // The format stays Zbl, its default.
    content.tracks = readListFile(path);
    return content;
}

bool writeAnyListFile(const QString& path, ListFormat format, const std::vector<Track>& tracks) {
    if (format == ListFormat::Zbl) return writeListFile(path, tracks);
    return saveWholeFile(path, encodeOtherList(format, tracks, QFileInfo(path).absolutePath()));
}
