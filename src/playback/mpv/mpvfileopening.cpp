/*
 * Runs while libmpv holds a newly opened file with no tracks chosen yet. fileOpened reads the
 * file's path, and addSideFiles adds the listener's cover or subtitle files. The track list is
 * then read again so the added tracks are part of it, and the listener picks the audio and
 * subtitle tracks. Side subtitles the listener marks as forced are matched back to their tracks by
 * file path.
 */
#include "mpvfileopening.h"

#include "mpvcommands.h"

#include <QFile>

#include <mpv/client.h>

#include <algorithm>

namespace {

// A film gets its subtitle files, a sound its cover file: a film's own picture is no cover. Returns the
// subtitle files that are forced, which libmpv cannot be told.
QStringList addSideFiles(mpv_handle* mpv, PlayerBackend::Listener& listener, const QString& path,
                         const QList<MediaTrack>& tracks) {
    // A film has a video track that is not a cover. A file whose only video is cover art, or that
    // has no video at all, is treated as a sound.
    const bool film = std::any_of(tracks.begin(), tracks.end(), [](const MediaTrack& track) {
        return track.kind == MediaTrack::Kind::Video && !track.cover;
    });
    if (!film) {
        const QString cover = listener.coverOf(path);
        if (!cover.isEmpty())
            runCommand(mpv,
                       {QByteArrayLiteral("video-add"), QFile::encodeName(cover), QByteArrayLiteral("auto"),
                        QByteArray(), QByteArray(), QByteArrayLiteral("yes")});
        // A sound never gets subtitle files here, so it returns no forced paths.
        return {};
    }
    QStringList forced;
    for (const SideSubtitle& subtitle : listener.sideSubtitlesOf(path)) {
        runCommand(mpv, {QByteArrayLiteral("sub-add"), QFile::encodeName(subtitle.path),
                         QByteArrayLiteral("auto"), subtitle.title.toUtf8(), subtitle.language.toUtf8()});
        if (subtitle.forced) forced.append(subtitle.path);
    }
    return forced;
}

QList<MediaTrack> currentTracks(mpv_handle* mpv) {
    mpv_node list;
    // A failed read gives no tracks. The file is then taken for a sound, and the listener is asked
    // for a cover.
    if (mpv_get_property(mpv, "track-list", MPV_FORMAT_NODE, &list) < 0) return {};
    QList<MediaTrack> found = tracksOf(list);
    mpv_free_node_contents(&list);
    return found;
}

}  // namespace

void fileOpened(mpv_handle* mpv, PlayerBackend::Listener& listener) {
    char* opened = mpv_get_property_string(mpv, "path");
    const QString path = opened ? QFile::decodeName(opened) : QString();
    mpv_free(opened);
    // The first read of the track list decides film or sound before anything is added. The second
    // read is needed so the tracks just added appear in the choice.
    const QStringList forced = addSideFiles(mpv, listener, path, currentTracks(mpv));
    QList<MediaTrack> tracks = currentTracks(mpv);
    // sideFile is set only for external tracks, so a forced path marks only the track loaded from
    // that file.
    for (MediaTrack& track : tracks) track.forced = track.forced || forced.contains(track.sideFile);
    const TrackChoice choice = listener.chooseTracks(path, tracks);
    // A choice left empty keeps whatever libmpv selected itself.
    if (choice.audio) selectTrack(mpv, MediaTrack::Kind::Audio, *choice.audio);
    if (choice.subtitles) selectTrack(mpv, MediaTrack::Kind::Subtitles, *choice.subtitles);
}
