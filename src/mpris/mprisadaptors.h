/*
 * Declares the two D-Bus adaptors of MPRIS: the root interface for the program and the Player
 * interface for playback. Each Q_PROPERTY maps an MPRIS property name to a getter, plus a setter
 * where MPRIS lets clients write the property. The public slots become the D-Bus methods, and
 * Seeked becomes the D-Bus signal. Both adaptors hold a reference to one MediaControls and attach
 * to the object passed as their parent.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class MediaControls;

// The two interfaces of MPRIS over the media controls: the names, properties and methods are the ones
// media controllers call.

// The program: its name, its window, its exit.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)
public:
    MprisRootAdaptor(MediaControls& controls, QObject* object);

    // These CONSTANT properties never change while the program runs, so they have no change
    // signal.
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // Tells clients whether the org.mpris.MediaPlayer2.TrackList interface is offered; no such
    // adaptor is declared here.
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public Q_SLOTS:
    // Slot names become D-Bus method names, hence the capitals MPRIS uses.
    void Raise();
    void Quit();

private:
    MediaControls& m_controls;
};

// Playback: its state, the track, and the controls.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate CONSTANT)
    Q_PROPERTY(double MaximumRate READ maximumRate CONSTANT)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canControl CONSTANT)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)
public:
    MprisPlayerAdaptor(MediaControls& controls, QObject* object);

    QString playbackStatus() const;
    QString loopStatus() const;
    void setLoopStatus(const QString& status);
    bool shuffle() const;
    void setShuffle(bool on);
    // The viewer's pace, from half to twice the normal one.
    double rate() const;
    void setRate(double rate);
    // The bounds reported to clients. They match the half-to-twice range that MediaControls gives
    // for setRate; the adaptor itself enforces nothing.
    double minimumRate() const { return 0.5; }
    double maximumRate() const { return 2.0; }
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    bool canPlay() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canSeek() const;
    // Pausing and the rest can always be asked for.
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Parameter names go into the introspection data, hence the MPRIS spelling.
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // The QDBusMessage is not a D-Bus argument: QtDBus fills it with the incoming call, so clients
    // see OpenUri taking a single string.
    void OpenUri(const QString& Uri, const QDBusMessage& message);

Q_SIGNALS:
    // The position is in microseconds, as MediaControls emits it.
    void Seeked(qlonglong Position);

private:
    MediaControls& m_controls;
};
