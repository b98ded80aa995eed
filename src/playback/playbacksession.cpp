/*
 * Creates the viewer and a Sequencer that plays through the viewer's player, and wires them
 * together. Player events drive the sequencer from track to track. The sequencer's opening and
 * finishing show or hide the viewer and ask the main window to hide or show itself. The public
 * methods forward to the sequencer; next, previous and leave act only while the viewer is visible,
 * and replay only while it is hidden.
 */
#include "playbacksession.h"

#include "mediaplayer.h"

PlaybackSession::PlaybackSession(PlayerModule& playerModule, const PlayerBackend::Options& playerOptions,
                                 std::function<PlayOptions()> options)
    : m_visore(playerModule, playerOptions),
      m_options(options),
      m_sequencer(m_visore.player(), options, m_random) {
    MediaPlayer& player = m_visore.player();
    // This is connected before showTrackName, so each trackStarting updates the random order
    // before the viewer shows the name.
    connect(&m_sequencer, &Sequencer::trackStarting, this, [this] { tellOrder(); });
    connect(&player, &MediaPlayer::endOfStream, &m_sequencer, &Sequencer::endOfStream);
    connect(&player, &MediaPlayer::playedNothing, &m_sequencer, &Sequencer::playedNothing);
    connect(&player, &MediaPlayer::couldNotPlay, &m_sequencer, &Sequencer::couldNotPlay);
    connect(&player, &MediaPlayer::unavailable, &m_sequencer, &Sequencer::playerUnavailable);
    connect(&player, &MediaPlayer::started, &m_sequencer, &Sequencer::trackStarted);
    connect(&player, &MediaPlayer::nextStarted, &m_sequencer, &Sequencer::nextStarted);
    connect(&m_visore, &Visore::leaveRequested, &m_sequencer, &Sequencer::finish);
    connect(&m_sequencer, &Sequencer::trackStarting, &m_visore, &Visore::showTrackName);
    connect(&m_sequencer, &Sequencer::opening, this, [this](bool hideMain) {
        if (hideMain) Q_EMIT hideMainWindow();
        m_visore.show();
    });
    connect(&m_sequencer, &Sequencer::finished, this, [this] {
        m_visore.hide();
        Q_EMIT showMainWindow();
    });
    connect(&m_sequencer, &Sequencer::failed, this, &PlaybackSession::failed);
    connect(&m_sequencer, &Sequencer::unavailable, this, &PlaybackSession::unavailable);
}

bool PlaybackSession::playAll(const std::vector<Track>& playlist, const std::vector<Format>& formats) {
    return m_sequencer.playAll(playlist, formats);
}

bool PlaybackSession::playQueue(std::vector<Track> queue) {
    return m_sequencer.playQueue(std::move(queue));
}

void PlaybackSession::playOne(const Track& track, bool hideMainWindow) {
    m_sequencer.playOne(track, hideMainWindow);
}

void PlaybackSession::stop() {
    // The player is stopped directly rather than through the sequencer, which is not told to
    // finish.
    m_visore.player().stop();
    m_visore.hide();
}

bool PlaybackSession::isOpen() const {
    return m_visore.isVisible();
}

void PlaybackSession::leave() {
    if (isOpen()) m_sequencer.finish();
}

void PlaybackSession::next() {
    // Next is handled as an end of stream: the sequencer moves on as if the track had played out.
    if (isOpen()) m_sequencer.endOfStream();
}

void PlaybackSession::previous() {
    if (isOpen()) m_sequencer.previous();
}

bool PlaybackSession::canReplay() const {
    return !isOpen() && m_sequencer.canReplay();
}

void PlaybackSession::optionsChanged() {
    m_sequencer.optionsChanged();
    // After the sequencer chooses again, the player is told the random option as it now stands.
    tellOrder();
}

// The player takes the track's gain or the album's from the order the queue plays in.
void PlaybackSession::tellOrder() {
    // m_options is called each time, so it gives the option in force at that moment.
    m_visore.player().setRandomOrder(m_options().random);
}

void PlaybackSession::replay() {
    if (canReplay()) m_sequencer.replay();
}
