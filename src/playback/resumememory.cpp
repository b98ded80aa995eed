/*
 * Keeps a list of resume points in memory, newest first, and turns it to and from a line-based
 * text file. left puts a point at the front, removing any older one with the same path and the
 * oldest beyond kMaxResumePoints, or forgets the path when resumesAt refuses the place. forget
 * removes a point; left and forget emit changed only when the list changes. load replaces the
 * whole list only when decodeResumePoints accepts the header, so bytes that are no resume memory
 * leave the points as they were. Paths are escaped so that tabs and line ends inside them cannot
 * break the fields or the lines.
 */
#include "resumememory.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLongFileSeconds = 5 * 60;
constexpr double kFirstSeconds = 30;
constexpr double kLastSeconds = 60;
const QByteArray kResumeHeader = QByteArrayLiteral("ZEB posizioni");
const QByteArray kPosition = QByteArrayLiteral("posizione=");
const QByteArray kSize = QByteArrayLiteral("dimensione=");
const QByteArray kAudio = QByteArrayLiteral("audio=");
const QByteArray kSubtitles = QByteArrayLiteral("sottotitoli=");

// A track's id after its field's name, if the field is that one and the id is one.
std::optional<int> trackField(const QByteArray& field, const QByteArray& name) {
    // A field with the right name but no number after it, or a negative number, gives nothing, so
    // pointOf tries it as the next kind of field or ignores it; "audio=2" gives 2, and
    // "sottotitoli=0" gives 0.
    if (!field.startsWith(name)) return std::nullopt;
    bool number = false;
    const int id = field.mid(name.size()).toInt(&number);
    return number && id >= 0 ? std::optional<int>(id) : std::nullopt;
}

QByteArray trackFields(const TrackChoice& tracks) {
    QByteArray fields;
    // A track that is not known writes no field, so it reads back as not known rather than as 0.
    if (tracks.audio) fields += '\t' + kAudio + QByteArray::number(*tracks.audio);
    if (tracks.subtitles) fields += '\t' + kSubtitles + QByteArray::number(*tracks.subtitles);
    return fields;
}

QByteArray escaped(const QString& path) {
    QByteArray text;
    // Escaping byte by byte is sound for UTF-8, because no byte of a multi-byte character falls in
    // the ASCII range tested here.
    for (const char c : path.toUtf8()) {
        switch (c) {
            case '\\':
                text += "\\\\";
                break;
            case '\t':
                text += "\\t";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            default:
                text += c;
        }
    }
    return text;
}

std::optional<QString> unescaped(QByteArrayView text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        // A backslash at the very end, or before anything other than these four characters, makes
        // the path unreadable, and its whole line is dropped.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                bytes += '\\';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'n':
                bytes += '\n';
                break;
            case 'r':
                bytes += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return QString::fromUtf8(bytes);
}

// A line as written here, or by hand on another system.
QByteArray withoutCarriageReturn(const QByteArray& line) {
    // Splitting on '\n' alone leaves the '\r' of a CRLF file at the end of each line; it is taken
    // off before the header and the fields are compared.
    return line.endsWith('\r') ? line.chopped(1) : line;
}

// Templated so that the same search serves the const find and the erasing left and forget.
template <typename Points>
auto placeIn(Points& points, const QString& path) {
    return std::find_if(points.begin(), points.end(),
                        [&](const ResumePoint& point) { return point.path == path; });
}

