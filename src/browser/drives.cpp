/*
 * Builds the drives the browser offers and keeps a current folder for each. The list starts with
 * "/" and the home folder, then each mount point not already listed whose file system is not a
 * pseudo one, and every drive's current folder starts at its root. The constructor then points the
 * drive that holds the working folder at that folder. follow() brings the list in line with a new
 * one and returns the positions of the drives it dropped.
 */
#include "drives.h"

#include "mounttable.h"
#include "paths.h"

#include <QDir>

#include <algorithm>

Drives Drives::ofThisComputer() {
    return fromMounts(mountsOfThisProcess(), QDir::homePath(), QDir::currentPath());
}

Drives Drives::fromMounts(const std::vector<Mount>& mounts, const QString& home,
                          const QString& workingFolder) {
    return Drives(listOf(mounts, home), workingFolder);
}

std::vector<Drives::Drive> Drives::listOf(const std::vector<Mount>& mounts, const QString& home) {
    // Each drive here carries the same path in both its fields, and "/" and home come first so a
    // mount at either point is not listed twice.
    std::vector<Drive> drives = {{QStringLiteral("/"), QStringLiteral("/")}, {home, home}};
    for (const Mount& mount : mounts) {
        const bool known = std::any_of(drives.begin(), drives.end(),
                                       [&](const Drive& drive) { return drive.root == mount.point; });
        // Example: mounts "/", "/media/usb" (vfat) and "/proc" (proc) give "/", home and
        // "/media/usb".
        if (!known && !isPseudoFileSystem(mount)) drives.push_back({mount.point, mount.point});
    }
    return drives;
}

Drives::Drives(std::vector<Drive> drives, const QString& workingFolder) : m_drives(std::move(drives)) {
    for (const Drive& drive : m_drives) m_currentFolders.append(drive.root);
    // When no drive holds the working folder, every current folder stays at its drive's root.
    const int working = driveOf(workingFolder);
    if (working >= 0) setCurrentFolder(working, workingFolder);
}

int Drives::driveOf(const QString& folder) const {
    int best = -1;
    for (int i = 0; i < int(m_drives.size()); ++i) {
        const QString& root = m_drives[size_t(i)].root;
        // The longest root that holds the folder wins, and on equal lengths the earlier drive
        // stays.
        if (isWithin(folder, root) && (best < 0 || root.size() > m_drives[size_t(best)].root.size()))
            best = i;
    }
    return best;
}

int Drives::indexOf(const QString& root) const {
    const auto found = std::find_if(m_drives.begin(), m_drives.end(),
                                    [&](const Drive& drive) { return drive.root == root; });
    return found == m_drives.end() ? -1 : int(found - m_drives.begin());
}

std::vector<int> Drives::follow(const std::vector<Drive>& now) {
    std::vector<int> gone;
    // Walking from the end means erasing one drive does not shift those still to be checked, so
    // gone lists positions from before the call, highest first.
    for (int drive = int(m_drives.size()) - 1; drive >= 0; --drive) {
        // A drive whose root is still in now but whose other field differs is dropped here and
        // appended again below, losing its current folder.
        const bool there = std::find(now.begin(), now.end(), m_drives[size_t(drive)]) != now.end();
        if (there) continue;
        gone.push_back(drive);
        m_drives.erase(m_drives.begin() + drive);
        m_currentFolders.removeAt(drive);
    }
    for (const Drive& drive : now) {
        if (indexOf(drive.root) >= 0) continue;
        m_drives.push_back(drive);
        m_currentFolders.append(drive.root);
    }
    return gone;
}
