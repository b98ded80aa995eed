/*
 * Guards the settings file with a lock file beside it, and writes the settings together with the
 * listening state, either on a background worker or on the calling thread. The constructor tries
 * once, without waiting, to take the lock. Each write first checks that the lock is still held,
 * and otherwise returns HeldByAnother without touching either file. The listening state is written
 * before the settings and its result is ignored, so Outcome tells only of SalvaConfig.
 */
#include "settingssession.h"

#include "background.h"
#include "settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

QString lockPathOf(const QString& settingsPath) {
    const QFileInfo settings(settingsPath);
    // For "/x/ZEBcfg.dat" this gives "/x/.ZEBcfg.dat.lock".
    return settings.dir().filePath(QLatin1Char('.') + settings.fileName() + QStringLiteral(".lock"));
}

SettingsSession::Outcome write(const QString& path, const SettingsRecord& record,
                               const ListeningState& listening, const QLockFile& lock) {
    if (!lock.isLocked()) return SettingsSession::Outcome::HeldByAnother;
    writeListeningState(listeningStatePath(path), listening);
    return SalvaConfig(path, record) ? SettingsSession::Outcome::Written : SettingsSession::Outcome::Failed;
}

}  // namespace

// The lock of a ZEB that died goes at once; the lock of one that runs never grows old.
SettingsSession::SettingsSession(QString path)
    : m_path(std::move(path)), m_lock(std::make_shared<QLockFile>(lockPathOf(m_path))) {
    m_lock->setStaleLockTime(0);
    // The folder is made first so that the lock file can be created in it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_lock->tryLock(0);
}

SettingsSession::~SettingsSession() = default;

bool SettingsSession::ownsFiles() const {
    return m_lock->isLocked();
}

SettingsRecord SettingsSession::read() const {
    return LeggiConfig(m_path);
}

ListeningState SettingsSession::readListening() const {
    return readListeningState(listeningStatePath(m_path));
}

void SettingsSession::save(const SettingsRecord& record, const ListeningState& listening) {
    runInBackground(
        this,
        [path = m_path, record, listening, lock = m_lock] { return write(path, record, listening, *lock); },
        [this](Outcome outcome) { Q_EMIT saved(outcome); });
}

SettingsSession::Outcome SettingsSession::saveNow(const SettingsRecord& record,
                                                  const ListeningState& listening) const {
    return write(m_path, record, listening, *m_lock);
}
