#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// A file of ZEB's own beside its settings (the places where files were left, the playlist's journal).
// It is read at start-up with the care of a list file, and written whole in the background, one write at a
// time: a write asked for while another runs waits, and a later one takes its place, so the file always
// ends as the last write asked for made it. A file that cannot be read is set aside, never deleted.
class KeptFile : public QObject {
    Q_OBJECT
public:
    explicit KeptFile(QString path, QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    // What decode makes of the file's bytes: nothing (a default result) when there is no file. A file that
    // is no regular file, is larger than maxBytes, or whose bytes decode refuses (a result that tests
    // false) is set aside.
    template <typename Decode>
    auto readOrSetAside(qint64 maxBytes, Decode decode) const {
        using Result = decltype(decode(QByteArray()));
        const Read found = read(maxBytes);
        if (found.state == Read::State::Missing) return Result();
        Result result = found.state == Read::State::Read ? decode(found.bytes) : Result();
        if (!result) setAside();
        return result;
    }

    // A ZEB that does not write the settings writes none of these either: writes, removals and setting
    // aside then do nothing.
    void setWritable(bool writable) { m_writable = writable; }
    // The bytes are made on the writing thread.
    void write(std::function<QByteArray()> bytes);
    void remove();
    bool isIdle() const { return !m_running; }
    // Writes the bytes at once on the calling thread, whatever is under way: for a process about to end.
    bool writeNow(const QByteArray& bytes) const;

Q_SIGNALS:
    // The writes asked for have ended.
    void idle();

private:
    struct Read {
        enum class State { Missing, Unreadable, Read };
        State state = State::Missing;
        QByteArray bytes;
    };
    using Job = std::function<bool()>;

    // Missing when there is no file; unreadable when it is no regular file, or larger than maxBytes.
    Read read(qint64 maxBytes) const;
    // Renames the file to a name of its own beside it, ending in ".illeggibile", that no later file
    // overwrites.
    void setAside() const;
    void run(Job job);

    QString m_path;
    bool m_writable = true;
    bool m_running = false;
    std::optional<Job> m_waiting;
};

// The path of a file named so beside the settings file.
QString keptFilePath(const QString& settingsPath, const QString& name);
