#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QSessionManager;
class QSocketNotifier;

// The ways the desktop ends ZEB without a person to answer, each told on the event loop: a logout or a
// shutdown (SIGTERM, SIGHUP; SIGINT from a terminal), and the session manager's word that the session
// ends (its request to quit, a Quit event that ZEB did not send). The session manager's "save yourself"
// asks only that what is to be kept is written. There is one at a time.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    SessionEnd();
    ~SessionEnd() override;

    // ZEB ends by itself: its own Quit event goes through.
    void quit();

Q_SIGNALS:
    // ZEB is to end, without asking.
    void ending();
    // What ZEB keeps is to be written now; it goes on.
    void saveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void signalled();

    QSocketNotifier* m_signals;
    bool m_quitting = false;
};

// When the display's connection breaks (the X server or the Wayland compositor has gone), Qt ends the
// process at once, from whichever thread saw it first. keep runs before that, on the user-interface
// thread, once: it must write what is to be kept within its own bound, touching no window.
void keepBeforeTheDisplayIsLost(std::function<void()> keep, std::chrono::milliseconds bound);
