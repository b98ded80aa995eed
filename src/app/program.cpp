#include "program.h"

#include "configura.h"
#include "formats.h"
#include "hideafterrelease.h"
#include "listfilereports.h"
#include "mediaplayer.h"
#include "mounttable.h"
#include "musicfolder.h"
#include "playbacksession.h"
#include "playermodule.h"
#include "seleziona.h"
#include "sequencer.h"
#include "splash.h"
#include "twips.h"
#include "visore.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QTimer>

namespace {

const QString kExitQuestion = QStringLiteral("Eventuali modifiche non salvate verranno perse! Uscire?");
const QString kNewListQuestion =
    QStringLiteral("Eventuali modifiche non salvate verranno perse! Cominciare una nuova lista?");
const QString kPlaylistRestored =
    QStringLiteral("ZEB non era stato chiuso: la lista con le modifiche non salvate è stata ripristinata.");

QStringList placesOfThisComputer(const QString& listFile) {
    return placesToLookIn(listFile, musicFolder(), QDir::homePath(), mountsOfThisProcess());
}

}  // namespace

Program::Program(Dialogs& dialogs, QString startFolder, QString settingsPath, PlayerModule& playerModule,
                 PlayerBackend::Options playerOptions)
    : m_dialogs(dialogs),
      m_startFolder(std::move(startFolder)),
      m_kept(settingsPath),
      m_relinker(m_playlist, m_listFiles, placesOfThisComputer),
      m_intake(m_listFiles, [this] { return m_pattern; }),
      m_playerModule(playerModule),
      m_playerOptions(std::move(playerOptions)),
      m_seleziona(std::make_unique<Seleziona>(dialogs, m_settings, m_editor, m_listFiles)) {
    connectMainWindow();
    connectListFiles();
    connectIntake();
    connect(&m_kept, &KeptState::settingsSaved, this, &Program::settingsSaved);
    connect(&m_kept, &KeptState::written, this, &Program::endWhenKept);
    connect(&m_settings, &SettingsModel::formatsChanged, this, &Program::playChoicesChanged);
    for (auto changed : {&PlaylistModel::rowsInserted, &PlaylistModel::rowsRemoved}) {
        connect(&m_playlist, changed, this, &Program::playChoicesChanged);
    }
    connect(&m_playlist, &PlaylistModel::modelReset, this, &Program::playChoicesChanged);
}

// The other windows go before the main window, the viewer and its player first.
Program::~Program() {
    m_playback.reset();
    m_configura.reset();
    m_splash.reset();
    m_seleziona.reset();
}

void Program::connectMainWindow() {
    Seleziona* window = m_seleziona.get();
    connect(window, &Seleziona::playAllClicked, this, &Program::playAll);
    connect(window, &Seleziona::entryToPlay, this, &Program::playSelectedEntry);
    // A session that ended while the question was asked has kept the list the question was about.
    connect(window, &Seleziona::newListClicked, this, [this] {
        if (m_dialogs.askYesNo(m_seleziona.get(), kNewListQuestion) && m_ending == Ending::None)
            m_editor.beginNewList();
    });
    connect(window, &Seleziona::mediaFileToPlay, this, [this](const Track& track) {
        visore().fitAroundPlayer();
        playback().playOne(track, true);
    });
    connect(window, &Seleziona::playLooksNear, this, &Program::preparePlayer);
    connect(window, &Seleziona::pathsDropped, this,
            [this](const QStringList& paths) { openPaths(paths, true); });
    connect(window, &Seleziona::settingsClicked, this, &Program::openSettings);
    connect(window, &Seleziona::aboutClicked, this, &Program::openAbout);
    connect(window, &Seleziona::viewerToStop, this, &Program::stopViewer);
    connect(window, &Seleziona::closeRequested, this, &Program::exit);
    connect(window, &Seleziona::playChoicesChanged, this, &Program::playChoicesChanged);
    connect(&m_editor, &PlaylistEditor::notAllAdded, this, [this](qsizetype offered, qsizetype added) {
        tell(QStringLiteral("La lista può contenere al massimo %1 brani: dei %2 file selezionati ne "
                            "sono stati aggiunti %3.")
                 .arg(kMaxEntries)
                 .arg(offered)
                 .arg(added),
             Dialogs::Icon::Warning);
    });
}

