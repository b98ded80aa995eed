#pragma once

#include "mediatracks.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// A place where a long file was left, so that it plays on from there. A file is known by its path and its
// size, so that another file put in its place is not taken for it.
struct ResumePoint {
    ResumePoint(QString path_ = {}, qint64 size_ = 0, double seconds_ = 0, TrackChoice tracks_ = {})
        : path(std::move(path_)), size(size_), seconds(seconds_), tracks(tracks_) {}
    QString path;
    qint64 size = 0;
    double seconds = 0;
    // The audio and subtitles it was left with.
    TrackChoice tracks;
    bool operator==(const ResumePoint&) const = default;
};

// The last files left midway, the latest first, at most kMaxResumePoints of them. Only a file of at least
// five minutes is remembered, and only when it was left after its first 30 seconds and before its last
// minute: a song starts at its beginning, and so does a file played to its end.
class ResumeMemory : public QObject {
    Q_OBJECT
public:
    static constexpr size_t kMaxResumePoints = 1000;
    // The largest file of them: a thousand of the longest paths, with their numbers.
    static constexpr qint64 kMaxBytes = qint64(kMaxResumePoints) * 4200 + 64;

    using QObject::QObject;

    const std::vector<ResumePoint>& points() const { return m_points; }
    // Takes the points of a file (see decodeResumePoints); false, with none taken, when the bytes are no
    // resume memory.
    bool load(QByteArrayView bytes);

    // Where the file at the path was left, if it is remembered; its size is for the caller to check.
    std::optional<ResumePoint> find(const QString& path) const;
    // The file was left at these seconds of its duration: remembered there, or forgotten.
    void left(const QString& path, qint64 size, double seconds, double duration,
              const TrackChoice& tracks = {});
    void forget(const QString& path);

Q_SIGNALS:
    void changed();

private:
    std::vector<ResumePoint> m_points;
};

// Whether a file of this duration left at these seconds is to resume there.
bool resumesAt(double seconds, double duration);

// The file: the line "ZEB posizioni", then a line for each point, the latest first: the path, then fields
// "posizione=SECONDS" and "dimensione=BYTES", and "audio=ID" and "sottotitoli=ID" (0: none) where the
// tracks are known, all parted by tabs. A tab, a line end or a backslash of a
// path is written as \t, \n, \r or \\. Written in UTF-8.
QByteArray encodeResumePoints(const std::vector<ResumePoint>& points);
// Nothing when the first line is not the header; a line without a path, a position or a size is left out,
// fields not known here are ignored, and no more than kMaxResumePoints are read.
std::optional<std::vector<ResumePoint>> decodeResumePoints(QByteArrayView bytes);
