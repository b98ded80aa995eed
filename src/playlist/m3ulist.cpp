#include "m3ulist.h"

#include "listentries.h"
#include "listlines.h"
#include "textcodec.h"

namespace {

const QString kM3uHeader = QStringLiteral("#EXTM3U\n");
// A title for players that show one; ZEB takes the name from the file's.
const QString kM3uEntryInfo = QStringLiteral("#EXTINF:-1,");

}  // namespace

OtherListReading decodeM3u(QByteArrayView bytes, const QString& listFolder) {
    // A media file renamed, or a list in UTF-16, which no player reads as M3U either.
    if (bytes.contains('\0')) return {std::nullopt, QStringLiteral("Il file non è una lista M3U.")};
    OtherList list;
    const QString text = textOfList(bytes);
    ListLines lines(text);
    while (const std::optional<QStringView> line = lines.next()) {
        if (!line->isEmpty() && !line->startsWith(QLatin1Char('#'))) {
            addLocation(list, line->toString(), listFolder);
        }
    }
    return {std::move(list), {}};
}

QByteArray encodeM3u(const std::vector<Track>& tracks, const QString& listFolder) {
    QString text = kM3uHeader;
    // Room for most lists at once: a line of information and a path of about a hundred characters each.
    text.reserve(text.size() + qsizetype(tracks.size()) * 160);
    for (const Track& track : tracks) {
        text += kM3uEntryInfo + asOneLine(track.displayName) + QLatin1Char('\n') +
                lineLocationOf(track.path, listFolder) + QLatin1Char('\n');
    }
    return encodeText(text);
}
