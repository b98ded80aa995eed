/*
 * Picks a list format from a file's extension or from its first bytes, and routes reading and
 * writing to the PLS, XSPF or M3U code, cleaning the list's folder path first. Any format that is
 * neither PLS nor XSPF, Zbl included, goes to the M3U code. Reading fills an OtherList through
 * keep, which stops storing tracks past kMaxKept and only counts them.
 */
#include "otherlists.h"

#include "m3ulist.h"
#include "plslist.h"
#include "xspflist.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

// In the order of ListFormat.
const std::array<QString, 5> kListExtensions = {QStringLiteral("zbl"), QStringLiteral("m3u"),
                                                QStringLiteral("m3u8"), QStringLiteral("pls"),
                                                QStringLiteral("xspf")};

// The first bytes of a file: a leading UTF-8 byte-order mark and blank lines left out, in small letters.
QByteArray startOf(QByteArrayView bytes) {
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    // Trimming and lowering let the checks in listFormatOfBytes skip leading blank lines and
    // ignore letter case: "\n\n#EXTM3U" matches "#extm3u".
    return text.toByteArray().trimmed().toLower();
}

OtherListReading decodeInCleanFolder(ListFormat format, QByteArrayView bytes, const QString& listFolder) {
    if (format == ListFormat::Pls) return decodePls(bytes, listFolder);
    if (format == ListFormat::Xspf) return decodeXspf(bytes, listFolder);
    return decodeM3u(bytes, listFolder);
}

QByteArray encodeInCleanFolder(ListFormat format, const std::vector<Track>& tracks,
                               const QString& listFolder) {
    if (format == ListFormat::Pls) return encodePls(tracks, listFolder);
    if (format == ListFormat::Xspf) return encodeXspf(tracks);
    return encodeM3u(tracks, listFolder);
}

}  // namespace

std::optional<ListFormat> listFormatOfName(const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    for (size_t i = 0; i < kListExtensions.size(); ++i) {
        // The array index is taken as the ListFormat value, so kListExtensions must stay in the
        // enum's order: "song.M3U8" matches index 2, M3u8.
        if (extension.compare(kListExtensions[i], Qt::CaseInsensitive) == 0) return ListFormat(i);
    }
    return std::nullopt;
}

std::optional<ListFormat> listFormatOfBytes(QByteArrayView start) {
    const QByteArray text = startOf(start);
    if (text.startsWith("lista zeb")) return ListFormat::Zbl;
    // A list that opens with an entry's information line and no header counts as M3U too.
    if (text.startsWith("#extm3u") || text.startsWith("#extinf:")) return ListFormat::M3u;
    if (text.startsWith("[playlist]")) return ListFormat::Pls;
    if (text.startsWith('<') && text.contains("http://xspf.org/ns/0/")) return ListFormat::Xspf;
    return std::nullopt;
}

void OtherList::keep(Track track) {
    // Once kMaxKept tracks are held, every further one is only counted in unkept.
    if (tracks.size() < kMaxKept) {
        tracks.push_back(std::move(track));
    } else {
        ++unkept;
    }
}

QString extensionOf(ListFormat format) {
    return kListExtensions[size_t(format)];
}

// The list's folder is taken clean, so that a plain relative entry joined to it is a clean path already.
OtherListReading decodeOtherList(ListFormat format, QByteArrayView bytes, const QString& listFolder) {
    return decodeInCleanFolder(format, bytes, QDir::cleanPath(listFolder));
}

QByteArray encodeOtherList(ListFormat format, const std::vector<Track>& tracks, const QString& listFolder) {
    return encodeInCleanFolder(format, tracks, QDir::cleanPath(listFolder));
}
