#pragma once

#include "fileend.h"
#include "mediatracks.h"
#include "resumememory.h"
#include "tracktags.h"

#include <QString>

#include <optional>

class PlayerBackend;

// What the player's controls show of the file set last, and what the intents ask of the player. Loading
// ends when playback first starts; from then on, playing or paused is the player's pause flag as last set
// here or reported by the player, so that a seek while paused stays paused.
//
// With a resume memory, a file that begins plays from where it was left last. A file is left when another
// is set, when it stops, and when the program ends (keepPlace); one played to its end is forgotten. A file
// remembered under its path whose size turns out to differ is another file: it is forgotten, and plays
// from its beginning.
class PlayerState {
public:
    enum class Shown { Stopped, Loading, Playing, Paused, Failed };

    // The player that the intents command; none while the player module is not loaded.
    void setBackend(PlayerBackend* backend) { m_backend = backend; }
    void setMemory(ResumeMemory* memory) { m_memory = memory; }

    // The intents: the program's, and the user's through the controls.
    void setFile(const QString& path);
    void play();
    void togglePause();
    void pause();
    void stop();
    // The file to go on to without a gap; false from dequeue when it has begun already.
    void queue(const QString& path);
    bool dequeue();
    // Where the player goes: the position, kept within the file. Returns it.
    double seek(double seconds);
    // The place of the file playing is remembered, as when it is left.
    void keepPlace();

    // The player's notifications. playbackRestarted is true when it ends the loading.
    bool playbackRestarted();
    // The file queued is loading, in place of the one that played to its end.
    void queuedStarted();
    void fileEnded(TrackEnd end, const QString& error);
    void positionChanged(double seconds) { m_position = seconds; }
    void durationChanged(double seconds) { m_duration = seconds; }
    void pausedChanged(bool paused) { m_paused = paused; }
    void pictureChanged(bool hasPicture) { m_picture = hasPicture; }
    void tagsChanged(const QMap<QString, QString>& tags) { m_tags = TrackTags::fromMetadata(tags); }
    void tracksChanged(const QList<MediaTrack>& tracks) { m_tracks = tracks; }
    void chaptersChanged(const QList<Chapter>& chapters) { m_chapters = chapters; }
    void chapterChanged(int chapter) { m_chapter = chapter; }

    // The tracks kept with the place of the file at the path, if it is remembered there.
    TrackChoice keptTracks(const QString& path) const;
    // Plays the track of that kind, by id; 0 for no subtitles.
    void setTrack(MediaTrack::Kind kind, int id);
    // The track after the one in use, subtitles going through none after their last; 0 for none, nothing
    // when the file has no track of the kind.
    std::optional<int> nextTrack(MediaTrack::Kind kind) const;
    void setSubtitlesShown(bool shown);
    // The chapter that many after the one playing (before, when negative); nothing past the last or
    // before the first.
    void stepChapter(int steps);
    void setChapter(int chapter);
    // The pace, from 0.5 to 2 in tenths; returns it.
    double setSpeed(double speed);

    Shown shown() const;
    // Whether play/pause pauses now, rather than plays.
    bool pressPauses() const;
    // A picture is moving: a video plays, not paused.
    bool showsMovingPicture() const { return m_picture && shown() == Shown::Playing; }
    // What the file is called: from its tags, else its file name.
    QString shownName() const;
    // The name, the position and the duration, and the state: "a.mp3 — 1:05 / 3:20 — In pausa". While the
    // notice of a resume lasts, where the file was resumed takes the state's place: "Ripreso da 42:17". The
    // chapter playing follows the name, and a pace other than normal the times: "Film.mkv — Il ritorno —
    // 1:05 / 3:20 — 1,5× — In riproduzione".
    QString statusText() const;
    // Whether the file playing was resumed, and the notice of it shows; it ends when told, or with the file.
    bool showsResumeNotice() const { return m_resumeNotice && shown() == Shown::Playing; }
    void endResumeNotice() { m_resumeNotice = false; }

    // Counts the files set, so that each load is told from the one before, the same file's included.
    int loadNumber() const { return m_loads; }
    const QString& path() const { return m_path; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    const TrackTags& tags() const { return m_tags; }
    const QList<MediaTrack>& tracks() const { return m_tracks; }
    // The id of the track of that kind in use; 0 for none.
    int trackInUse(MediaTrack::Kind kind) const;
    bool subtitlesShown() const { return m_subtitlesShown; }
    const QList<Chapter>& chapters() const { return m_chapters; }
    int chapter() const { return m_chapter; }
    double speed() const { return m_speed; }

private:
    enum class Phase { Stopped, Loading, Started, Failed };

    void startLoading(const QString& path, const std::optional<ResumePoint>& resume);
    // Where the file at the path was left, if it is remembered.
    std::optional<ResumePoint> remembered(const QString& path) const;
    // The size of the file that has begun tells whether it is the one remembered.
    void checkResume();
    void setPaused(bool paused);
    TrackChoice keptNow() const;

    PlayerBackend* m_backend = nullptr;
    ResumeMemory* m_memory = nullptr;
    QString m_path;
    QString m_queued;
    std::optional<ResumePoint> m_queuedResume;
    // Where the file set last was resumed, and with what size it was remembered.
    std::optional<ResumePoint> m_resumed;
    // Whether the notice of the resume shows.
    bool m_resumeNotice = false;
    Phase m_phase = Phase::Stopped;
    bool m_paused = true;
    bool m_picture = false;
    QString m_error;
    double m_position = 0;
    double m_duration = 0;
    TrackTags m_tags;
    QList<MediaTrack> m_tracks;
    QList<Chapter> m_chapters;
    int m_chapter = -1;
    bool m_subtitlesShown = true;
    double m_speed = 1;
    int m_loads = 0;
};

// How the status line and the menus name a chapter (counted from 0): its title, else "Capitolo 3".
QString chapterName(const QList<Chapter>& chapters, int chapter);
// A pace as the status line and the menus show it: "1,5×".
QString speedText(double speed);
// Seconds as a clock: "1:05", "1:02:03".
QString clockText(double seconds);
