#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

struct Mount;

// Files of a list that are no longer where the list says, looked for again by name: a file of the same
// name (letter case ignored) under the places given, the one whose folders above it agree with the
// list's path the furthest (counted from the file up, letter case ignored) taken. A name found in two
// places with the same agreement is not guessed. Windows paths ("C:\Musica\Vasco\a.mp3") are matched
// on their folder names like any other.
struct MovedFiles {
    struct Move {
        QString from;
        QString to;
    };
    // In the order of the paths looked for.
    std::vector<Move> found;
    // How many paths were looked for.
    qsizetype lookedFor = 0;
    // Where most of the files found now are: the folder that stands, in their new paths, in place of the
    // folders of their old paths that did not agree.
    QString mostlyUnder;
};

// The paths that lead to no file, in their order. Touches the file systems: off the user-interface thread.
QStringList missingPaths(const QStringList& paths);

// Walks the roots (never following links to folders, leaving hidden folders out) for the missing paths.
// A root whose file system does not answer soon is skipped; stops early, with what it found so far, once
// cancelled is set. Touches the file systems: off the user-interface thread.
MovedFiles findMovedFiles(const QStringList& missing, const QStringList& roots,
                          const std::atomic<bool>& cancelled);

// Where the files of a list are looked for: the list's own folder, the music folder, the home folder and
// the mounted file systems that hold files and are not network shares (a share only when the list lives
// on it); never "/" as a whole. A place inside another one of the same file system is walked with it, not
// twice; the walks never cross into another file system.
QStringList placesToLookIn(const QString& listFile, const QString& musicFolder, const QString& home,
                           const std::vector<Mount>& mounts);
