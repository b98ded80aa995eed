#include "playerstate.h"

#include "playerbackend.h"

#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <utility>

QString clockText(double seconds) {
    const QTime time = QTime(0, 0).addMSecs(qint64(seconds * 1000));
    return time.toString(seconds >= 3600 ? QStringLiteral("h:mm:ss") : QStringLiteral("m:ss"));
}

QString chapterName(const QList<Chapter>& chapters, int chapter) {
    const QString& title = chapters.at(chapter).title;
    return title.isEmpty() ? QStringLiteral("Capitolo %1").arg(chapter + 1) : title;
}

QString speedText(double speed) {
    return QLocale(QLocale::Italian).toString(speed, 'g', 2) + u'×';
}

void PlayerState::setFile(const QString& path) {
    keepPlace();
    m_queued.clear();
    startLoading(path, remembered(path));
    // The player loads a file paused.
    m_paused = true;
    if (m_backend) m_backend->load(path, m_position);
}

// The position shows where the file will start from the first.
void PlayerState::startLoading(const QString& path, const std::optional<ResumePoint>& resume) {
    m_path = path;
    m_resumed = resume;
    m_resumeNotice = resume.has_value();
    m_position = resume ? resume->seconds : 0;
    m_duration = 0;
    m_tags = {};
    m_tracks.clear();
    m_chapters.clear();
    m_chapter = -1;
    ++m_loads;
    m_phase = Phase::Loading;
}

std::optional<ResumePoint> PlayerState::remembered(const QString& path) const {
    return m_memory ? m_memory->find(path) : std::nullopt;
}

// The file playing, queued to play again, will have played to its end first: it starts at its beginning.
void PlayerState::queue(const QString& path) {
    if (!m_backend) return;
    m_queued = path;
    m_queuedResume = path == m_path ? std::nullopt : remembered(path);
    m_backend->queue(path, m_queuedResume ? m_queuedResume->seconds : 0);
}

bool PlayerState::dequeue() {
    if (m_queued.isEmpty()) return true;
    if (!m_backend->dequeue()) return false;
    m_queued.clear();
    return true;
}

// Playing on, not paused, from the end of the file before, which played to its end.
void PlayerState::queuedStarted() {
    if (m_memory) m_memory->forget(m_path);
    startLoading(std::exchange(m_queued, QString()), std::exchange(m_queuedResume, std::nullopt));
}

// A file that has ended, or was stopped, plays again from its start.
void PlayerState::play() {
    if (!m_backend || m_path.isEmpty()) return;
    if (m_phase == Phase::Stopped || m_phase == Phase::Failed) setFile(m_path);
    setPaused(false);
}

void PlayerState::togglePause() {
    if (pressPauses()) {
        setPaused(true);
    } else {
        play();
    }
}

void PlayerState::pause() {
    if (pressPauses()) setPaused(true);
}

double PlayerState::seek(double seconds) {
    m_position = std::max(0.0, m_duration > 0 ? std::min(seconds, m_duration) : seconds);
    if (m_backend) m_backend->seek(m_position);
    return m_position;
}

// The player is asked for the size only here and for a file resumed: each asking waits for it.
void PlayerState::keepPlace() {
    if (!m_memory || !m_backend || m_phase != Phase::Started) return;
    if (const qint64 size = m_backend->fileSize(); size > 0)
        m_memory->left(m_path, size, m_position, m_duration, keptNow());
}

void PlayerState::stop() {
    keepPlace();
    if (m_backend) m_backend->stop();
    m_queued.clear();
    m_phase = Phase::Stopped;
    m_position = 0;
}

bool PlayerState::playbackRestarted() {
    if (m_phase != Phase::Loading) return false;
    m_phase = Phase::Started;
    if (m_resumed) checkResume();
    return true;
}

// Another file has taken the place of the one remembered: it plays from its beginning.
void PlayerState::checkResume() {
    const qint64 size = m_backend ? m_backend->fileSize() : 0;
    if (size <= 0 || m_resumed->size == size) return;
    m_memory->forget(m_path);
    m_resumed.reset();
    m_resumeNotice = false;
    seek(0);
}

// A file that could not be played keeps its place, for when it can again (a share mounted anew).
void PlayerState::fileEnded(TrackEnd end, const QString& error) {
    if (m_memory && end != TrackEnd::CouldNotPlay) m_memory->forget(m_path);
    m_phase = end == TrackEnd::CouldNotPlay ? Phase::Failed : Phase::Stopped;
    m_error = error;
}

