#include "namewalk.h"

#include "background.h"
#include "paths.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// How long the walks not yet finished may all go without reading a folder before they are left behind:
// a disk that is merely busy answers well within it.
constexpr qint64 kNamewalkSilence = 1000;  // milliseconds
// How soon the waiting thread sees that the search is cancelled.
constexpr std::chrono::milliseconds kNamewalkLookEvery(20);

struct NamewalkFile {
    QString foldedName;
    QString path;
};

// What the walks of the roots share with the thread that waits for them. It lives as long as the last
// walk, so that one left behind on a file system that does not answer can end whenever that answers.
class NamewalkSearch {
public:
    NamewalkSearch(const QSet<QString>& foldedNames, qsizetype roots)
        : m_wanted(foldedNames), m_lastHeard(size_t(roots), 0) {
        m_clock.start();
    }

    bool wanted(const QString& foldedName) const { return m_wanted.contains(foldedName); }

    // Whether the walk of root is to read the folder it has opened: not when a walk has read it already,
    // through this path or another one, nor once the search is over.
    bool claim(qsizetype root, const struct stat& folder) {
        const std::lock_guard lock(m_lock);
        heardFrom(root);
        return !m_over && m_walked.insert({folder.st_dev, folder.st_ino}).second;
    }

    // The wanted files of a folder the walk of root has been through; false once the search is over.
    bool add(qsizetype root, std::vector<NamewalkFile>& files) {
        const std::lock_guard lock(m_lock);
        if (m_over) return false;
        heardFrom(root);
        for (NamewalkFile& file : files) m_found[file.foldedName].append(std::move(file.path));
        return true;
    }

    void finish(qsizetype root) {
        {
            const std::lock_guard lock(m_lock);
            m_lastHeard[size_t(root)] = kFinished;
        }
        m_changed.notify_all();
    }

    // Once every walk has finished or been silent for long, or the search is cancelled: ends the search
    // and hands over what it found.
    QHash<QString, QStringList> await(const std::atomic<bool>& cancelled) {
        std::unique_lock lock(m_lock);
        while (!cancelled && !allSilent()) m_changed.wait_for(lock, kNamewalkLookEvery);
        m_over = true;
        return std::move(m_found);
    }

private:
    static constexpr qint64 kFinished = -1;

    void heardFrom(qsizetype root) { m_lastHeard[size_t(root)] = m_clock.elapsed(); }

    bool allSilent() const {
        const qint64 now = m_clock.elapsed();
        return std::all_of(m_lastHeard.begin(), m_lastHeard.end(), [now](qint64 heard) {
            return heard == kFinished || now - heard >= kNamewalkSilence;
        });
    }

    const QSet<QString> m_wanted;
    std::mutex m_lock;
    std::condition_variable m_changed;
    QElapsedTimer m_clock;
    // When each walk last read a folder, on m_clock, from the start on.
    std::vector<qint64> m_lastHeard;
    std::set<std::pair<dev_t, ino_t>> m_walked;
    QHash<QString, QStringList> m_found;
    bool m_over = false;
};

// The kind the listing tells; where the file system tells none, the entry's own, a link not followed.
unsigned char namewalkTypeOf(int folder, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type;
    struct stat status;
    if (fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
    return static_cast<unsigned char>(IFTODT(status.st_mode));
}

bool namewalkLeadsToFile(int folder, const char* name) {
    struct stat status;
    return fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

// Hidden folders hold no media of the user's; a path that is not UTF-8 could not be written back to a
// list as the same bytes.
bool namewalkEnters(const char* folderName) {
    return folderName[0] != '.' && QByteArrayView(folderName).isValidUtf8();
}

QByteArray namewalkJoined(const QByteArray& folder, const char* name) {
    return folder.endsWith('/') ? QByteArray(folder + name) : QByteArray(folder + '/' + name);
}

// The walk of one root, depth first, with the bytes of the paths as the file system has them.
class NamewalkRoot {
public:
    NamewalkRoot(NamewalkSearch& search, qsizetype root) : m_search(search), m_root(root) {}

    void walk(const QByteArray& root) {
        m_folders.push_back(root);
        while (!m_folders.empty()) {
            const QByteArray folder = std::move(m_folders.back());
            m_folders.pop_back();
            if (!read(folder)) return;
        }
    }

private:
    // False once the search is over.
    bool read(const QByteArray& folder) {
        std::vector<NamewalkFile> files;
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.constData()), closedir);
        struct stat status;
        if (listing && fstat(dirfd(listing.get()), &status) == 0 && onRootsFileSystem(status) &&
            m_search.claim(m_root, status))
            list(listing.get(), folder, files);
        return m_search.add(m_root, files);
    }

    // A file system mounted inside the root is a place of its own, or one not to be walked (a share).
    bool onRootsFileSystem(const struct stat& folder) {
        if (!m_device) m_device = folder.st_dev;
        return folder.st_dev == *m_device;
    }

    void list(DIR* listing, const QByteArray& folder, std::vector<NamewalkFile>& files) {
        const int descriptor = dirfd(listing);
        QString folderPath;  // decoded for the first file found in it
        while (const dirent* entry = readdir(listing)) {
            const unsigned char type = namewalkTypeOf(descriptor, *entry);
            if (type == DT_DIR && namewalkEnters(entry->d_name)) {
                m_folders.push_back(namewalkJoined(folder, entry->d_name));
            }
            if (type != DT_REG && type != DT_LNK) continue;
            const QString name = QFile::decodeName(entry->d_name);
            QString folded = name.toCaseFolded();
            if (!m_search.wanted(folded)) continue;
            if (type == DT_LNK && !namewalkLeadsToFile(descriptor, entry->d_name)) continue;
            if (folderPath.isEmpty()) folderPath = QFile::decodeName(folder);
            files.push_back({std::move(folded), joinPath(folderPath, name)});
        }
    }

    NamewalkSearch& m_search;
    const qsizetype m_root;
    std::optional<dev_t> m_device;
    std::vector<QByteArray> m_folders;
};

}  // namespace

QHash<QString, QStringList> filesNamed(const QSet<QString>& foldedNames, const QStringList& roots,
                                       const std::atomic<bool>& cancelled) {
    if (foldedNames.isEmpty() || roots.isEmpty()) return {};
    const auto search = std::make_shared<NamewalkSearch>(foldedNames, roots.size());
    for (qsizetype root = 0; root < roots.size(); ++root) {
        fileSystemThreads()->start([search, root, path = QFile::encodeName(roots[root])] {
            NamewalkRoot(*search, root).walk(path);
            search->finish(root);
        });
    }
    return search->await(cancelled);
}