// The caption names the list file last loaded or saved; what else becomes of list files is told by
// ListFileReports.
void Program::connectListFiles() {
    connect(&m_listFiles, &ListFileSession::captionChanged, m_seleziona.get(), &QWidget::setWindowTitle);
    new ListFileReports(m_dialogs, m_seleziona.get(), m_listFiles, m_relinker);
}

void Program::connectIntake() {
    connect(&m_intake, &PathIntake::missing, this, [this](const QString& path) {
        tell(QStringLiteral("Il file o la cartella non esiste:\n%1").arg(path), Dialogs::Icon::Warning);
    });
    connect(&m_intake, &PathIntake::notLocal, this, [this](const QString& address) {
        tell(QStringLiteral("ZEB apre soltanto file locali:\n%1").arg(address), Dialogs::Icon::Warning);
    });
    connect(&m_intake, &PathIntake::toPlay, this, &Program::playFiles);
    connect(&m_intake, &PathIntake::toAdd, &m_editor, &PlaylistEditor::add);
}

void Program::load() {
    restoreSettings();
    m_kept.restore();
    splash();
    m_pattern = m_settings.mediaPattern();
    m_seleziona->start(m_pattern, m_startFolder);
    restorePlaylist();
    // The list of the last run comes back by itself; a list loaded afterwards is the user's choice.
    m_listFiles.whenLoaded(
        [this] { connect(&m_listFiles, &ListFileSession::loaded, this, &Program::preparePlayer); });
}

void Program::restoreSettings() {
    m_settings.load(m_kept.settings().read());
    if (!m_settings.currentListFile().isEmpty()) m_listFiles.restoreCurrent(m_settings.currentListFile());
    visore().move(windowPositionFromTwips(m_settings.viewer().left, m_settings.viewer().top));
    visore().setScala(m_settings.scala());
    m_seleziona->move(windowPositionFromTwips(m_settings.main().left, m_settings.main().top));
}

// A journal left by a run that nobody ended takes the place of the last list file; the message about it
// comes once the window is up.
void Program::restorePlaylist() {
    if (m_kept.settings().ownsFiles() && m_journal.restore()) {
        QMetaObject::invokeMethod(
            this, [this] { tell(kPlaylistRestored, Dialogs::Icon::None); }, Qt::QueuedConnection);
        return;
    }
    if (!attuale().isEmpty()) m_listFiles.load(attuale());
}

// What the record holds besides the live settings is taken from the windows as they are at exit.
void Program::storeSettings() {
    m_settings.setCurrentListFile(attuale());
    const QPoint viewer = visore().windowedPosition();
    m_settings.setViewer({pixelsToTwips(viewer.x()), pixelsToTwips(viewer.y())});
    m_settings.setMain({pixelsToTwips(m_seleziona->x()), pixelsToTwips(m_seleziona->y())});
    m_settings.setScala(visore().scala());
}

ListeningState Program::listening() {
    const MediaPlayer& player = visore().player();
    return {player.volume(), player.isMuted(), player.choices().loudness(), player.choices().languages()};
}

void Program::saveSettings() {
    m_kept.save(m_settings.record(), listening());
}

bool Program::isWaitingOnFiles() const {
    return m_seleziona->isWaitingOnFiles() || m_listFiles.isBusy() || m_intake.isBusy() ||
           m_relinker.isBusy() || (m_ending != Ending::None && !m_ended);
}

void Program::openPaths(const QStringList& paths, bool enqueue) {
    if (!enqueue) preparePlayer();
    m_intake.take(paths, enqueue);
}

