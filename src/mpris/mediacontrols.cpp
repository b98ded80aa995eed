/*
 * Translates between MPRIS and the viewer. Each read goes through the PlaybackSession to its
 * viewer's MediaPlayer and that player's PlayerState, and each command is passed on to the player,
 * the session, the host or the settings model. Times cross the boundary in microseconds, converted
 * with kMicroseconds, and the volume crosses as a fraction of the player's 0 to 100 percent. The
 * constructor folds the player's changes and the two settings' changes into one changed signal, so
 * listeners re-read everything. It also relays the player's seeks in microseconds. The three
 * references it holds must outlive the object.
 */
#include "mediacontrols.h"

#include "fileuri.h"
#include "mediaplayer.h"
#include "mprishost.h"
#include "playbacksession.h"
#include "settingsmodel.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Microseconds per second: MPRIS counts microseconds, while the player counts seconds as doubles.
constexpr double kMicroseconds = 1e6;

// llround rounds to the nearest microsecond rather than truncating: 1.0000004 s gives 1000000 and
// 1.0000006 s gives 1000001.
qlonglong microseconds(double seconds) {
    return qlonglong(std::llround(seconds * kMicroseconds));
}

}  // namespace

// Player changes and the Continuo and Random settings all emit the same changed signal, since any
// of them can alter the status, the metadata, or the loop and shuffle properties.
MediaControls::MediaControls(PlaybackSession& playback, MprisHost& host, SettingsModel& settings)
    : m_playback(playback), m_host(host), m_settings(settings) {
    MediaPlayer& player = m_playback.visore().player();
    connect(&player, &MediaPlayer::changed, this, &MediaControls::changed);
    connect(&m_settings, &SettingsModel::continuoChanged, this, &MediaControls::changed);
    connect(&m_settings, &SettingsModel::randomChanged, this, &MediaControls::changed);
    // The player reports a seek in seconds, so a seek to 12.5 s is emitted as 12500000.
    connect(&player, &MediaPlayer::seeked, this,
            [this](double seconds) { Q_EMIT seeked(microseconds(seconds)); });
}

// Nothing plays while the viewer is closed, nor once its track has stopped or failed.
bool MediaControls::isStopped() const {
    const PlayerState::Shown shown = m_playback.visore().player().state().shown();
    return !m_playback.isOpen() || shown == PlayerState::Shown::Stopped ||
           shown == PlayerState::Shown::Failed;
}

// When not stopped, the status follows pressPauses, so a track still loading reports whatever that
// flag says of it.
QString MediaControls::playbackStatus() const {
    if (isStopped()) return QStringLiteral("Stopped");
    return m_playback.visore().player().state().pressPauses() ? QStringLiteral("Playing")
                                                              : QStringLiteral("Paused");
}

// The id changes with each load, because the player's load counter is appended to a fixed path:
// load 7 gives /org/zeb/track/7. A SetPosition aimed at an earlier load then no longer matches.
QDBusObjectPath MediaControls::trackId() const {
    return QDBusObjectPath(
        QStringLiteral("/org/zeb/track/%1").arg(m_playback.visore().player().state().loadNumber()));
}

// The sequencer's playing track supplies the name and the path. The player's tags replace the
// title when one is present, and add artist and album only when they are non-empty.
QVariantMap MediaControls::metadata() const {
    const std::optional<Track> track = m_playback.sequencer().playing();
    if (!m_playback.isOpen() || !track) return {};
    const PlayerState& state = m_playback.visore().player().state();
    const TrackTags& tags = state.tags();
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
        {QStringLiteral("xesam:title"), tags.title.isEmpty() ? track->displayName : tags.title},
        {QStringLiteral("xesam:url"), QUrl::fromLocalFile(track->path).toString(QUrl::FullyEncoded)},
    };
    // MPRIS defines xesam:artist as a list, hence the one-element QStringList.
    if (!tags.artist.isEmpty()) metadata.insert(QStringLiteral("xesam:artist"), QStringList{tags.artist});
    if (!tags.album.isEmpty()) metadata.insert(QStringLiteral("xesam:album"), tags.album);
    // A length of zero or less means it is not known yet, so the key is left out rather than sent
    // as 0. A length of 90.5 s is sent as 90500000.
    if (state.duration() > 0) metadata.insert(QStringLiteral("mpris:length"), microseconds(state.duration()));
    // An empty cover file leaves artUrl out. Paths are sent as percent-encoded file URLs, like
    // xesam:url.
    if (const QString& cover = m_playback.visore().player().coverFile(); !cover.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"),
                        QUrl::fromLocalFile(cover).toString(QUrl::FullyEncoded));
    return metadata;
}

qlonglong MediaControls::position() const {
    return microseconds(m_playback.visore().player().state().position());
}

