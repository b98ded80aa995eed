/*
 * Builds the viewer's player widget and relays between the user, the backend and PlayerState. The
 * user's actions and the public methods call into m_state. The backend's callbacks
 * (positionChanged, tracksChanged, fileEnded and the rest) feed m_state, the seek bar and
 * CoverPicture. After most of them, showStatus refreshes the play/pause button and the status
 * label and emits changed. ensureBackend creates the backend lazily, swaps its video area into the
 * layout in place of the black placeholder, and applies the volume, mute, stretch and replay gain
 * kept so far, so settings made earlier are not lost.
 */
#include "mediaplayer.h"

#include "listeningstate.h"
#include "looks.h"
#include "picture.h"
#include "playermenu.h"
#include "playermodule.h"
#include "seekbar.h"
#include "sidefiles.h"
#include "trackchoice.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Left and Right seek by 5 seconds, with Shift by 60; the seek bar's Page Up and Down by 30. The bar
// counts tenths of a second.
constexpr double kSeekShort = 5;
constexpr double kSeekLong = 60;
// Seek-bar units per second. Positions and chapter marks are kept in tenths, so 12.34 s sits at
// 123.
constexpr int kSeekSteps = 10;
// 50 tenths, the 5 s of the arrow keys.
constexpr int kSeekArrowStep = int(kSeekShort) * kSeekSteps;
// 300 tenths, that is 30 s.
constexpr int kSeekPageStep = 30 * kSeekSteps;
// Up and Down move the volume by 5 of its 100 percent.
constexpr int kVolumeStep = 5;
// How long the resume notice stays before endResumeNotice clears it.
constexpr std::chrono::seconds kResumeNoticeShown(4);
// The accessible name both of the placeholder and of the backend's video area.
const QString kPictureName = QStringLiteral("Immagine");

// Renders the SVG under :/pictures at 16 by 16 pixels.
QIcon icon(const QString& picture) {
    return QIcon(renderPicture(QStringLiteral(":/pictures/%1.svg").arg(picture), QSize(16, 16), 2));
}