// The files named are played whatever their format; a folder's files are those of the ticked formats,
// as play-all plays the playlist's.
void Program::playFiles(const OpenedPaths& opened) {
    const ActiveFormats active(m_settings.formats());
    std::vector<Track> queue;
    for (const OpenedPaths::File& file : opened.files) {
        if (!file.inFolder || active.take(file.track.path)) queue.push_back(file.track);
    }
    if (playback().playQueue(std::move(queue))) raiseWindow();
}

void Program::raiseWindow() {
    QWidget* window = m_seleziona.get();
    for (QWidget* shown : std::initializer_list<QWidget*>{m_configura.get(), m_splash.get(), &visore()}) {
        if (shown && shown->isVisible()) {
            window = shown;
            break;
        }
    }
    if (window->isMinimized()) {
        window->showNormal();
    } else {
        window->show();
    }
    window->raise();
    window->activateWindow();
    // A box that waits for an answer stays above the window it belongs to.
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
}

// While the settings window is open, the main window refuses to close, as it refuses the window system.
void Program::askToQuit() {
    if (m_seleziona->isEnabled()) m_seleziona->close();
}

// Nothing, as for the button, while the button cannot be pressed.
void Program::playPlaylist() {
    if (m_seleziona->isPlayAllAvailable()) playAll();
}

bool Program::canPlayPlaylist() const {
    return m_seleziona->isPlayAllAvailable() && m_ending == Ending::None &&
           hasPlayableTrack(m_playlist.tracks(), m_settings.formats());
}

// As the file named on the command line.
void Program::openFile(const QString& path) {
    openPaths({path}, false);
}

Configura& Program::configura() {
    if (!m_configura) {
        m_configura = std::make_unique<Configura>(m_dialogs, m_settings);
        connect(m_configura.get(), &Configura::closed, this, &Program::closeSettings);
    }
    return *m_configura;
}

Visore& Program::visore() {
    return playback().visore();
}

PlaybackSession& Program::playback() {
    if (!m_playback) {
        m_playback = std::make_unique<PlaybackSession>(m_playerModule, m_playerOptions, [this] {
            return PlayOptions{m_settings.continuo(), m_settings.random()};
        });
        connectPlayback();
        const ListeningState listening = m_kept.settings().readListening();
        MediaPlayer& player = m_playback->visore().player();
        player.setVolume(listening.volume);
        player.setMuted(listening.muted);
        player.setLoudness(listening.loudness);
        player.setLanguages(listening.languages);
        player.setResumeMemory(&m_kept.resume());
    }
    return *m_playback;
}

void Program::connectPlayback() {
    // A double-click that plays hides the main window under the held button.
    auto* mainWindow = new HideAfterRelease(m_seleziona.get());
    connect(m_playback.get(), &PlaybackSession::hideMainWindow, mainWindow, &HideAfterRelease::hide);
    connect(m_playback.get(), &PlaybackSession::showMainWindow, mainWindow, &HideAfterRelease::show);
    connect(m_playback.get(), &PlaybackSession::failed, this, [this](const QString& path) {
        tell(QStringLiteral("Impossibile riprodurre il file:\n%1").arg(path), Dialogs::Icon::Stop);
    });
    connect(m_playback.get(), &PlaybackSession::unavailable, this, [this](const QString& reason) {
        tell(QStringLiteral("Impossibile riprodurre: il lettore multimediale non si carica.\n%1").arg(reason),
             Dialogs::Icon::Stop);
    });
    for (auto changed : {&SettingsModel::continuoChanged, &SettingsModel::randomChanged}) {
        connect(&m_settings, changed, m_playback.get(), &PlaybackSession::optionsChanged);
    }
}

Splash& Program::splash() {
    if (!m_splash) {
        m_splash = std::make_unique<Splash>(m_dialogs,
                                            [](const QUrl& link) { return QDesktopServices::openUrl(link); });
        connect(m_splash.get(), &Splash::closed, m_seleziona.get(), &QWidget::show);
    }
    return *m_splash;
}

// Loading the player module takes long enough to be seen on the first play: it is loaded ahead, in the
// background, as soon as a play looks near. Not at start-up, whose memory it would double.
void Program::preparePlayer() {
    m_playerModule.preload();
}

