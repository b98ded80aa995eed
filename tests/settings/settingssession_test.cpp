/*
 * Checks that only the SettingsSession holding the lock on a settings file writes it, even after
 * the holder is gone. The lock is a hidden file beside the settings, and its folders are created
 * when missing. The listening state is read line by line: any line that cannot be read keeps its
 * start value, and a full state survives a write and read-back.
 */
#include "settingssession.h"
#include "listeningstate.h"
#include "settingsfile.h"
#include "waituntil.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Saves a record that names only the current list file, then waits for the saved signal. If
// waitUntil gives up, the optional stays empty and the caller's comparison fails. The slot is tied
// to the session, so it goes with it.
std::optional<SettingsSession::Outcome> saveAndWait(SettingsSession& session, const QString& list,
                                                    const ListeningState& listening = {}) {
    std::optional<SettingsSession::Outcome> outcome;
    QObject::connect(&session, &SettingsSession::saved, &session,
                     [&outcome](SettingsSession::Outcome saved) { outcome = saved; });
    SettingsRecord record;
    record.currentListFile = list;
    session.save(record, listening);
    waitUntil([&outcome] { return outcome.has_value(); });
    return outcome;
}

}  // namespace

// Two ZEBs started at once: only the first writes the settings, and the second never does, not even once
// the first has gone: it would put back the record it read before the first saved.
TEST(SettingsSession, OnlyTheSessionThatClaimedTheFileWritesIt) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("ZEBcfg.dat"));
    auto first = std::make_unique<SettingsSession>(path);
    SettingsSession second(path);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << "the lock file is hidden";

    // The second session was built after the first claimed the lock, so its save is refused and no
    // settings file appears. With no state file it reads the start values.
    EXPECT_EQ(saveAndWait(second, QStringLiteral("/second.zbl"), {10, true}),
              SettingsSession::Outcome::HeldByAnother);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(second.readListening(), ListeningState());
    EXPECT_EQ(saveAndWait(*first, QStringLiteral("/first.zbl"), {30, true}),
              SettingsSession::Outcome::Written);
    EXPECT_EQ(LeggiConfig(path).currentListFile, QStringLiteral("/first.zbl"));
    EXPECT_EQ(SettingsSession(path).readListening(), (ListeningState{30, true}));

    // Destroying the first session frees the lock, yet the second still refuses and now reads the
    // state the first saved. A session built afterwards claims the lock and writes.
    first.reset();
    EXPECT_EQ(saveAndWait(second, QStringLiteral("/second.zbl"), {10, false}),
              SettingsSession::Outcome::HeldByAnother);
    EXPECT_EQ(LeggiConfig(path).currentListFile, QStringLiteral("/first.zbl"));
    EXPECT_EQ(second.readListening(), (ListeningState{30, true}));
    SettingsSession third(path);
    EXPECT_EQ(saveAndWait(third, QStringLiteral("/third.zbl")), SettingsSession::Outcome::Written);
}

TEST(SettingsSession, TheFolderOfTheSettingsIsMadeForTheLock) {
    QTemporaryDir folder;
    // Neither folder exists yet; building the session creates both and the dotted lock file named
    // after the settings file.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("config/zeb/ZEBcfg.dat"));
    SettingsSession session(path);
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("config/zeb/.ZEBcfg.dat.lock"))));
    EXPECT_EQ(saveAndWait(session, QStringLiteral("/a.zbl")), SettingsSession::Outcome::Written);
}

// The state file is the program's own: whatever is wrong in it gives the start values, line by line.
TEST(ListeningState, WhatCannotBeReadGivesTheStartValues) {
    QTemporaryDir folder;
    const QString path = listeningStatePath(QDir(folder.path()).filePath(QStringLiteral("ZEBcfg.dat")));
    EXPECT_EQ(readListeningState(path), ListeningState());
    // Spaces around "=", CRLF endings and a missing final newline are accepted. Out-of-range
    // numbers, empty values, unknown words and unreadable bytes leave their fields at start
    // values. The loudness-and-languages row reads 81 as the volume because no volume line is
    // given.
    const struct {
        const char* text;
        ListeningState read;
    } cases[] = {
        {"volume=30\nmuto=1\n", {30, true}},
        {"muto=1\r\nvolume=0", {0, true}},
        {"volume=101\nmuto=2\n", {}},
        {"volume=-1\nmuto=\n", {}},
        {"\xff\xfe", {}},
        {"volume = 55", {55, false}},
        {"uniforme=automatico\naudio=it\nsottotitoli=no\n", {81, false, Loudness::Automatic, {u"it"_qs, u"no"_qs}}},
        {"uniforme=forte\naudio=Italiano\nsottotitoli=\n", {}},
    };
    for (const auto& row : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.text);
        file.close();
        EXPECT_EQ(readListeningState(path), row.read) << row.text;
    }
    // A state with every field set must compare equal after writing and reading back.
    const ListeningState written{7, true, Loudness::Album, {u"ja"_qs, u"en"_qs}};
    ASSERT_TRUE(writeListeningState(path, written));
    EXPECT_EQ(readListeningState(path), written);
}
