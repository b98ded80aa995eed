#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

// The files under the roots whose names, letter case folded (QString::toCaseFolded), are among the names
// given: by folded name, their paths. Each root is walked on a thread of its own (fileSystemThreads()),
// never through a link to a folder nor into a hidden folder nor into another file system mounted inside
// it, and no folder twice, however the roots overlap. A walk that has read no folder for a second while no other one is still reading is left
// behind with what it found so far: a file system that does not answer holds one thread, not the search.
// Returns soon after cancelled is set, with what was found by then.
QHash<QString, QStringList> filesNamed(const QSet<QString>& foldedNames, const QStringList& roots,
                                       const std::atomic<bool>& cancelled);