void Program::playAll() {
    playback().playAll(m_playlist.tracks(), m_settings.formats());
}

void Program::playSelectedEntry() {
    const int row = m_editor.selected();
    if (row >= 0) playback().playOne(m_playlist.tracks()[size_t(row)], false);
}

void Program::openSettings() {
    m_seleziona->setEnabled(false);
    configura().show();
}

// A format added or removed shows in the file list at once.
void Program::closeSettings() {
    m_seleziona->setEnabled(true);
    if (m_pattern == m_settings.mediaPattern()) return;
    m_pattern = m_settings.mediaPattern();
    m_seleziona->setPattern(m_pattern);
}

void Program::openAbout() {
    m_seleziona->hide();
    splash().show();
}

void Program::stopViewer() {
    if (m_playback) m_playback->stop();
}

// Asked on every close, whatever asked for it: nothing records whether the playlist was saved. On Yes the
// main window waits, answering but taking no input, until the files are written; then it closes.
void Program::exit() {
    if (m_ending != Ending::None || !m_dialogs.askYesNo(m_seleziona.get(), kExitQuestion)) return;
    if (m_ending == Ending::None) end(true);
}

// The session's end comes to a confirmed exit under way too, which it bounds.
void Program::endSession() {
    if (m_ending == Ending::Session) return;
    if (m_ending == Ending::None) end(false);
    m_ending = Ending::Session;
    QTimer::singleShot(kEndBound, this, &Program::finishEnd);
}

// A confirmed exit lets the unsaved playlist go; a session's end keeps it, for the next start.
void Program::end(bool confirmed) {
    m_ending = confirmed ? Ending::Confirmed : Ending::Session;
    m_intake.close();
    m_relinker.cancel();
    stopViewer();
    m_seleziona->setEnabled(false);
    storeSettings();
    if (confirmed) {
        m_journal.discard();
    } else {
        m_journal.flush();
    }
    saveSettings();
}

void Program::keepState() {
    if (m_ending != Ending::None) return;
    if (m_playback) visore().player().keepPlace();
    storeSettings();
    m_journal.flush();
    saveSettings();
}

// An end under way has its writes under way: they are given the same bound.
void Program::keepAtOnce() {
    if (m_ending != Ending::None) {
        m_kept.waitForWrites(kEndBound);
        return;
    }
    m_ending = Ending::Session;
    m_relinker.cancel();
    if (m_playback) visore().player().keepPlace();
    storeSettings();
    m_kept.saveNow(m_settings.record(), listening(), m_journal.pendingBytes(), kEndBound);
}

// Nobody is there to answer at the end of a session.
void Program::settingsSaved(SettingsSession::Outcome outcome) {
    if (m_ending == Ending::Confirmed && outcome == SettingsSession::Outcome::Failed) {
        tell(QStringLiteral("Impossibile scrivere il file %1: le impostazioni non sono state salvate.")
                 .arg(m_kept.settings().path()),
             Dialogs::Icon::Stop);
    } else if (m_ending == Ending::Confirmed && outcome == SettingsSession::Outcome::HeldByAnother) {
        tell(QStringLiteral(
                 "È aperta un'altra copia di ZEB: le impostazioni di questa non sono state salvate."),
             Dialogs::Icon::Warning);
    }
}

void Program::endWhenKept() {
    if (m_ending != Ending::None && m_kept.isIdle() && m_journal.isIdle()) finishEnd();
}

// The settings or about window may be up: they go without leaving back to the main window, which would
// keep the program from ending.
void Program::finishEnd() {
    if (std::exchange(m_ended, true)) return;
    for (QWidget* window : std::initializer_list<QWidget*>{m_configura.get(), m_splash.get()}) {
        if (window) window->hide();
    }
    m_seleziona->end();
    Q_EMIT ended();
}

void Program::tell(const QString& text, Dialogs::Icon icon) {
    m_dialogs.tell(m_seleziona.get(), text, icon);
}
