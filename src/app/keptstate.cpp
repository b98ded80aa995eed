/*
 * Owns the settings session and the two files kept beside the settings, and merges their ends into
 * one written signal. Settings saves are counted so that isIdle covers them too. restore must run
 * before any write, since it settles whether this process may write the files.
 */
#include "keptstate.h"

#include "background.h"

#include <QSemaphore>
#include <QThreadPool>

KeptState::KeptState(const QString& settingsPath)
    : m_settings(settingsPath),
      m_resumeFile(keptFilePath(settingsPath, QStringLiteral(".ZEBposizioni"))),
      m_journalFile(keptFilePath(settingsPath, QStringLiteral(".ZEBlista"))) {
    connect(&m_settings, &SettingsSession::saved, this, [this](SettingsSession::Outcome outcome) {
        // Matches the increment in save, so the count falls to zero only when every save asked for
        // has ended.
        --m_settingsSaves;
        Q_EMIT settingsSaved(outcome);
        Q_EMIT written();
    });
    for (KeptFile* kept : {&m_journalFile, &m_resumeFile})
        connect(kept, &KeptFile::idle, this, &KeptState::written);
    connect(&m_resume, &ResumeMemory::changed, this, [this] {
        // The points are captured when they change and encoded only when the write is made.
        m_resumeFile.write([points = m_resume.points()] { return encodeResumePoints(points); });
    });
}

void KeptState::restore() {
    const bool owner = m_settings.ownsFiles();
    m_journalFile.setWritable(owner);
    m_resumeFile.setWritable(owner);
    m_resumeFile.readOrSetAside(ResumeMemory::kMaxBytes,
                                [this](const QByteArray& bytes) { return m_resume.load(bytes); });
}

void KeptState::save(const SettingsRecord& record, const ListeningState& listening) {
    ++m_settingsSaves;
    m_settings.save(record, listening);
}

bool KeptState::isIdle() const {
    return m_settingsSaves == 0 && m_journalFile.isIdle() && m_resumeFile.isIdle();
}

void KeptState::saveNow(const SettingsRecord& record, const ListeningState& listening,
                        const std::optional<QByteArray>& journal, std::chrono::milliseconds bound) {
    // The semaphore is shared with the task so that it outlives this call when the bound runs out
    // first.
    auto written = std::make_shared<QSemaphore>();
    fileSystemThreads()->start(
        [this, written, record, listening, journal, resume = encodeResumePoints(m_resume.points())] {
            m_settings.saveNow(record, listening);
            m_resumeFile.writeNow(resume);
            if (journal) m_journalFile.writeNow(*journal);
            written->release();
        });
    // If the bound runs out, this returns while the task is still running on the pool.
    written->tryAcquire(1, int(bound.count()));
}

void KeptState::waitForWrites(std::chrono::milliseconds bound) {
    fileSystemThreads()->waitForDone(int(bound.count()));
}