// An action of the player whose keys work wherever the keyboard is in the viewer window; the context
// menu shows them beside it.
QAction* keyedAction(const QString& text, const QList<QKeySequence>& keys, QObject* parent) {
    auto* action = new QAction(text, parent);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// The action supplies the button's icon, text and enabled state. autoRaise keeps the button flat
// until it is hovered.
QToolButton* controlButton(QAction* action, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

MediaPlayer::MediaPlayer(PlayerModule& module, PlayerBackend::Options options, QWidget* parent)
    : QWidget(parent),
      m_module(module),
      m_options(std::move(options)),
      m_playIcon(icon(QStringLiteral("player_play"))),
      m_pauseIcon(icon(QStringLiteral("player_pause"))) {
    setObjectName(QStringLiteral("MediaPlayer1"));
    // The component's own look: white text on dark grey controls, under a black picture.
    looks::paint(this, Qt::white, QColor(48, 48, 48));
    buildControls();
    new PlayerMenu(*this);  // the player's child
    setAcceptDrops(true);
    // Started from playbackRestarted when a file has loaded; on timeout the notice ends and the
    // status is redrawn.
    m_resumeNotice.setSingleShot(true);
    m_resumeNotice.setInterval(kResumeNoticeShown);
    connect(&m_resumeNotice, &QTimer::timeout, this, [this] {
        m_state.endResumeNotice();
        showStatus();
    });
    // Shows the initial state before any file is set.
    showStatus();
}

MediaPlayer::~MediaPlayer() = default;

void MediaPlayer::buildControls() {
    buildActions();

    // A plain black placeholder stands where the video will be, until ensureBackend replaces it.
    m_screen = new QWidget(this);
    m_screen->setAccessibleName(kPictureName);
    m_screen->setAutoFillBackground(true);
    QPalette black = m_screen->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_screen->setPalette(black);

    buildSeekBar();
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("volume"));
    m_volume->setAccessibleName(QStringLiteral("Volume"));
    m_volume->setRange(0, 100);
    // Starts at a fresh ListeningState's volume; a backend created later is given this value.
    m_volume->setValue(ListeningState().volume);
    // Every volume change, whether from the slider, the keys or setVolume, passes through this one
    // handler, so the backend and the changed listeners see each one.
    connect(m_volume, &QSlider::valueChanged, this, [this](int volume) {
        if (m_backend) m_backend->setVolume(volume);
        Q_EMIT changed();
    });
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    // A long name is cut at the player's edge rather than widening the player.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* buttons = new QHBoxLayout;
    m_playPauseButton = controlButton(m_playPause, this);
    buttons->addWidget(m_playPauseButton);
    buttons->addWidget(controlButton(m_stop, this));
    buttons->addStretch();
    buttons->addWidget(controlButton(m_mute, this));
    buttons->addWidget(m_volume);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    // Stretch 1 gives the picture all the spare height, while the bar, the buttons and the status
    // keep their natural sizes.
    m_layout->addWidget(m_screen, 1);
    m_layout->addWidget(m_seekBar);
    m_layout->addLayout(buttons);
    m_layout->addWidget(m_status);
}

void MediaPlayer::buildActions() {
    m_playPause = keyedAction(QStringLiteral("Riproduci / Pausa"), {Qt::Key_Space}, this);
    m_playPause->setObjectName(QStringLiteral("playPause"));
    // Stop has no shortcut; it is reached through its button and its entry among the widget's
    // actions.
    m_stop = new QAction(icon(QStringLiteral("player_stop")), QStringLiteral("Ferma"), this);
    auto* back = keyedAction(QStringLiteral("Indietro di 5 s"), {Qt::Key_Left}, this);
    auto* forward = keyedAction(QStringLiteral("Avanti di 5 s"), {Qt::Key_Right}, this);
    auto* longBack = keyedAction(QStringLiteral("Indietro di 60 s"), {Qt::SHIFT | Qt::Key_Left}, this);
    auto* longForward = keyedAction(QStringLiteral("Avanti di 60 s"), {Qt::SHIFT | Qt::Key_Right}, this);
    // Home, which the seek bar takes for its start too, and which every keyboard has.
    auto* fromStart = keyedAction(QStringLiteral("Dall'inizio"), {Qt::Key_Home}, this);
    auto* louder = keyedAction(QStringLiteral("Alza il volume"), {Qt::Key_Up}, this);
    auto* softer = keyedAction(QStringLiteral("Abbassa il volume"), {Qt::Key_Down}, this);
    m_mute = keyedAction(QStringLiteral("Muto"), {Qt::Key_M}, this);
    m_mute->setIcon(icon(QStringLiteral("player_volume")));
    // Checkable, so toggled carries the muted state and isMuted reads it back.
    m_mute->setCheckable(true);
    connect(m_playPause, &QAction::triggered, this, &MediaPlayer::togglePause);
    connect(m_stop, &QAction::triggered, this, &MediaPlayer::stop);
    connect(back, &QAction::triggered, this, [this] { seekBy(-kSeekShort); });
    connect(forward, &QAction::triggered, this, [this] { seekBy(kSeekShort); });
    connect(longBack, &QAction::triggered, this, [this] { seekBy(-kSeekLong); });
    connect(longForward, &QAction::triggered, this, [this] { seekBy(kSeekLong); });
    connect(fromStart, &QAction::triggered, this, [this] { seek(0); });
    connect(louder, &QAction::triggered, this, [this] { changeVolume(kVolumeStep); });
    connect(softer, &QAction::triggered, this, [this] { changeVolume(-kVolumeStep); });
    connect(m_mute, &QAction::toggled, this, [this](bool muted) {
        if (m_backend) m_backend->setMuted(muted);
    });
    // The order here is the order of the widget's actions, separators included.
    addActions({m_playPause, m_stop, separator(), back, forward, longBack, longForward, fromStart,
                separator(), louder, softer, m_mute, separator()});
}

// Returns a new separator action, owned by the player, on each call.
QAction* MediaPlayer::separator() {
    auto* line = new QAction(this);
    line->setSeparator(true);
    return line;
}

// Every move by the user seeks: a drag, a click on the groove, a key, the wheel. The moves that follow
// the player's position are not the user's, and trigger no action.
void MediaPlayer::buildSeekBar() {
    m_seekBar = new SeekBar(this);
    m_seekBar->setObjectName(QStringLiteral("seekBar"));
    m_seekBar->setAccessibleName(QStringLiteral("Posizione"));
    m_seekBar->setSingleStep(kSeekArrowStep);
    m_seekBar->setPageStep(kSeekPageStep);
    // sliderPosition is read rather than value, so a drag seeks to where the handle is. Tenths
    // become seconds: 453 becomes 45.3 s.
    connect(m_seekBar, &QSlider::actionTriggered, this,
            [this] { seek(double(m_seekBar->sliderPosition()) / kSeekSteps); });
}

// The module is loaded on first need; without it nothing plays, and the owner hears of it once the
// current call has returned.
bool MediaPlayer::ensureBackend() {
    if (m_backend) return true;
    QString error;
    // The module's factory and create can each fail and write their own message into error.
    if (PlayerBackendFactory* factory = m_module.factory(&error)) {
        m_backend = factory->create(*this, this, m_options, &error);
    }
    if (!m_backend) {
        // The error is captured by value, because the local variable is gone by the time the
        // lambda runs.
        QMetaObject::invokeMethod(
            this, [this, error] { Q_EMIT unavailable(error); }, Qt::QueuedConnection);
        return false;
    }
    delete m_layout->replaceWidget(m_screen, m_backend->videoArea());  // the layout item is ours to delete
    // From here on, m_screen is the backend's video area.
    delete m_screen;
    m_screen = m_backend->videoArea();
    m_screen->setAccessibleName(kPictureName);
    // Settings made before the backend existed are applied now, each read from the widget or
    // member that kept it.
    m_backend->setVolume(m_volume->value());
    m_backend->setMuted(m_mute->isChecked());
    m_backend->setStretched(m_stretched);
    m_backend->setReplayGain(m_choices.replayGain());
    // The state and the cover are given the raw backend pointer only once it exists.
    m_state.setBackend(m_backend.get());
    m_cover.setBackend(m_backend.get());
    return true;
}

void MediaPlayer::setFile(const QString& path) {
    // The result is not checked: without a backend the state still records the file, and
    // unavailable is already queued.
    ensureBackend();
    m_state.setFile(path);
    showStatus();
}

void MediaPlayer::play() {
    m_state.play();
    showStatus();
}

void MediaPlayer::stop() {
    m_state.stop();
    showStatus();
}

void MediaPlayer::queue(const QString& path) {
    m_state.queue(path);
}

bool MediaPlayer::dequeue() {
    return m_state.dequeue();
}

void MediaPlayer::setDisplaySize(DisplaySize size) {
    // Remembered in m_stretched, so a backend created later starts with it.
    m_stretched = size == DisplaySize::Stretched;
    if (m_backend) m_backend->setStretched(m_stretched);
}

void MediaPlayer::pause() {
    m_state.pause();
    showStatus();
}

void MediaPlayer::seek(double seconds) {
    // Without a backend nothing is loaded, so nothing is sought and no seeked is emitted.
    if (!m_backend) return;
    const double position = m_state.seek(seconds);
    showStatus();
    // The position returned by m_state.seek is what gets announced, not the one requested.
    Q_EMIT seeked(position);
}

int MediaPlayer::volume() const {
    return m_volume->value();
}

void MediaPlayer::setVolume(int percent) {
    m_volume->setValue(percent);
}

bool MediaPlayer::isMuted() const {
    return m_mute->isChecked();
}

void MediaPlayer::setMuted(bool muted) {
    m_mute->setChecked(muted);
}

void MediaPlayer::selectTrack(MediaTrack::Kind kind, int id) {
    // The pick is learned from the track list as it stands, before the track is switched.
    m_choices.picked(kind, id, m_state.tracks());
    m_state.setTrack(kind, id);
}

void MediaPlayer::selectNextTrack(MediaTrack::Kind kind) {
    // Nothing happens when m_state has no next track of that kind.
    if (const std::optional<int> next = m_state.nextTrack(kind)) selectTrack(kind, *next);
}

void MediaPlayer::setSubtitlesShown(bool shown) {
    m_state.setSubtitlesShown(shown);
}

void MediaPlayer::addSubtitles(const QString& path) {
    // Without a backend the file is not added, but subtitles are still switched on.
    if (m_backend) m_backend->addSubtitles(path);
    m_state.setSubtitlesShown(true);
}

void MediaPlayer::goToChapter(int chapter) {
    m_state.setChapter(chapter);
    showStatus();
}

void MediaPlayer::stepChapter(int steps) {
    m_state.stepChapter(steps);
    showStatus();
}

void MediaPlayer::setSpeed(double speed) {
    m_state.setSpeed(speed);
    showStatus();
}

void MediaPlayer::setLanguages(const LanguagePreference& languages) {
    m_choices.setLanguages(languages);
}

void MediaPlayer::setLoudness(Loudness loudness) {
    m_choices.setLoudness(loudness);
    applyReplayGain();
}

void MediaPlayer::setRandomOrder(bool random) {
    m_choices.setRandomOrder(random);
    applyReplayGain();
}

// The replay gain depends on both loudness and random order, so both setters end here.
void MediaPlayer::applyReplayGain() {
    if (m_backend) m_backend->setReplayGain(m_choices.replayGain());
    Q_EMIT changed();
}

void MediaPlayer::seekBy(double seconds) {
    // The step is relative to m_state's position: at 12 s, Left asks for 7 s.
    seek(m_state.position() + seconds);
}

void MediaPlayer::togglePause() {
    m_state.togglePause();
    showStatus();
}

void MediaPlayer::changeVolume(int step) {
    // The slider clamps to its 0 to 100 range, so 98 plus 5 ends at 100.
    setVolume(volume() + step);
}

void MediaPlayer::playbackRestarted() {
    // The cover goes first, so an embedded picture can be written as soon as it shows. The resume
    // notice and started follow only when m_state reports a fresh load.
    m_cover.playbackRestarted();
    const bool loaded = m_state.playbackRestarted();
    if (loaded) m_resumeNotice.start();
    showStatus();
    if (loaded) Q_EMIT started();
}

void MediaPlayer::fileEnded(TrackEnd end, const QString& error) {
    // State and status are updated before the signal, so a listener that reads the player sees the
    // ended state.
    m_state.fileEnded(end, error);
    showStatus();
    switch (end) {
        case TrackEnd::Played:
            Q_EMIT endOfStream();
            break;
        case TrackEnd::PlayedNothing:
            Q_EMIT playedNothing();
            break;
        case TrackEnd::CouldNotPlay:
            Q_EMIT couldNotPlay(error);
            break;
    }
}

void MediaPlayer::queuedStarted() {
    m_state.queuedStarted();
    showStatus();
    // Emitted after the state has taken the queued file.
    Q_EMIT nextStarted();
}

// A double-click on the picture; the controls take their own.
void MediaPlayer::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_screen->geometry().contains(event->position().toPoint())) {
        Q_EMIT pictureDoubleClicked();
        return;
    }
    // Double-clicks outside the picture get QWidget's default handling.
    QWidget::mouseDoubleClickEvent(event);
}

