#pragma once

#include "dialogs.h"
#include "keptstate.h"
#include "listfilesession.h"
#include "mprishost.h"
#include "pathintake.h"
#include "playerbackend.h"
#include "playlisteditor.h"
#include "playlistjournal.h"
#include "playlistmodel.h"
#include "relinker.h"
#include "settingsmodel.h"

#include <QObject>

#include <memory>

class Configura;
class PlaybackSession;
class PlayerModule;
class Seleziona;
class Splash;
class Visore;

// ZEB while it runs: the live settings, the playlist and its list files, and the four windows over them.
// It creates the main window at once and the others on first use, each once, and destroys them at exit;
// it runs the start-up and the ends, confirmed or not, takes the paths handed to ZEB, and answers the
// desktop's media controls.
//
// A list whose files moved is offered the files found elsewhere (Relinker, ListFileReports).
//
// Beside the settings it keeps the journal of a playlist with unsaved changes, which takes the place of the
// last list file at the next start, and where long files were left (KeptState).
class Program : public QObject, public MprisHost {
    Q_OBJECT
public:
    // How long an end nobody confirmed waits for the files to be written.
    static constexpr std::chrono::milliseconds kEndBound{2000};

    // The browser starts in startFolder; settingsPath names ZEBcfg.dat; the viewer's player comes from
    // playerModule and takes playerOptions.
    Program(Dialogs& dialogs, QString startFolder, QString settingsPath, PlayerModule& playerModule,
            PlayerBackend::Options playerOptions);
    ~Program() override;

    // The start-up: reads the settings, loads the viewer and the about window, then shows the main
    // window, which the folder and the last list file fill as they are read.
    void load();

    SettingsModel& settings() { return m_settings; }
    Seleziona& seleziona() { return *m_seleziona; }
    Configura& configura();
    Visore& visore();
    Splash& splash();
    PlaybackSession& playback();

    const QString& attuale() const { return m_listFiles.current(); }
    // True while a folder or a list file is being read or written, paths handed over are looked at, the
    // files of a list's missing entries looked for, or the settings written at exit.
    bool isWaitingOnFiles() const;

    // Where the files of a list's missing entries are looked for; the places of this computer unless set.
    void setPlacesToLookIn(Relinker::Places places) { m_relinker.setPlaces(std::move(places)); }
    // Files, folders and list files handed to ZEB (absolute local paths): see PathIntake.
    void openPaths(const QStringList& paths, bool enqueue);
    // Shows and raises the window the user works in: the settings or about window while one is open, the
    // viewer while it plays, otherwise the main window; and above it a box that waits for an answer.
    void raiseWindow() override;
    void askToQuit() override;
    void playPlaylist() override;
    bool canPlayPlaylist() const override;
    void openFile(const QString& path) override;

    // The session ends: ZEB ends as at a confirmed exit, without asking, keeping the unsaved playlist in
    // its journal, and within kEndBound however slow the files are to write.
    void endSession();
    // The session manager asks for what is kept to be written; ZEB goes on.
    void keepState();
    // The display is lost, and the process with it: what a session end keeps is written at once, on this
    // thread, within kEndBound, touching no window.
    void keepAtOnce();

Q_SIGNALS:
    // The exit was confirmed, or the session ended, and the files written: the program is to end, whichever
    // of its windows was up. A window that was hidden (the viewer played, the about window showed) ends
    // nothing by closing.
    void ended();
    // What the media controls read here may have changed: the playlist, the formats, whether play-all can
    // be pressed.
    void playChoicesChanged();

private:
    void connectMainWindow();
    void connectListFiles();
    void connectIntake();
    void restoreSettings();
    void restorePlaylist();
    void storeSettings();
    ListeningState listening();
    void saveSettings();
    void connectPlayback();
    void preparePlayer();
    void playAll();
    void playSelectedEntry();
    void playFiles(const OpenedPaths& opened);
    void openSettings();
    void closeSettings();
    void openAbout();
    void stopViewer();
    void exit();
    void end(bool confirmed);
    void settingsSaved(SettingsSession::Outcome outcome);
    // The end goes on once what it writes is written.
    void endWhenKept();
    void finishEnd();
    void tell(const QString& text, Dialogs::Icon icon);

    Dialogs& m_dialogs;
    const QString m_startFolder;
    KeptState m_kept;
    SettingsModel m_settings;
    PlaylistModel m_playlist;
    ListFileSession m_listFiles{m_playlist};
    PlaylistEditor m_editor{m_playlist, m_listFiles};
    PlaylistJournal m_journal{m_playlist, m_listFiles, m_kept.journalFile()};
    Relinker m_relinker;
    PathIntake m_intake;
    PlayerModule& m_playerModule;
    const PlayerBackend::Options m_playerOptions;
    // The pattern of the browser's file list, which takes the formats when the settings window closes.
    QString m_pattern;
    // The end under way: the files are being written, then the main window closes.
    enum class Ending { None, Confirmed, Session };
    Ending m_ending = Ending::None;
    bool m_ended = false;

    std::unique_ptr<Seleziona> m_seleziona;
    std::unique_ptr<PlaybackSession> m_playback;
    std::unique_ptr<Configura> m_configura;
    std::unique_ptr<Splash> m_splash;
};