void PlayerState::setPaused(bool paused) {
    m_paused = paused;
    m_backend->setPaused(paused);
}

// The tracks in use, once the player has told them.
TrackChoice PlayerState::keptNow() const {
    if (m_tracks.isEmpty()) return {};
    const int audio = trackInUse(MediaTrack::Kind::Audio);
    return {audio > 0 ? std::optional<int>(audio) : std::nullopt,
            m_subtitlesShown ? trackInUse(MediaTrack::Kind::Subtitles) : 0};
}

TrackChoice PlayerState::keptTracks(const QString& path) const {
    const std::optional<ResumePoint> point = remembered(path);
    return point ? point->tracks : TrackChoice();
}

int PlayerState::trackInUse(MediaTrack::Kind kind) const {
    const MediaTrack* used = selectedTrack(m_tracks, kind);
    return used ? used->id : 0;
}

void PlayerState::setTrack(MediaTrack::Kind kind, int id) {
    if (!m_backend) return;
    m_backend->setTrack(kind, id);
    if (kind == MediaTrack::Kind::Subtitles && id > 0) setSubtitlesShown(true);
}

std::optional<int> PlayerState::nextTrack(MediaTrack::Kind kind) const {
    QList<int> ids;
    for (const MediaTrack& track : m_tracks) {
        if (track.kind == kind) ids.append(track.id);
    }
    if (ids.isEmpty()) return std::nullopt;
    if (kind == MediaTrack::Kind::Subtitles) ids.append(0);
    return ids.at((ids.indexOf(trackInUse(kind)) + 1) % ids.size());
}

void PlayerState::setSubtitlesShown(bool shown) {
    m_subtitlesShown = shown;
    if (m_backend) m_backend->setSubtitlesShown(shown);
}

void PlayerState::stepChapter(int steps) {
    const int chapter = m_chapter + steps;
    if (chapter >= 0 && chapter < m_chapters.size()) setChapter(chapter);
}

void PlayerState::setChapter(int chapter) {
    if (!m_backend || chapter < 0 || chapter >= m_chapters.size()) return;
    m_backend->setChapter(chapter);
    m_chapter = chapter;
    m_position = m_chapters.at(chapter).start;
}

double PlayerState::setSpeed(double speed) {
    m_speed = std::clamp(std::round(speed * 10) / 10, 0.5, 2.0);
    if (m_backend) m_backend->setSpeed(m_speed);
    return m_speed;
}

PlayerState::Shown PlayerState::shown() const {
    switch (m_phase) {
        case Phase::Stopped:
            return Shown::Stopped;
        case Phase::Loading:
            return Shown::Loading;
        case Phase::Started:
            return m_paused ? Shown::Paused : Shown::Playing;
        case Phase::Failed:
            return Shown::Failed;
    }
    return Shown::Stopped;
}

bool PlayerState::pressPauses() const {
    return (m_phase == Phase::Loading || m_phase == Phase::Started) && !m_paused;
}

// "Artist – Title" when the tags tell both, the title alone when they tell only it, else the file's name.
QString PlayerState::shownName() const {
    if (m_tags.title.isEmpty()) return QFileInfo(m_path).fileName();
    if (m_tags.artist.isEmpty()) return m_tags.title;
    return QStringLiteral("%1 – %2").arg(m_tags.artist, m_tags.title);
}

QString PlayerState::statusText() const {
    QString state;
    switch (shown()) {
        case Shown::Stopped:
            state = QStringLiteral("Fermo");
            break;
        case Shown::Loading:
            state = QStringLiteral("Caricamento");
            break;
        case Shown::Playing:
            state = showsResumeNotice() ? QStringLiteral("Ripreso da %1").arg(clockText(m_resumed->seconds))
                                        : QStringLiteral("In riproduzione");
            break;
        case Shown::Paused:
            state = QStringLiteral("In pausa");
            break;
        case Shown::Failed:
            state = QStringLiteral("Errore: %1").arg(m_error);
            break;
    }
    QStringList parts{shownName()};
    if (m_chapter >= 0 && m_chapter < m_chapters.size()) parts << chapterName(m_chapters, m_chapter);
    parts << QStringLiteral("%1 / %2").arg(clockText(m_position), clockText(m_duration));
    if (m_speed != 1) parts << speedText(m_speed);
    parts << state;
    return parts.first().isEmpty() ? state : parts.join(QStringLiteral(" — "));
}
