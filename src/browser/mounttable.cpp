/*
 * Reads this process's mount table from the kernel and turns each well-formed line into a mount
 * point and a file-system type. The escapes in the point are undone, and the bytes are decoded as
 * a file name. Two predicates then sort mounts by type, and by where they sit, into kernel or
 * memory file systems and those of other machines or of programs.
 */
#include "mounttable.h"

#include "paths.h"

#include <QFile>

#include <algorithm>

namespace {

// Blanks, tabs, new lines and backslashes of a mount point stand as "\" and three octal digits.
QByteArray unescaped(QByteArrayView field) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        // Only a backslash with at least three bytes after it is tried as an escape. Example:
        // "\040" reads as octal 40, which is 32, a blank. A backslash not followed by three octal
        // digits is copied as it stands.
        const int code = i + 3 < field.size() && field[i] == '\\'
                             ? field.sliced(i + 1, 3).toByteArray().toInt(&octal, 8)
                             : 0;
        if (octal) {
            bytes.append(char(code));
            // With the loop's own step, this moves past the backslash and all three digits.
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return bytes;
}

}  // namespace

// A line: id, parent id, device, root, mount point, options, optional fields, "-", type, source, options.
std::vector<Mount> parseMountInfo(QByteArrayView text) {
    std::vector<Mount> mounts;
    // The empty piece after a final new line has one field and is dropped by the size check.
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"));
        // The separator must stand after the six fixed fields and have the type after it. Example:
        // "25 1 8:1 / /media/usb rw - vfat /dev/sdb1 rw" has "-" at index 6, so the point is
        // "/media/usb" and the type is "vfat".
        if (fields.size() < 5 || separator < 6 || separator + 1 >= fields.size()) continue;
        mounts.push_back({QFile::decodeName(unescaped(fields[4])), fields[separator + 1]});
    }
    return mounts;
}

std::vector<Mount> mountsOfThisProcess() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    // An unreadable table gives no mounts, not an error.
    if (!table.open(QIODevice::ReadOnly)) return {};
    return parseMountInfo(table.readAll());
}

bool isPseudoFileSystem(const Mount& mount) {
    static const QByteArrayList pseudo = {
        "autofs",   "binfmt_misc", "bpf",        "cgroup",    "cgroup2", "configfs", "debugfs", "devpts",
        "devtmpfs", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",  "nsfs",     "proc",    "pstore",
        "ramfs",    "rpc_pipefs",  "securityfs", "squashfs",  "sysfs",   "tmpfs",    "tracefs",
    };
    static const QStringList kernelFolders = {QStringLiteral("/dev"), QStringLiteral("/proc"),
                                              QStringLiteral("/sys")};
    // A mount that isWithin /dev, /proc or /sys counts as pseudo whatever its type.
    return pseudo.contains(mount.type) ||
           std::any_of(kernelFolders.begin(), kernelFolders.end(),
                       [&](const QString& folder) { return isWithin(mount.point, folder); });
}

bool isNetworkFileSystem(const Mount& mount) {
    static const QByteArrayList network = {
        "9p",     "afs", "beegfs", "ceph", "cifs", "coda",     "davfs", "glusterfs", "gpfs",
        "lustre", "ncp", "ncpfs",  "nfs",  "nfs4", "orangefs", "smb3",  "smbfs",     "sshfs",
    };
    // fuseblk is a disk read through FUSE (NTFS, exFAT); any other FUSE file system is a program's.
    const bool fuseProgram = mount.type == "fuse" || mount.type.startsWith("fuse.");
    // Example: "fuse.sshfs" counts by its prefix, while "fuseblk" matches neither test.
    return network.contains(mount.type) || fuseProgram;
}
