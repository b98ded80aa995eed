/*
 * Keeps one file's path and reads it on the calling thread within a size bound. Writes and
 * removals run through runInBackground, with at most one job running and one waiting.
 * setWritable(false) turns writes, removals and setting aside into no-ops, while reads still work.
 */
#include "keptfile.h"

#include "background.h"
#include "regularfile.h"
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

KeptFile::KeptFile(QString path, QObject* parent) : QObject(parent), m_path(std::move(path)) {}

KeptFile::Read KeptFile::read(qint64 maxBytes) const {
    // Missing only when nothing is at the path. A file there that RegularFile cannot open counts
    // as unreadable.
    if (!QFileInfo::exists(m_path)) return {};
    RegularFile file(m_path);
    if (!file.isOpen() || file.size() > maxBytes) return {Read::State::Unreadable, {}};
    return {Read::State::Read, file.read(maxBytes)};
}

void KeptFile::setAside() const {
    if (!m_writable) return;
    const QString aside = m_path + QStringLiteral(".illeggibile");
    QString name = aside;
    // Example: when "x.illeggibile" and "x.illeggibile.2" both exist, the file becomes
    // "x.illeggibile.3".
    for (int number = 2; QFileInfo::exists(name); ++number) {
        name = aside + QLatin1Char('.') + QString::number(number);
    }
    QFile::rename(m_path, name);
}

void KeptFile::write(std::function<QByteArray()> bytes) {
    run([path = m_path, bytes = std::move(bytes)] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return saveWholeFile(path, bytes());
    });
}

void KeptFile::remove() {
    // The job succeeds when the file was removed or was already gone.
    run([path = m_path] { return QFile::remove(path) || !QFileInfo::exists(path); });
}

bool KeptFile::writeNow(const QByteArray& bytes) const {
    return m_writable && saveWholeFile(m_path, bytes);
}

void KeptFile::run(Job job) {
    if (!m_writable) return;
    if (m_running) {
        // A newer job replaces the one waiting, so only the last one asked for runs after the
        // current one.
        m_waiting = std::move(job);
        return;
    }
    m_running = true;
    // The job's result is not looked at. A waiting job starts before idle is sent, so idle comes
    // only when none is left.
    runInBackground(this, std::move(job), [this](bool) {
        m_running = false;
        if (std::optional<Job> next = std::exchange(m_waiting, std::nullopt)) {
            run(std::move(*next));
            return;
        }
        Q_EMIT idle();
    });
}

QString keptFilePath(const QString& settingsPath, const QString& name) {
    return QFileInfo(settingsPath).dir().filePath(name);
}
