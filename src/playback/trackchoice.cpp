/*
 * Chooses the audio and subtitle track ids a file starts with. chooseTracks splits the file's
 * tracks by kind and keeps a remembered id while the file still has it; otherwise it chooses from
 * the language picked last. Audio is settled first, because the subtitle fallbacks depend on the
 * language of the audio chosen. A subtitle id of 0 means subtitles off.
 */
#include "trackchoice.h"

#include <algorithm>

namespace {

const QString kItalian = QStringLiteral("it");

QList<MediaTrack> ofKind(const QList<MediaTrack>& tracks, MediaTrack::Kind kind) {
    QList<MediaTrack> found;
    std::copy_if(tracks.begin(), tracks.end(), std::back_inserter(found),
                 [kind](const MediaTrack& track) { return track.kind == kind; });
    return found;
}

// Id 0 always counts as present, so remembered "subtitles off" survives any file.
bool has(const QList<MediaTrack>& tracks, int id) {
    return id == 0 ||
           std::any_of(tracks.begin(), tracks.end(), [id](const MediaTrack& t) { return t.id == id; });
}

// The first track that passes, preferring one the file marks as its default.
template <typename Test>
std::optional<int> firstWhere(const QList<MediaTrack>& tracks, Test test) {
    std::optional<int> found;
    for (const MediaTrack& track : tracks) {
        if (!test(track)) continue;
        // A default track wins at once; otherwise the first match is kept. For matches with ids 2
        // and then 5, where 5 is the default, the result is 5.
        if (track.isDefault) return track.id;
        if (!found) found = track.id;
    }
    return found;
}

std::optional<int> chooseAudio(const QList<MediaTrack>& audio, const QString& picked) {
    if (!picked.isEmpty()) {
        if (auto id = firstWhere(audio, [&](const MediaTrack& t) { return t.language == picked; })) return id;
    }
    // With no match, audio stays unset and is left to the file.
    return std::nullopt;
}

QString languageOf(const QList<MediaTrack>& tracks, std::optional<int> id) {
    for (const MediaTrack& track : tracks) {
        // Without an id, the first track that is selected or default gives the language; failing
        // that, the first track does. No tracks give an empty string.
        if (id ? track.id == *id : track.selected || track.isDefault) return track.language;
    }
    return tracks.isEmpty() ? QString() : tracks.first().language;
}

int chooseSubtitles(const QList<MediaTrack>& subtitles, const QString& picked, const QString& audioLanguage) {
    if (picked == LanguagePreference::kNoSubtitles) return 0;
    const auto in = [&subtitles](const QString& language, bool forced) {
        return firstWhere(subtitles,
                          [&](const MediaTrack& t) { return t.language == language && t.forced == forced; });
    };
    // Full subtitles in the picked language come before forced ones in it.
    if (!picked.isEmpty()) {
        if (auto id = in(picked, false)) return *id;
        if (auto id = in(picked, true)) return *id;
    }
    if (auto id = firstWhere(subtitles, [&](const MediaTrack& t) {
            // Unlabelled forced subtitles also count as matching the audio.
            return t.forced && (t.language == audioLanguage || t.language.isEmpty());
        }))
        return *id;
    // Italian subtitles are offered only under audio that is not Italian.
    if (audioLanguage != kItalian) {
        if (auto id = in(kItalian, false)) return *id;
    }
    return 0;
}

}  // namespace

TrackChoice chooseTracks(const QList<MediaTrack>& tracks, const LanguagePreference& picked,
                         const TrackChoice& kept) {
    const QList<MediaTrack> audio = ofKind(tracks, MediaTrack::Kind::Audio);
    const QList<MediaTrack> subtitles = ofKind(tracks, MediaTrack::Kind::Subtitles);
    TrackChoice choice;
    // Sound is never kept off: ZEB offers no such choice.
    choice.audio = kept.audio > 0 && has(audio, *kept.audio) ? kept.audio : chooseAudio(audio, picked.audio);
    choice.subtitles = kept.subtitles && has(subtitles, *kept.subtitles)
                           ? *kept.subtitles
                           : chooseSubtitles(subtitles, picked.subtitles, languageOf(audio, choice.audio));
    return choice;
}
