/*
 * Starts ZEB. It reads the command line before any Qt object exists, then either hands the paths
 * to an instance already running and leaves, or builds the program and runs the event loop. Before
 * the loop it wires to the program the session's end, the desktop's media controls and the
 * screen-saver inhibitor. The order of steps matters: the icon, the translation and the dialogs
 * come after the single-instance check, so a start that hands over returns before any of them is
 * made. Program::load runs before the command-line paths are opened and before the media controls
 * read the playback session.
 */
#include "accessibility.h"
#include "commandline.h"
#include "mediacontrols.h"
#include "mediaplayer.h"
#include "mprisservice.h"
#include "picture.h"
#include "playbacksession.h"
#include "playermodule.h"
#include "program.h"
#include "qtdialogs.h"
#include "screensaverinhibitor.h"
#include "sessionend.h"
#include "settingsfile.h"
#include "singleinstance.h"
#include "translation.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include <cstdio>

namespace {

// Every argument is decoded with the local file-name encoding, argv[0] included, and the current
// folder goes along with them to parseCommandLine.
CommandLine readCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QFile::decodeName(argv[i]));
    return parseCommandLine(arguments, QDir::currentPath());
}

}  // namespace

int main(int argc, char* argv[]) {
    // Read before Qt starts, so that asking for help needs no display. Qt is given no arguments: every
    // one is ZEB's, a file named like an option of Qt's included.
    const CommandLine command = readCommandLine(argc, argv);
    // A set exit status ends the run here: the text gathered for standard output and standard
    // error is written, and the status is returned without Qt ever starting.
    if (command.exitStatus) {
        std::fputs(command.output.toLocal8Bit().constData(), stdout);
        std::fputs(command.error.toLocal8Bit().constData(), stderr);
        return *command.exitStatus;
    }
    // Only argv[0] reaches QApplication. The count is a named variable because QApplication keeps
    // a reference to it for as long as the application lives.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName(QStringLiteral("zeb"));
    installAccessibleReadings();
    SingleInstance instance;
    // A second start passes its paths and its enqueue choice to the running instance and exits
    // with 0; only the first start goes on.
    if (instance.start(command.paths, command.enqueue) == SingleInstance::Role::HandedOver) return 0;

    QApplication::setWindowIcon(QIcon(renderPicture(QStringLiteral(":/pictures/zeb.svg"), QSize(64, 64), 1)));
    installItalianTranslation();
    QtDialogs dialogs;
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Loaded on the first play, not here: loading libmpv would slow every start.
    PlayerModule playerModule(playerModulePath(programFolder));
    const QString settingsPath = settingsFilePath(programFolder);
    Program zeb(dialogs, browserStartFolder(programFolder, settingsPath), settingsPath, playerModule,
                defaultPlayerOptions());
    // Paths handed over by a later start are made into paths with this process's current folder,
    // then opened like the command line's, and the window is raised so that the user sees them.
    QObject::connect(&instance, &SingleInstance::openRequested, &zeb,
                     [&zeb](const QStringList& arguments, bool enqueue) {
                         zeb.openPaths(pathsOfArguments(arguments, QDir::currentPath()), enqueue);
                         zeb.raiseWindow();
                     });
    SessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &SessionEnd::ending, &zeb, &Program::endSession);
    QObject::connect(&sessionEnd, &SessionEnd::saveRequested, &zeb, &Program::keepState);
    // Queued, so that Program returns from the slot that emitted ended before SessionEnd quits.
    QObject::connect(&zeb, &Program::ended, &sessionEnd, &SessionEnd::quit, Qt::QueuedConnection);
    // If the display is lost, everything kept is written at once, bounded by Program::kEndBound.
    keepBeforeTheDisplayIsLost([&zeb] { zeb.keepAtOnce(); }, Program::kEndBound);
    zeb.load();
    // Opened only after load has started the main window and the restored playlist.
    if (!command.paths.isEmpty()) zeb.openPaths(command.paths, command.enqueue);
    // Calling zeb.playback() here creates the viewer and its player, since Program makes them on
    // first use.
    MediaControls mediaControls(zeb.playback(), zeb, zeb.settings());
    QObject::connect(&zeb, &Program::playChoicesChanged, &mediaControls, &MediaControls::changed);
    MprisService mpris(mediaControls);
    ScreenSaverInhibitor screenSaver(QDBusConnection::sessionBus());
    // The screen saver is held off only while the player shows a moving picture; this is checked
    // again on every change of the player.
    const MediaPlayer& player = zeb.playback().visore().player();
    QObject::connect(&player, &MediaPlayer::changed, &screenSaver,
                     [&screenSaver, &player] { screenSaver.setWanted(player.state().showsMovingPicture()); });
    // On the bus once the first window is up: the window never waits for the bus.
    QTimer::singleShot(0, &mpris, &MprisService::start);
    return application.exec();
}
