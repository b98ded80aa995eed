#pragma once

#include <QString>

#include <utility>

// Even loudness from the files' ReplayGain tags: none, the track's gain, the album's, or the album's while
// the queue plays in order and the track's under "Random".
enum class Loudness { Off, Track, Album, Automatic };

// The languages the user picked last in the viewer: a language code, kNoSubtitles for subtitles turned off,
// empty while nothing was picked.
struct LanguagePreference {
    static inline const QString kNoSubtitles = QStringLiteral("no");
    QString audio;
    QString subtitles;
    bool operator==(const LanguagePreference&) const = default;
};

// What the player was left at: its volume and mute, even loudness and the languages picked, kept to the
// next start. It is no setting: it lives in a small file of its own beside ZEBcfg.dat, whose records stay
// as the Windows program wrote them.
struct ListeningState {
    ListeningState(int volume_ = 81, bool muted_ = false, Loudness loudness_ = Loudness::Off,
                   LanguagePreference languages_ = {})
        : volume(volume_), muted(muted_), loudness(loudness_), languages(std::move(languages_)) {}
    // Percent; -5.5 dB, as the Windows player's -550, until the user has changed it.
    int volume = 81;
    bool muted = false;
    Loudness loudness = Loudness::Off;
    LanguagePreference languages;
    bool operator==(const ListeningState&) const = default;
};

// .ZEBstato beside the settings file: hidden, so that no pattern of the browser lists it.
QString listeningStatePath(const QString& settingsPath);

// Lines "volume=N", "muto=0|1", "uniforme=no|brano|album|automatico", "audio=LANGUAGE" and
// "sottotitoli=LANGUAGE|no"; a file missing, or a line missing or wrong, gives the start values.
ListeningState readListeningState(const QString& path);
bool writeListeningState(const QString& path, const ListeningState& state);
