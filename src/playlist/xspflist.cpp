#include "xspflist.h"

#include "listentries.h"
#include "paths.h"
#include "textcodec.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cctype>

namespace {

const QString kXspfNamespace = QStringLiteral("http://xspf.org/ns/0/");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
const QString kXspfNotAList = QStringLiteral("Il file non è una lista XSPF.");

// The most characters one entity may stand for: the longest path. A file whose entities are nested into
// more ("billion laughs") is refused as soon as one of them is used.
constexpr qint64 kXspfEntityExpansionLimit = 4096;
// The most characters all of a file's entities may stand for together, for each of its bytes: a list
// that names its folder by an entity stays far below it, one that only repeats entities does not.
constexpr qint64 kXspfExpansionPerByte = 16;

// The elements of a list, as far as they matter here: those a location lies in, and the location itself.
enum class XspfPlace { Document, Playlist, TrackList, Track, Location, Other };

XspfPlace placeBelow(XspfPlace parent, QStringView name) {
    if (parent == XspfPlace::Playlist && name == u"trackList") return XspfPlace::TrackList;
    if (parent == XspfPlace::TrackList && name == u"track") return XspfPlace::Track;
    if (parent == XspfPlace::Track && name == u"location") return XspfPlace::Location;
    return XspfPlace::Other;
}

bool isEscape(const QByteArray& bytes, qsizetype at) {
    return bytes[at] == '%' && at + 2 < bytes.size() &&
           std::isxdigit(static_cast<unsigned char>(bytes[at + 1])) &&
           std::isxdigit(static_cast<unsigned char>(bytes[at + 2]));
}

// The path of a relative location. Not every writer escapes one (Totem writes "a b#1 100%.mp3"): an
// escape stands for its byte, anything else for itself, "#" and "?" too, as a file has no fragment or
// query; the bytes are read by decodeText's rule.
QUrl relativeUrlOf(const QString& location) {
    const QByteArray bytes = location.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (isEscape(bytes, at)) {
            decoded += static_cast<char>(bytes.mid(at + 1, 2).toInt(nullptr, 16));
            at += 2;
        } else {
            decoded += bytes[at];
        }
    }
    QUrl url;
    url.setPath(decodeText(decoded), QUrl::DecodedMode);
    return url;
}

// The path a track's location names, nothing for a file on another machine. Besides the addresses the
// format asks for, some writers put a bare absolute path there, or a Windows path.
std::optional<QString> pathOfXspfLocation(const QString& location, const QUrl& base) {
    if (isWindowsPath(location) || (location.startsWith(QLatin1Char('/')) && !location.startsWith(u"//"))) {
        return pathOfLocation(location, QString());
    }
    // An address that needs no base is taken as it stands, its "/./" included (see fileUriOf).
    const QUrl url(location);
    return pathOfFileUrl(url.isRelative() ? base.resolved(relativeUrlOf(location)) : url);
}

class XspfReader {
public:
    XspfReader(QByteArrayView bytes, const QString& listFolder)
        : m_bytes(bytes), m_xml(QByteArray::fromRawData(bytes.data(), bytes.size())) {
        m_xml.setEntityExpansionLimit(kXspfEntityExpansionLimit);
        m_places.push_back(XspfPlace::Document);
        m_bases.push_back(QUrl::fromLocalFile(joinPath(listFolder, QString())));
    }

    OtherListReading read() {
        while (m_problem.isEmpty() && !m_xml.atEnd()) take(m_xml.readNext());
        if (m_problem.isEmpty() && m_xml.hasError()) {
            m_problem = QStringLiteral("Il file non è una lista XSPF: l'XML non è ben formato (riga %1).")
                            .arg(m_xml.lineNumber());
        }
        if (!m_problem.isEmpty()) return {std::nullopt, m_problem};
        return {std::move(m_list), {}};
    }

private:
    void take(QXmlStreamReader::TokenType token) {
        if (token == QXmlStreamReader::DTD) checkEntities();
        if (token == QXmlStreamReader::EntityReference) refuseEntity(m_xml.name());
        if (token == QXmlStreamReader::StartElement) enter();
        if (token == QXmlStreamReader::Characters && m_places.back() == XspfPlace::Location) {
            m_location += m_xml.text();
        }
        if (token == QXmlStreamReader::EndElement) leave();
    }

