#pragma once

#include "otherlists.h"
#include "track.h"

#include <QString>

#include <optional>
#include <vector>

// A list file of any kind ZEB reads: its own (".zbl"), taken as it stands, or another player's, told apart
// by the name's extension, or by the first bytes for a name without one of those.
struct ListFileContent {
    ListFormat format = ListFormat::Zbl;
    // Nothing when the file cannot be read or is not a list of its kind.
    std::optional<std::vector<Track>> tracks;
    // Why another player's list was not read, for the user; empty otherwise.
    QString problem;
    // Of another player's list: the entries naming files on other machines, and the entries past the
    // playlist's bound, both left out. Its repeated paths are removed as the add button removes them.
    qsizetype remote = 0;
    qsizetype leftOut = 0;
};

// Touches the file system: off the user-interface thread.
ListFileContent readAnyListFile(const QString& path);
// Replaces the file only once the new one is whole: false, with the old file as it was, on failure.
bool writeAnyListFile(const QString& path, ListFormat format, const std::vector<Track>& tracks);