double MediaControls::rate() const {
    return m_playback.visore().player().state().speed();
}

// A rate of zero or below pauses and leaves the speed as it was. Any positive rate is passed to
// the player unchanged.
void MediaControls::setRate(double rate) {
    if (rate <= 0) {
        pause();
        return;
    }
    m_playback.visore().player().setSpeed(rate);
}

// Percent becomes a fraction: 75 gives 0.75.
double MediaControls::volume() const {
    return m_playback.visore().player().volume() / 100.0;
}

void MediaControls::setVolume(double volume) {
    m_playback.visore().player().setVolume(int(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

// Same three conditions, in the same order, as the branches of play().
bool MediaControls::canPlay() const {
    return m_playback.isOpen() || m_host.canPlayPlaylist() || m_playback.canReplay();
}

// Needs the viewer open as well as a next track in the sequencer.
bool MediaControls::canGoNext() const {
    return m_playback.isOpen() && m_playback.sequencer().hasNext();
}

// Offered whenever a track is playing in the open viewer; no earlier track is checked for.
bool MediaControls::canGoPrevious() const {
    return m_playback.isOpen() && m_playback.sequencer().playing().has_value();
}

// Once the track has started: a file still loading has no position to go from.
bool MediaControls::canSeek() const {
    return !isStopped() && m_playback.visore().player().state().shown() != PlayerState::Shown::Loading;
}

// Tries the open viewer first, then the host's playlist, and falls through to the session's replay
// last.
void MediaControls::play() {
    if (m_playback.isOpen()) {
        m_playback.visore().player().play();
    } else if (m_host.canPlayPlaylist()) {
        m_host.playPlaylist();
    } else {
        m_playback.replay();
    }
}

// The length may come just after the start, and the tags with it.
bool MediaControls::isOpeningTrack() const {
    const PlayerState& state = m_playback.visore().player().state();
    const PlayerState::Shown shown = state.shown();
    const bool started = shown == PlayerState::Shown::Playing || shown == PlayerState::Shown::Paused;
    // A closed viewer never counts as opening, whatever state the player still keeps.
    return m_playback.isOpen() &&
           (shown == PlayerState::Shown::Loading || (started && state.duration() <= 0));
}

QString MediaControls::loopStatus() const {
    return m_settings.continuo() ? QStringLiteral("Playlist") : QStringLiteral("None");
}

// Any other string returns before touching Continuo, so no change is signalled from here.
void MediaControls::setLoopStatus(const QString& status) {
    if (status != QStringLiteral("Playlist") && status != QStringLiteral("None")) return;
    m_settings.setContinuo(status == QStringLiteral("Playlist"));
}

bool MediaControls::shuffle() const {
    return m_settings.random();
}

void MediaControls::setShuffle(bool on) {
    m_settings.setRandom(on);
}

void MediaControls::pause() {
    m_playback.visore().player().pause();
}

// Decided by pressPauses, the same flag the play/pause button shows. When that flag is false,
// play() may also start the playlist or a replay while the viewer is closed.
void MediaControls::playPause() {
    if (m_playback.visore().player().state().pressPauses()) {
        pause();
    } else {
        play();
    }
}

// Leaves the session rather than only stopping the player, so afterwards isOpen is false and the
// status reads Stopped.
void MediaControls::stop() {
    m_playback.leave();
}

void MediaControls::next() {
    m_playback.next();
}

void MediaControls::previous() {
    m_playback.previous();
}

// The offset is in microseconds and may be negative. At 30 s, an offset of -5000000 seeks to 25 s.
// While the duration is unknown, any target goes to the player.
void MediaControls::seek(qlonglong offset) {
    if (!canSeek()) return;
    const PlayerState& state = m_playback.visore().player().state();
    const double target = state.position() + double(offset) / kMicroseconds;
    if (state.duration() > 0 && target > state.duration()) {
        next();
    } else {
        m_playback.visore().player().seek(target);
    }
}

// The position is converted first. The call is dropped when seeking isn't possible, when the id
// names another load, when the position is negative, or when it passes a known duration. While the
// duration is still unknown, any non-negative position is accepted.
void MediaControls::setPosition(const QDBusObjectPath& track, qlonglong position) {
    const double seconds = double(position) / kMicroseconds;
    const double duration = m_playback.visore().player().state().duration();
    if (!canSeek() || track != trackId() || seconds < 0 || (duration > 0 && seconds > duration)) return;
    m_playback.visore().player().seek(seconds);
}

// localPathOfUri yields a path only for a URI it takes as a local file. Returning true lets the
// adaptor give its normal reply.
bool MediaControls::openUri(const QString& uri) {
    const std::optional<QString> path = localPathOfUri(uri);
    if (path) m_host.openFile(*path);
    return path.has_value();
}
