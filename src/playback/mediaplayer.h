#pragma once

#include "coverpicture.h"
#include "listeningchoices.h"
#include "player.h"
#include "playerbackend.h"
#include "playerstate.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

class PlayerModule;
class QAction;
class SeekBar;
class QLabel;
class QSlider;
class QToolButton;
class QVBoxLayout;

// The player component of the viewer: the picture, and under it the player's own controls (play and
// pause, stop, a seek bar, the volume and a status line), also offered by its context menu. The player
// module is loaded when a file is first set.
class MediaPlayer : public QWidget, public Player, private PlayerBackend::Listener {
    Q_OBJECT
public:
    MediaPlayer(PlayerModule& module, PlayerBackend::Options options, QWidget* parent);
    ~MediaPlayer() override;

    void setFile(const QString& path) override;
    void play() override;
    void stop() override;
    void queue(const QString& path) override;
    bool dequeue() override;
    void setDisplaySize(DisplaySize size) override;
    // Files play from where they were left, as the memory tells, and are remembered there.
    void setResumeMemory(ResumeMemory* memory) { m_state.setMemory(memory); }
    // The place of the file playing is remembered, as when it stops.
    void keepPlace() { m_state.keepPlace(); }
    void pause();
    void seek(double seconds);
    // Percent.
    int volume() const;
    void setVolume(int percent);
    bool isMuted() const;
    void setMuted(bool muted);

    // The user's choices of tracks, chapters and pace, which the menu and the keys make.
    void selectTrack(MediaTrack::Kind kind, int id);
    void selectNextTrack(MediaTrack::Kind kind);
    void setSubtitlesShown(bool shown);
    void addSubtitles(const QString& path);
    void goToChapter(int chapter);
    void stepChapter(int steps);
    void setSpeed(double speed);
    // The languages picked last, which the next files begin in, and even loudness.
    const ListeningChoices& choices() const { return m_choices; }
    void setLanguages(const LanguagePreference& languages);
    void setLoudness(Loudness loudness);
    // Whether the queue plays under "Random", which "Automatico" takes the track's gain for.
    void setRandomOrder(bool random);
    // The picture of the sound playing as a file, for the desktop's media panel; empty when none.
    const QString& coverFile() const { return m_cover.file(); }

    const PlayerState& state() const { return m_state; }

Q_SIGNALS:
    void endOfStream();
    void playedNothing();
    void couldNotPlay(const QString& reason);
    void unavailable(const QString& reason);
    void nextStarted();
    // Sound or picture has begun to come out.
    void started();
    // What state() tells, or the volume, has changed.
    void changed();
    // A seek, the user's or the program's, has moved the position there.
    void seeked(double seconds);
    void pictureDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildActions();
    QAction* separator();
    void buildSeekBar();
    bool ensureBackend();
    void seekBy(double seconds);
    void togglePause();
    void changeVolume(int step);
    void showStatus();
    void applyReplayGain();

    void playbackRestarted() override;
    void fileEnded(TrackEnd end, const QString& error) override;
    void queuedStarted() override;
    void positionChanged(double seconds) override;
    void durationChanged(double seconds) override;
    void pausedChanged(bool paused) override;
    void pictureChanged(bool hasPicture) override;
    void tagsChanged(const QMap<QString, QString>& tags) override;
    QList<SideSubtitle> sideSubtitlesOf(const QString& path) override;
    QString coverOf(const QString& path) override;
    TrackChoice chooseTracks(const QString& path, const QList<MediaTrack>& tracks) override;
    void tracksChanged(const QList<MediaTrack>& tracks) override;
    void chaptersChanged(const QList<Chapter>& chapters) override;
    void chapterChanged(int chapter) override;
    void pictureSaved(const QString& path, bool saved) override;

    PlayerModule& m_module;
    PlayerBackend::Options m_options;
    std::unique_ptr<PlayerBackend> m_backend;
    PlayerState m_state;
    ListeningChoices m_choices;
    CoverPicture m_cover;
    // Drawn once: the status changes with every position.
    const QIcon m_playIcon;
    const QIcon m_pauseIcon;
    QVBoxLayout* m_layout;
    QWidget* m_screen;
    SeekBar* m_seekBar;
    QSlider* m_volume;
    QLabel* m_status;
    QAction* m_playPause;
    QToolButton* m_playPauseButton;
    QAction* m_stop;
    QAction* m_mute;
    // How long the status line says where a file was resumed.
    QTimer m_resumeNotice;
    bool m_stretched = false;
};
