/*
 * Implements the two MPRIS D-Bus adaptors as thin forwards to MediaControls. Each property getter,
 * setter and method calls the matching MediaControls member. The player adaptor re-emits the
 * controls' seeked signal as the Seeked D-Bus signal. The root adaptor answers its fixed name,
 * desktop entry and URI schemes itself, and reaches the window and the exit through the controls'
 * host. OpenUri is the one method that can send an error back to the caller.
 */
#include "mprisadaptors.h"

#include "mediacontrols.h"
#include "mprishost.h"

#include <QDBusConnection>
#include <QFile>

// The adaptor is parented to the object exported on the bus, while the controls are only
// referenced and must outlive it.
MprisRootAdaptor::MprisRootAdaptor(MediaControls& controls, QObject* object)
    : QDBusAbstractAdaptor(object), m_controls(controls) {}

QString MprisRootAdaptor::identity() const {
    return QStringLiteral("ZEB");
}

QString MprisRootAdaptor::desktopEntry() const {
    return QStringLiteral("zeb");
}

// Only local files: ZEB never fetches anything.
QStringList MprisRootAdaptor::supportedUriSchemes() const {
    return {QStringLiteral("file")};
}

// The types the desktop entry offers ZEB for: the list it is written from, one type a line.
QStringList MprisRootAdaptor::supportedMimeTypes() const {
    // Read from the Qt resource built into the program. If the file cannot be opened, the property
    // is an empty list rather than an error.
    QFile list(QStringLiteral(":/mimetypes.txt"));
    if (!list.open(QIODevice::ReadOnly)) return {};
    // Latin-1 is enough for MIME type names. SkipEmptyParts drops the blank entry a trailing
    // newline would leave.
    return QString::fromLatin1(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void MprisRootAdaptor::Raise() {
    m_controls.host().raiseWindow();
}

// The exit question waits for the user: the call is answered before it is asked.
void MprisRootAdaptor::Quit() {
    // Qt::QueuedConnection runs the lambda from the event loop, after this slot and its reply have
    // finished.
    QMetaObject::invokeMethod(
        this, [this] { m_controls.host().askToQuit(); }, Qt::QueuedConnection);
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MediaControls& controls, QObject* object)
    : QDBusAbstractAdaptor(object), m_controls(controls) {
    // MediaControls already converts the position to microseconds, so here the signal is only
    // relayed under its D-Bus name.
    connect(&m_controls, &MediaControls::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_controls.playbackStatus();
}

QString MprisPlayerAdaptor::loopStatus() const {
    return m_controls.loopStatus();
}

void MprisPlayerAdaptor::setLoopStatus(const QString& status) {
    m_controls.setLoopStatus(status);
}

bool MprisPlayerAdaptor::shuffle() const {
    return m_controls.shuffle();
}

void MprisPlayerAdaptor::setShuffle(bool on) {
    m_controls.setShuffle(on);
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_controls.metadata();
}

double MprisPlayerAdaptor::rate() const {
    return m_controls.rate();
}

void MprisPlayerAdaptor::setRate(double rate) {
    m_controls.setRate(rate);
}

double MprisPlayerAdaptor::volume() const {
    return m_controls.volume();
}

void MprisPlayerAdaptor::setVolume(double volume) {
    m_controls.setVolume(volume);
}

qlonglong MprisPlayerAdaptor::position() const {
    return m_controls.position();
}

bool MprisPlayerAdaptor::canPlay() const {
    return m_controls.canPlay();
}

bool MprisPlayerAdaptor::canGoNext() const {
    return m_controls.canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_controls.canGoPrevious();
}

bool MprisPlayerAdaptor::canSeek() const {
    return m_controls.canSeek();
}

void MprisPlayerAdaptor::Next() {
    m_controls.next();
}

void MprisPlayerAdaptor::Previous() {
    m_controls.previous();
}

void MprisPlayerAdaptor::Pause() {
    m_controls.pause();
}

void MprisPlayerAdaptor::PlayPause() {
    m_controls.playPause();
}

void MprisPlayerAdaptor::Stop() {
    m_controls.stop();
}

void MprisPlayerAdaptor::Play() {
    m_controls.play();
}

// The offset stays in microseconds, passed through unchanged.
void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    m_controls.seek(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    m_controls.setPosition(TrackId, Position);
}

// The trailing QDBusMessage is the incoming call, so a failure can be answered with an error
// instead of the usual empty reply.
void MprisPlayerAdaptor::OpenUri(const QString& Uri, const QDBusMessage& message) {
    if (m_controls.openUri(Uri)) return;
    // Marking the reply as delayed stops QtDBus from also sending its automatic empty reply, so
    // the caller receives only the error.
    message.setDelayedReply(true);
    QDBusConnection::sessionBus().send(
        message.createErrorReply(QDBusError::NotSupported, QStringLiteral("ZEB apre soltanto file locali")));
}