void MediaPlayer::positionChanged(double seconds) {
    m_state.positionChanged(seconds);
    // While the user holds the handle, it is not moved under them. setValue emits no
    // actionTriggered, so this never seeks: 83.27 s sets 832.
    if (!m_seekBar->isSliderDown()) m_seekBar->setValue(int(seconds * kSeekSteps));
    showStatus();
}

void MediaPlayer::durationChanged(double seconds) {
    m_state.durationChanged(seconds);
    // A duration of 125.5 s gives a range of 0 to 1255.
    m_seekBar->setRange(0, int(seconds * kSeekSteps));
    showStatus();
}

void MediaPlayer::pausedChanged(bool paused) {
    m_state.pausedChanged(paused);
    showStatus();
}

void MediaPlayer::pictureChanged(bool hasPicture) {
    m_state.pictureChanged(hasPicture);
    Q_EMIT changed();
}

void MediaPlayer::tagsChanged(const QMap<QString, QString>& tags) {
    m_state.tagsChanged(tags);
    showStatus();
}

// Subtitle files dropped on the viewer are added to the film playing and shown.
void MediaPlayer::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Accepts the drag when at least one URL is a local subtitle file; dropEvent skips the rest.
    if (std::any_of(urls.begin(), urls.end(),
                    [](const QUrl& url) { return url.isLocalFile() && isSubtitleFile(url.toLocalFile()); }))
        event->acceptProposedAction();
}