    void enter() {
        const XspfPlace parent = m_places.back();
        if (parent == XspfPlace::Document) checkRoot();
        const bool isXspf = m_xml.namespaceUri() == m_namespace;
        m_places.push_back(parent == XspfPlace::Document ? XspfPlace::Playlist
                           : isXspf                      ? placeBelow(parent, m_xml.name())
                                                         : XspfPlace::Other);
        const QStringView base = m_xml.attributes().value(kXmlNamespace, QStringLiteral("base"));
        m_bases.push_back(base.isNull() ? m_bases.back() : m_bases.back().resolved(QUrl(base.toString())));
        if (m_places.back() == XspfPlace::Track) startTrack();
        if (m_places.back() == XspfPlace::Location) m_location.clear();
    }

    void leave() {
        if (m_places.back() == XspfPlace::Location) takeLocation(m_location.trimmed());
        if (m_places.back() == XspfPlace::Track) finishTrack();
        m_places.pop_back();
        m_bases.pop_back();
    }

    // The root is an XSPF playlist; a writer that left its namespace out is forgiven.
    void checkRoot() {
        m_namespace = m_xml.namespaceUri().toString();
        if (m_xml.name() != u"playlist" || !(m_namespace.isEmpty() || m_namespace == kXspfNamespace)) {
            m_problem = kXspfNotAList;
        }
    }

    // No entity outside the file is read; one that stands for a text there makes the list unreadable,
    // as does a file whose entities would stand for far more text than the file holds.
    void checkEntities() {
        qint64 longest = 0;
        for (const QXmlStreamEntityDeclaration& entity : m_xml.entityDeclarations()) {
            if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty()) {
                refuseEntity(entity.name());
                return;
            }
            const bool isNested = entity.value().contains(QLatin1Char('&'));
            longest = std::max(longest, isNested ? kXspfEntityExpansionLimit : qint64(entity.value().size()));
        }
        const qint64 references = std::count(m_bytes.begin(), m_bytes.end(), '&');
        if (references * longest > kXspfExpansionPerByte * m_bytes.size()) {
            m_problem =
                QStringLiteral("Il file non è una lista XSPF: le sue entità stanno per troppo testo.");
        }
    }

    void refuseEntity(QStringView name) {
        m_problem =
            QStringLiteral("Il file non è una lista XSPF: l'entità «%1» non è definita nel file (riga %2).")
                .arg(name.toString())
                .arg(m_xml.lineNumber());
    }

    void startTrack() {
        m_trackPath.reset();
        m_trackIsRemote = false;
    }

    // Of a track's locations, the first that names a local file is the track's.
    void takeLocation(const QString& location) {
        if (m_trackPath || location.isEmpty()) return;
        m_trackPath = pathOfXspfLocation(location, m_bases.back());
        if (!m_trackPath) m_trackIsRemote = true;
    }

    void finishTrack() {
        if (m_trackPath) {
            m_list.keep(trackOfPath(*m_trackPath));
        } else if (m_trackIsRemote) {
            ++m_list.remote;
        }
    }

    QByteArrayView m_bytes;
    QXmlStreamReader m_xml;
    QString m_namespace;
    // The places and bases of the elements open, from the document down.
    std::vector<XspfPlace> m_places;
    std::vector<QUrl> m_bases;
    QString m_location;
    std::optional<QString> m_trackPath;
    bool m_trackIsRemote = false;
    OtherList m_list;
    QString m_problem;
};

// XML holds no control characters but tab and line ends, and neither U+FFFE nor U+FFFF.
QString xmlTextOf(QString text) {
    const auto isUnfit = [](QChar c) {
        return (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
                c != QLatin1Char('\r')) ||
               c.unicode() >= 0xFFFE;
    };
    text.removeIf(isUnfit);
    return text;
}

}  // namespace

OtherListReading decodeXspf(QByteArrayView bytes, const QString& listFolder) {
    return XspfReader(bytes, listFolder).read();
}

QByteArray encodeXspf(const std::vector<Track>& tracks) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kXspfNamespace);
    xml.writeStartElement(kXspfNamespace, QStringLiteral("playlist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeStartElement(kXspfNamespace, QStringLiteral("trackList"));
    for (const Track& track : tracks) {
        xml.writeStartElement(kXspfNamespace, QStringLiteral("track"));
        xml.writeTextElement(kXspfNamespace, QStringLiteral("location"), fileUriOf(track.path));
        xml.writeTextElement(kXspfNamespace, QStringLiteral("title"), xmlTextOf(track.displayName));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}
