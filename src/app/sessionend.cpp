#include "sessionend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The signal handler's end of a socket pair whose other end the event loop watches: writing one byte to
// it is all the handler does.
int signalWriter = -1;

void onSignal(int number) {
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalWriter, &byte, 1);
    errno = saved;
}

}  // namespace

// A second signal of a kind ends the process at once, as without ZEB's handling: a user who presses
// Ctrl+C twice means it.
SessionEnd::SessionEnd() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        ends[0] = ends[1] = -1;
    signalWriter = ends[0];
    m_signals = new QSocketNotifier(ends[1], QSocketNotifier::Read, this);
    connect(m_signals, &QSocketNotifier::activated, this, &SessionEnd::signalled);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    if (signalWriter >= 0) {
        for (const int number : kEndingSignals) sigaction(number, &action, nullptr);
    }
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, &SessionEnd::saveRequested);
    }
}

SessionEnd::~SessionEnd() {
    for (const int number : kEndingSignals) std::signal(number, SIG_DFL);
    if (signalWriter < 0) return;
    ::close(std::exchange(signalWriter, -1));
    ::close(int(m_signals->socket()));
}

void SessionEnd::quit() {
    m_quitting = true;
    QCoreApplication::quit();
}

void SessionEnd::signalled() {
    char bytes[16];
    while (::read(int(m_signals->socket()), bytes, sizeof bytes) > 0) {
    }
    Q_EMIT ending();
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit || m_quitting) return false;
    Q_EMIT ending();
    return true;
}

namespace {

QtMessageHandler otherHandler = nullptr;
std::function<void()> keepBeforeLoss;
std::chrono::milliseconds keepBound;
// 0 until the keeping begins, 1 while it runs, 2 once it is over.
std::atomic<int> keeping{0};
QSemaphore kept;

bool tellsOfLostDisplay(const QString& message) {
    return message.startsWith(u"The X11 connection broke") || message.startsWith(u"The Wayland connection");
}

// On the user-interface thread, once.
void keepOnce() {
    int notBegun = 0;
    if (!keeping.compare_exchange_strong(notBegun, 1)) return;
    keepBeforeLoss();
    keeping = 2;
    kept.release(64);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    otherHandler(type, context, message);
    if (!tellsOfLostDisplay(message)) return;
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread()) {
        keepOnce();
        // Kept: the process ends here, as Qt would end it, without running its static destructors while
        // other threads still work.
        if (keeping == 2) ::_exit(1);
        return;
    }
    static std::once_flag asked;
    std::call_once(asked,
                   [application] { QMetaObject::invokeMethod(application, keepOnce, Qt::QueuedConnection); });
    kept.tryAcquire(1, int((keepBound + std::chrono::milliseconds(500)).count()));
}

}  // namespace

void keepBeforeTheDisplayIsLost(std::function<void()> keep, std::chrono::milliseconds bound) {
    keepBeforeLoss = std::move(keep);
    keepBound = bound;
    otherHandler = qInstallMessageHandler(handleMessage);
}
