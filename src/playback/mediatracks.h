#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// A track of the file playing, as the player lists it.
struct MediaTrack {
    enum class Kind { Video, Audio, Subtitles };
    Kind kind = Kind::Audio;
    // The player's number for it, counted per kind from 1.
    int id = 0;
    // A language code (languageCode), empty when untold.
    QString language;
    QString title;
    bool isDefault = false;
    bool forced = false;
    bool selected = false;
    // A picture that stands for a sound: a cover, embedded or beside it.
    bool cover = false;
    // The file the track comes from when it is not the file playing.
    QString sideFile;
    bool operator==(const MediaTrack&) const = default;
};

// The track of that kind the player plays, if any. In the header, so that the player module, which
// builds none of this library, has it too.
inline const MediaTrack* selectedTrack(const QList<MediaTrack>& tracks, MediaTrack::Kind kind) {
    const auto found = std::find_if(tracks.begin(), tracks.end(), [kind](const MediaTrack& track) {
        return track.kind == kind && track.selected;
    });
    return found == tracks.end() ? nullptr : &*found;
}

// The picture shown, when it is a sound's cover.
inline const MediaTrack* coverShown(const QList<MediaTrack>& tracks) {
    const MediaTrack* picture = selectedTrack(tracks, MediaTrack::Kind::Video);
    return picture && picture->cover ? picture : nullptr;
}

struct Chapter {
    QString title;
    double start = 0;
    bool operator==(const Chapter&) const = default;
};

// The tracks to play: a track's id, 0 for none, nothing to leave the player's own choice.
struct TrackChoice {
    std::optional<int> audio;
    std::optional<int> subtitles;
    bool operator==(const TrackChoice&) const = default;
};

// A subtitle file found beside a film, with what its name tells.
struct SideSubtitle {
    QString path;
    QString language;
    // What else its name says ("forzati", "per non udenti"), shown beside the language.
    QString title;
    bool forced = false;
    bool operator==(const SideSubtitle&) const = default;
};

// How the menus name a track: "Italiano", "Inglese — Commento", "Traccia 2" when it tells neither language
// nor title.
QString trackLabel(const MediaTrack& track);