std::optional<ResumePoint> pointOf(const QByteArray& line) {
    const QList<QByteArray> fields = line.split('\t');
    std::optional<QString> path = unescaped(fields.first());
    if (!path || path->isEmpty()) return std::nullopt;
    // −1 marks a size and a position not yet read: a line without a valid value for either keeps
    // −1 and is rejected below. When a field is repeated, the later valid value overwrites the
    // earlier one.
    ResumePoint point{*path, -1, -1};
    for (const QByteArray& field : fields.mid(1)) {
        bool number = false;
        if (field.startsWith(kPosition)) {
            const double seconds = field.mid(kPosition.size()).toDouble(&number);
            if (number && std::isfinite(seconds) && seconds >= 0) point.seconds = seconds;
        } else if (field.startsWith(kSize)) {
            const qint64 size = field.mid(kSize.size()).toLongLong(&number);
            if (number && size > 0) point.size = size;
        } else if (const std::optional<int> audio = trackField(field, kAudio)) {
            point.tracks.audio = audio;
        } else if (const std::optional<int> subtitles = trackField(field, kSubtitles)) {
            point.tracks.subtitles = subtitles;
        }
    }
    if (point.seconds < 0 || point.size < 0) return std::nullopt;
    return point;
}

}  // namespace

// With these limits, a 600-second file left at 45 s resumes, but not when left at 20 s or at 550
// s, which is past 600 − 60. A file shorter than 300 s never resumes.
bool resumesAt(double seconds, double duration) {
    return duration >= kLongFileSeconds && seconds >= kFirstSeconds && seconds < duration - kLastSeconds;
}

QByteArray encodeResumePoints(const std::vector<ResumePoint>& points) {
    QByteArray bytes = kResumeHeader + '\n';
    for (const ResumePoint& point : points) {
        // The position is written with one decimal, so 42.37 seconds reads back as 42.4.
        bytes += escaped(point.path) + '\t' + kPosition + QByteArray::number(point.seconds, 'f', 1) + '\t' +
                 kSize + QByteArray::number(point.size) + trackFields(point.tracks) + '\n';
    }
    return bytes;
}

std::optional<std::vector<ResumePoint>> decodeResumePoints(QByteArrayView bytes) {
    // The empty piece after the final line end has no path, so pointOf drops it.
    const QList<QByteArray> lines = bytes.toByteArray().split('\n');
    if (withoutCarriageReturn(lines.first()) != kResumeHeader) return std::nullopt;
    std::vector<ResumePoint> points;
    for (const QByteArray& line : lines.mid(1)) {
        // The check comes before each line, so no more than kMaxResumePoints lines are parsed,
        // even from a longer file.
        if (points.size() == ResumeMemory::kMaxResumePoints) break;
        std::optional<ResumePoint> point = pointOf(withoutCarriageReturn(line));
        // Of two lines with the same path, the first one is kept, which is the latest one.
        if (point && placeIn(points, point->path) == points.end()) points.push_back(std::move(*point));
    }
    return points;
}

bool ResumeMemory::load(QByteArrayView bytes) {
    std::optional<std::vector<ResumePoint>> points = decodeResumePoints(bytes);
    if (!points) return false;
    m_points = std::move(*points);
    return true;
}

std::optional<ResumePoint> ResumeMemory::find(const QString& path) const {
    const auto found = placeIn(m_points, path);
    if (found == m_points.end()) return std::nullopt;
    return *found;
}

void ResumeMemory::left(const QString& path, qint64 size, double seconds, double duration,
                        const TrackChoice& tracks) {
    // A place that resumesAt refuses, or an unknown size, removes any older point, so that file
    // starts at its beginning next time.
    if (!resumesAt(seconds, duration) || size <= 0) {
        forget(path);
        return;
    }
    // Removing the old entry before inserting keeps each path only once and moves it to the front;
    // the resize then drops the oldest points from the back.
    if (const auto found = placeIn(m_points, path); found != m_points.end()) m_points.erase(found);
    m_points.insert(m_points.begin(), {path, size, seconds, tracks});
    if (m_points.size() > kMaxResumePoints) m_points.resize(kMaxResumePoints);
    Q_EMIT changed();
}

void ResumeMemory::forget(const QString& path) {
    const auto found = placeIn(m_points, path);
    if (found == m_points.end()) return;
    m_points.erase(found);
    Q_EMIT changed();
}
