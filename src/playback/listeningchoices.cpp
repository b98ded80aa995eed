/*
 * Records the user's track picks as language preferences, and turns the loudness setting into the
 * backend's replay-gain mode.
 */
#include "listeningchoices.h"

void ListeningChoices::picked(MediaTrack::Kind kind, int id, const QList<MediaTrack>& tracks) {
    // Subtitle id 0 is the off choice. It is stored as kNoSubtitles rather than looked up among
    // the tracks.
    if (kind == MediaTrack::Kind::Subtitles && id == 0) {
        m_languages.subtitles = LanguagePreference::kNoSubtitles;
        return;
    }
    for (const MediaTrack& track : tracks) {
        if (track.kind != kind || track.id != id || track.language.isEmpty()) continue;
        (kind == MediaTrack::Kind::Audio ? m_languages.audio : m_languages.subtitles) = track.language;
    }
}

PlayerBackend::ReplayGain ListeningChoices::replayGain() const {
    switch (m_loudness) {
        case Loudness::Off:
            return PlayerBackend::ReplayGain::Off;
        case Loudness::Track:
            return PlayerBackend::ReplayGain::Track;
        case Loudness::Album:
            return PlayerBackend::ReplayGain::Album;
        case Loudness::Automatic:
            return m_random ? PlayerBackend::ReplayGain::Track : PlayerBackend::ReplayGain::Album;
    }
    // Reached only when m_loudness holds no listed value; Off is the fallback.
    return PlayerBackend::ReplayGain::Off;
}
