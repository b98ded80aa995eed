#pragma once

#include "listeningstate.h"
#include "mediatracks.h"
#include "playerbackend.h"

// What the viewer has learned of how the user listens: the languages picked last, which the next files
// and the next start begin in, and even loudness.
class ListeningChoices {
public:
    const LanguagePreference& languages() const { return m_languages; }
    void setLanguages(const LanguagePreference& languages) { m_languages = languages; }
    // The user picked the track of that kind, by id (0: no subtitles): its language is preferred from now
    // on. A track that tells no language teaches nothing.
    void picked(MediaTrack::Kind kind, int id, const QList<MediaTrack>& tracks);

    Loudness loudness() const { return m_loudness; }
    void setLoudness(Loudness loudness) { m_loudness = loudness; }
    void setRandomOrder(bool random) { m_random = random; }
    // The gain to play with: "Automatico" takes the album's while the queue plays in order, the track's
    // under "Random".
    PlayerBackend::ReplayGain replayGain() const;

private:
    LanguagePreference m_languages;
    Loudness m_loudness = Loudness::Off;
    bool m_random = false;
};
