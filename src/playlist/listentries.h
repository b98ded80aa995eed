#pragma once

#include "otherlists.h"
#include "track.h"

#include <QString>
#include <QUrl>

#include <optional>

// The locations the entries of other players' lists give, and the paths ZEB keeps for them. A path is
// absolute and clean ("/home/anna/Musica/a.mp3"), or a Windows path, kept as a Windows program wrote it
// but with backslashes throughout ("C:\Musica\a.mp3", "\\server\share\a.mp3"), so that its folders can
// be matched when the file is looked for.

// Whether the text is a Windows path: a drive letter and a separator ("C:\", "C:/") or a share ("\\").
bool isWindowsPath(QStringView text);

// The path an entry's location names: an address of a local file decoded, a Windows path as it stands,
// an absolute path cleaned, a relative one (backslashes taken as separators, as Windows writes them)
// taken from listFolder. Nothing for the address of a file on another machine ("http://…",
// "file://server/…").
std::optional<QString> pathOfLocation(const QString& location, const QString& listFolder);

// The path of a file: address (already resolved against any base): "file:///C:/a.mp3" is "C:\a.mp3",
// "file:////server/share/a.mp3" is "\\server\share\a.mp3". Its escapes are read by decodeText's rule.
// Nothing for another scheme or machine.
std::optional<QString> pathOfFileUrl(const QUrl& url);

// The file: address of a path, which pathOfFileUrl reads back as the path, unresolved: a Unix path whose
// first folder looks like a drive gets "file:///./C:/…".
QString fileUriOf(const QString& path);

// What a list of lines (M3U, PLS) writes for a path: relative to listFolder when the file lies below it,
// else the path as it stands, else its address, whose percent-escapes hold any character: the first of
// these that a line of its own reads back as the path.
QString lineLocationOf(const QString& path, const QString& listFolder);

// The track the add button makes of the file at the path: its display name is that of the file's name,
// the text after the last separator ("/" or "\").
Track trackOfPath(const QString& path);

// Adds an entry's location to the list: a track, or one more remote entry.
void addLocation(OtherList& list, const QString& location, const QString& listFolder);
