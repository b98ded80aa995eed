#pragma once

#include "keptfile.h"
#include "listeningstate.h"
#include "resumememory.h"
#include "settingsrecord.h"
#include "settingssession.h"

#include <QObject>

#include <chrono>
#include <optional>

// What ZEB keeps between runs, and the writing of it: ZEBcfg.dat and the volume (SettingsSession), where
// long files were left (.ZEBposizioni), and the file of the playlist's journal (.ZEBlista), all beside the
// settings. Only the ZEB that claimed the settings writes any of them, or sets one aside.
class KeptState : public QObject {
    Q_OBJECT
public:
    explicit KeptState(const QString& settingsPath);

    SettingsSession& settings() { return m_settings; }
    ResumeMemory& resume() { return m_resume; }
    KeptFile& journalFile() { return m_journalFile; }

    // At start-up: the places are read; what this ZEB may write is settled.
    void restore();
    // The places are written whenever they change; the settings when asked.
    void save(const SettingsRecord& record, const ListeningState& listening);
    // Whether every write asked for has ended.
    bool isIdle() const;
    // Writes the settings, the places and the journal's bytes, if any, on a file-system thread, and waits
    // for them at most the bound: for a process about to end.
    void saveNow(const SettingsRecord& record, const ListeningState& listening,
                 const std::optional<QByteArray>& journal, std::chrono::milliseconds bound);
    // Waits, at most the bound, for the writes under way, which run on the file-system threads: for a
    // process about to end.
    void waitForWrites(std::chrono::milliseconds bound);

Q_SIGNALS:
    void settingsSaved(SettingsSession::Outcome outcome);
    // A write has ended: the settings', or the last asked for of a file.
    void written();

private:
    SettingsSession m_settings;
    ResumeMemory m_resume;
    KeptFile m_resumeFile;
    KeptFile m_journalFile;
    int m_settingsSaves = 0;
};
