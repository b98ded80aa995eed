/*
 * Wraps the libmpv calls the player makes and reads the nodes libmpv answers with. The calls cover
 * setting a flag or the audio or subtitle track, running loadfile with an absolute path and a
 * start option for that file alone, and running any command given as words. On the reading side,
 * valueOf finds a key of a given format in a node map, and entryOf, tracksOf and chaptersOf build
 * on it to turn a loadfile result, a track-list or a chapter-list into Qt values. None of these
 * functions frees a node it reads; that stays with the caller that got it.
 */
#include "mpvcommands.h"

#include "languages.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// libmpv takes "name://..." for a protocol (http, edl, av, fd and more): the path it is handed is absolute,
// so that it is always a local file. A relative path is taken from the working folder, as the file system
// takes it.
QByteArray localFile(const QString& path) {
    // Example: "a.mkv" read in the working folder /music becomes "/music/a.mkv". encodeName then
    // gives the bytes in the local file-name encoding.
    return QFile::encodeName(path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path);
}

// loadfile's options for a file that starts past its beginning: per file, so that they never reach the
// file after it.
QByteArray startOption(double start) {
    // Three decimals: a start of 12.5 gives "start=12.500". Zero or a negative start gives an
    // empty array, and loadFile then passes no options word.
    return start > 0 ? QByteArrayLiteral("start=") + QByteArray::number(start, 'f', 3) : QByteArray();
}

}  // namespace

void setFlag(mpv_handle* mpv, const char* name, bool value) {
    // MPV_FORMAT_FLAG reads an int, so the bool is widened (true becomes 1). The result of
    // mpv_set_property is not checked, so a failure goes unreported.
    int flag = value;
    mpv_set_property(mpv, name, MPV_FORMAT_FLAG, &flag);
}

void selectTrack(mpv_handle* mpv, MediaTrack::Kind kind, int id) {
    // An id of 3 gives "3", and 0 or a negative id gives "no", which turns that kind off. Audio
    // sets "aid"; every other kind sets "sid".
    const QByteArray value = id > 0 ? QByteArray::number(id) : QByteArrayLiteral("no");
    mpv_set_property_string(mpv, kind == MediaTrack::Kind::Audio ? "aid" : "sid", value.constData());
}

int loadFile(mpv_handle* mpv, const QString& path, const char* flag, double start, mpv_node* result) {
    const QByteArray file = localFile(path);
    const QByteArray options = startOption(start);
    // The array must end in nullptr. With no start, the options slot is itself that terminator, so
    // the command is just loadfile, the file and the flag.
    const char* command[] = {"loadfile", file.constData(), flag,
                             options.isEmpty() ? nullptr : options.constData(), nullptr};
    return mpv_command_ret(mpv, command, result);
}

const mpv_node* valueOf(const mpv_node& map, const char* key, mpv_format format) {
    // Any node that is not a map gives nullptr, as does a key that is missing or holds another
    // format. With duplicate keys, the first match of the right format wins.
    if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        const mpv_node& value = map.u.list->values[i];
        if (qstrcmp(map.u.list->keys[i], key) == 0 && value.format == format) return &value;
    }
    return nullptr;
}

std::optional<std::int64_t> entryOf(const mpv_node& result) {
    const mpv_node* entry = valueOf(result, "playlist_entry_id", MPV_FORMAT_INT64);
    return entry ? std::optional<std::int64_t>(entry->u.int64) : std::nullopt;
}

QMap<QString, QString> tagsOf(const mpv_event_property& property) {
    QMap<QString, QString> tags;
    // Only a node holding a map is read: any other format gives an empty map, and values that are
    // not strings are skipped. With a duplicate name, insert keeps the last text.
    if (property.format != MPV_FORMAT_NODE) return tags;
    const auto* node = static_cast<const mpv_node*>(property.data);
    if (node->format != MPV_FORMAT_NODE_MAP) return tags;
    const mpv_node_list& map = *node->u.list;
    for (int i = 0; i < map.num; ++i) {
        if (map.values[i].format == MPV_FORMAT_STRING)
            tags.insert(QString::fromUtf8(map.keys[i]), QString::fromUtf8(map.values[i].u.string));
    }
    return tags;
}

namespace {

QString textOf(const mpv_node& map, const char* key) {
    const mpv_node* value = valueOf(map, key, MPV_FORMAT_STRING);
    return value ? QString::fromUtf8(value->u.string) : QString();
}

bool flagOf(const mpv_node& map, const char* key) {
    const mpv_node* value = valueOf(map, key, MPV_FORMAT_FLAG);
    // A missing flag, or one of another format, reads as false.
    return value && value->u.flag;
}

std::optional<MediaTrack::Kind> kindOf(const QString& type) {
    if (type == u"video") return MediaTrack::Kind::Video;
    if (type == u"audio") return MediaTrack::Kind::Audio;
    if (type == u"sub") return MediaTrack::Kind::Subtitles;
    // Any other type, and a missing one (read as an empty text), gives nullopt, so tracksOf skips
    // that entry.
    return std::nullopt;
}

}  // namespace

QList<MediaTrack> tracksOf(const mpv_node& list) {
    QList<MediaTrack> tracks;
    if (list.format != MPV_FORMAT_NODE_ARRAY) return tracks;
    for (int i = 0; i < list.u.list->num; ++i) {
        const mpv_node& entry = list.u.list->values[i];
        const mpv_node* id = valueOf(entry, "id", MPV_FORMAT_INT64);
        const std::optional<MediaTrack::Kind> kind = kindOf(textOf(entry, "type"));
        // Entries without an int64 id or a known type are dropped, so the result can be shorter
        // than libmpv's list.
        if (!id || !kind) continue;
        // A track counts as a cover when libmpv marks it as album art or as an image. The
        // side-file path is filled only for external tracks.
        tracks.append({*kind, int(id->u.int64), languageCode(textOf(entry, "lang")), textOf(entry, "title"),
                       flagOf(entry, "default"), flagOf(entry, "forced"), flagOf(entry, "selected"),
                       flagOf(entry, "albumart") || flagOf(entry, "image"),
                       flagOf(entry, "external") ? textOf(entry, "external-filename") : QString()});
    }
    return tracks;
}

QList<Chapter> chaptersOf(const mpv_node& list) {
    QList<Chapter> chapters;
    if (list.format != MPV_FORMAT_NODE_ARRAY) return chapters;
    for (int i = 0; i < list.u.list->num; ++i) {
        const mpv_node& entry = list.u.list->values[i];
        const mpv_node* time = valueOf(entry, "time", MPV_FORMAT_DOUBLE);
        // A chapter without a time starts at 0, a negative time is clamped to 0, and a missing
        // title is empty.
        chapters.append({textOf(entry, "title"), time ? std::max(0.0, time->u.double_) : 0});
    }
    return chapters;
}

int runCommand(mpv_handle* mpv, const QList<QByteArray>& words) {
    std::vector<const char*> command;
    // The words list outlives the call, so these pointers into its arrays stay valid while
    // mpv_command runs.
    for (const QByteArray& word : words) command.push_back(word.constData());
    command.push_back(nullptr);
    return mpv_command(mpv, command.data());
}