void MediaPlayer::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile() && isSubtitleFile(url.toLocalFile())) addSubtitles(url.toLocalFile());
    }
    event->acceptProposedAction();
}

QList<SideSubtitle> MediaPlayer::sideSubtitlesOf(const QString& path) {
    // The :: prefix calls the free function of the same name rather than this member.
    return ::sideSubtitlesOf(path);
}

QString MediaPlayer::coverOf(const QString& path) {
    return coverBeside(path);
}

TrackChoice MediaPlayer::chooseTracks(const QString& path, const QList<MediaTrack>& tracks) {
    // Combines the tracks with the learned languages and whatever m_state kept for this path.
    return ::chooseTracks(tracks, m_choices.languages(), m_state.keptTracks(path));
}

void MediaPlayer::tracksChanged(const QList<MediaTrack>& tracks) {
    m_state.tracksChanged(tracks);
    // The cover takes the path from m_state, which has just taken the new tracks.
    m_cover.tracksChanged(m_state.path(), tracks);
    showStatus();
}

void MediaPlayer::chaptersChanged(const QList<Chapter>& chapters) {
    m_state.chaptersChanged(chapters);
    QList<int> marks;
    // Chapter starts in seconds become marks in tenths, rounded: 61.26 s gives 613.
    for (const Chapter& chapter : chapters) marks.append(int(std::lround(chapter.start * kSeekSteps)));
    m_seekBar->setMarks(marks);
    showStatus();
}

void MediaPlayer::chapterChanged(int chapter) {
    m_state.chapterChanged(chapter);
    showStatus();
}

void MediaPlayer::pictureSaved(const QString& path, bool saved) {
    m_cover.pictureSaved(path, saved);
    Q_EMIT changed();
}

// The play/pause button shows, and names to screen readers, what a press does now.
void MediaPlayer::showStatus() {
    const bool pressPauses = m_state.pressPauses();
    const QString press = pressPauses ? QStringLiteral("Pausa") : QStringLiteral("Riproduci");
    // The icon and the name are set only when the press changes meaning, not on every position
    // update.
    if (m_playPauseButton->accessibleName() != press) {
        m_playPause->setIcon(pressPauses ? m_pauseIcon : m_playIcon);
        m_playPauseButton->setAccessibleName(press);
    }
    m_status->setText(m_state.statusText());
    // changed fires on every refresh, including each position tick.
    Q_EMIT changed();
}
