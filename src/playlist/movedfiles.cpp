#include "movedfiles.h"

#include "mounttable.h"
#include "namewalk.h"
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace {

// Only an absolute path of this system can lead to a file: "C:\…" and "\\server\share\…" never do here.
bool movedLeadsToFile(const QString& path) {
    struct stat status;
    return path.startsWith(QLatin1Char('/')) && stat(QFile::encodeName(path).constData(), &status) == 0;
}

bool movedIsDrive(const QString& part) {
    return part.size() == 2 && part.at(0).isLetter() && part.at(1) == QLatin1Char(':');
}

// The folders of a path as a list holds it, outermost first, then its file name, whichever of "/" and
// "\" it is written with; a drive ("C:") and the server and share of "\\server\share\…" are no folders.
QStringList movedPathParts(const QString& path) {
    QStringList parts = QString(path)
                            .replace(QLatin1Char('\\'), QLatin1Char('/'))
                            .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (path.startsWith(QLatin1String("\\\\"))) {
        parts.remove(0, std::min<qsizetype>(2, parts.size()));
    } else if (!parts.isEmpty() && movedIsDrive(parts.first()) && path.startsWith(parts.first())) {
        parts.removeFirst();
    }
    return parts;
}

// How a file found agrees with the old path of its name: how many folders directly above it are the old
// path's, counted from the file up to the first that is not (letter case ignored), and the folder that
// now stands above those.
struct MovedAgreement {
    int folders = 0;
    QStringView above;
};

MovedAgreement movedAgreement(const QStringList& oldParts, QStringView newPath) {
    MovedAgreement agreement;
    qsizetype end = newPath.lastIndexOf(QLatin1Char('/'));
    for (qsizetype old = oldParts.size() - 2; old >= 0 && end > 0; --old) {
        const qsizetype start = newPath.lastIndexOf(QLatin1Char('/'), end - 1) + 1;
        if (newPath.sliced(start, end - start).compare(oldParts[old], Qt::CaseInsensitive) != 0) break;
        ++agreement.folders;
        end = start - 1;
    }
    agreement.above = newPath.first(std::max<qsizetype>(end, 1));
    return agreement;
}

struct MovedPlace {
    QString path;
    QString above;
};

// The file that agrees the furthest with the old path; nothing when two agree as far.
std::optional<MovedPlace> movedBestPlace(const QStringList& oldParts, const QStringList& files) {
    const QString* best = nullptr;
    MovedAgreement bestAgreement{-1, {}};
    bool tied = false;
    for (const QString& file : files) {
        const MovedAgreement agreement = movedAgreement(oldParts, file);
        tied = tied || agreement.folders == bestAgreement.folders;
        if (agreement.folders <= bestAgreement.folders) continue;
        best = &file;
        bestAgreement = agreement;
        tied = false;
    }
    if (!best || tied) return std::nullopt;
    return MovedPlace{*best, bestAgreement.above.toString()};
}

// The one that comes most often; of those that come as often, the first.
QString movedMostFrequent(const QStringList& folders) {
    QHash<QString, int> counts;
    for (const QString& folder : folders) ++counts[folder];
    QString most;
    int mostCount = 0;
    for (const QString& folder : folders) {
        if (counts.value(folder) <= mostCount) continue;
        most = folder;
        mostCount = counts.value(folder);
    }
    return most;
}

// The file system that holds the path: the mount point of the longest that does.
QString movedMountPointOf(const QString& path, const std::vector<Mount>& mounts) {
    QString point;
    for (const Mount& mount : mounts) {
        if (isWithin(path, mount.point) && mount.point.size() > point.size()) point = mount.point;
    }
    return point;
}

QString movedFolderOf(const QString& file) {
    const QString clean = QDir::cleanPath(file);
    return clean.left(std::max<qsizetype>(clean.lastIndexOf(QLatin1Char('/')), 1));
}

// The absolute places in their order, each once, without "/" and without those inside another one of
// the same file system: the walks do not cross into another one.
QStringList movedOutermost(const QStringList& places, const std::vector<Mount>& mounts) {
    QStringList clean;
    for (const QString& place : places) {
        const QString cleaned = QDir::cleanPath(place);
        if (cleaned.startsWith(QLatin1Char('/')) && cleaned != QLatin1String("/") && !clean.contains(cleaned))
            clean.append(cleaned);
    }
    QStringList outermost;
    for (const QString& place : clean) {
        const bool inner = std::any_of(clean.begin(), clean.end(), [&](const QString& other) {
            return other != place && isWithin(place, other) &&
                   movedMountPointOf(place, mounts) == movedMountPointOf(other, mounts);
        });
        if (!inner) outermost.append(place);
    }
    return outermost;
}

}  // namespace

QStringList missingPaths(const QStringList& paths) {
    QStringList missing;
    for (const QString& path : paths) {
        if (!movedLeadsToFile(path)) missing.append(path);
    }
    return missing;
}

MovedFiles findMovedFiles(const QStringList& missing, const QStringList& roots,
                          const std::atomic<bool>& cancelled) {
    std::vector<QStringList> oldParts;
    oldParts.reserve(size_t(missing.size()));
    QSet<QString> names;
    for (const QString& path : missing) {
        oldParts.push_back(movedPathParts(path));
        if (!oldParts.back().isEmpty()) names.insert(oldParts.back().last().toCaseFolded());
    }
    const QHash<QString, QStringList> files = filesNamed(names, roots, cancelled);

    MovedFiles moved;
    moved.lookedFor = missing.size();
    QStringList above;
    for (qsizetype i = 0; i < missing.size(); ++i) {
        const QStringList& parts = oldParts[size_t(i)];
        if (parts.isEmpty()) continue;
        const std::optional<MovedPlace> place =
            movedBestPlace(parts, files.value(parts.last().toCaseFolded()));
        if (!place) continue;
        moved.found.push_back({missing[i], place->path});
        above.append(place->above);
    }
    moved.mostlyUnder = movedMostFrequent(above);
    return moved;
}

QStringList placesToLookIn(const QString& listFile, const QString& musicFolder, const QString& home,
                           const std::vector<Mount>& mounts) {
    // A share is walked only when the list lives on it: the files of a list on a share are likely there.
    const QString listMountPoint = movedMountPointOf(QDir::cleanPath(listFile), mounts);
    QStringList places = {movedFolderOf(listFile), musicFolder, home};
    for (const Mount& mount : mounts) {
        if (!isPseudoFileSystem(mount) && (!isNetworkFileSystem(mount) || mount.point == listMountPoint))
            places.append(mount.point);
    }
    return movedOutermost(places, mounts);
}
