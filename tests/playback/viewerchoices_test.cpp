// What the viewer makes of a file's tracks and of the files beside it: names, first choices, what is
// learned, and the subtitle files and covers found as people name them.
#include "languages.h"
#include "listeningchoices.h"
#include "qtprinting.h"
#include "sidefiles.h"
#include "trackchoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = MediaTrack::Kind;

// Builds a track with the given kind, id, language and flags; every other field keeps its default
// value.
MediaTrack track(Kind kind, int id, const char* language, bool isDefault = false, bool forced = false) {
    MediaTrack made;
    made.kind = kind;
    made.id = id;
    made.language = QString::fromLatin1(language);
    made.isDefault = isDefault;
    made.forced = forced;
    return made;
}

// English by default, Italian dubbed; English and Italian subtitles, and Italian forced ones.
const QList<MediaTrack> kFilm = {
    track(Kind::Video, 1, ""),       track(Kind::Audio, 1, "en", true),
    track(Kind::Audio, 2, "it"),     track(Kind::Subtitles, 1, "en"),
    track(Kind::Subtitles, 2, "it"), track(Kind::Subtitles, 3, "it", false, true),
};

}  // namespace

// Three-letter tags, regional tags, English names and Italian names all map to one code. "und",
// "forced", unknown tags and empty tags give an empty code, and the name is checked only where a
// code was found.
TEST(Languages, TagsOfFilesAndContainersNameTheLanguageInItalian) {
    const struct {
        const char* tag;
        const char* code;
        const char* name;
    } cases[] = {
        {"ita", "it", "Italiano"},
        {"it-IT", "it", "Italiano"},
        {"eng", "en", "Inglese"},
        {"ger", "de", "Tedesco"},
        {"jpn", "ja", "Giapponese"},
        {"Italian", "it", "Italiano"},
        {"inglese", "en", "Inglese"},
        {"und", "", ""},
        {"forced", "", ""},
        {"qqq", "", ""},
        {"", "", ""},
    };
    for (const auto& row : cases) {
        const QString code = languageCode(QString::fromLatin1(row.tag));
        EXPECT_EQ(code, QString::fromLatin1(row.code)) << row.tag;
        if (!code.isEmpty()) {
            EXPECT_EQ(languageName(code), QString::fromUtf8(row.name)) << row.tag;
        }
    }
    // A label joins the language name and the title with a dash. A track with no language falls
    // back to "Traccia" followed by its id.
    MediaTrack commentary = track(Kind::Audio, 2, "en");
    commentary.title = QStringLiteral("Commento");
    EXPECT_EQ(trackLabel(commentary), QStringLiteral("Inglese — Commento"));
    EXPECT_EQ(trackLabel(track(Kind::Audio, 2, "")), QStringLiteral("Traccia 2"));
}

// The first choice, what a pick teaches, and what a file's place keeps, in order of precedence.
TEST(TrackChoices, KeptTracksThenPickedLanguagesThenTheFilesOwnRule) {
    // The sentinel for "no subtitles" in a preference's subtitle language.
    const QString no = LanguagePreference::kNoSubtitles;
    const QList<MediaTrack> italianFilm = {track(Kind::Audio, 1, "it", true), track(Kind::Subtitles, 1, "en"),
                                           track(Kind::Subtitles, 2, "it", false, true)};
    const QList<MediaTrack> untagged = {track(Kind::Audio, 1, ""), track(Kind::Audio, 2, "", true)};
    const struct {
        const char* what;
        QList<MediaTrack> tracks;
        LanguagePreference picked;
        TrackChoice kept;
        // In the expected choices, an empty audio leaves the file's audio as it is, and subtitles
        // 0 means none, as the rows "Nessuno picked" and "no sound kept" show.
        TrackChoice chosen;
    } cases[] = {
        {"foreign audio: the Italian subtitles, not the forced ones", kFilm, {}, {}, {std::nullopt, 2}},
        {"Italian audio picked: no subtitles but forced ones", kFilm, {u"it"_qs, {}}, {}, {2, 3}},
        {"Italian audio: forced Italian subtitles", italianFilm, {}, {}, {std::nullopt, 2}},
        {"Nessuno picked", kFilm, {{}, no}, {}, {std::nullopt, 0}},
        {"English subtitles picked", kFilm, {{}, u"en"_qs}, {}, {std::nullopt, 1}},
        {"a language the file lacks: its own default", kFilm, {u"ja"_qs, u"ja"_qs}, {}, {std::nullopt, 2}},
        {"kept with the place, over the picks", kFilm, {u"it"_qs, no}, {1, 1}, {1, 1}},
        {"kept tracks the file no longer has", kFilm, {}, {7, 9}, {std::nullopt, 2}},
        {"no sound kept", kFilm, {}, {0, 0}, {std::nullopt, 0}},
        {"no languages at all", untagged, {u"it"_qs, u"it"_qs}, {}, {std::nullopt, 0}},
    };
    for (const auto& row : cases) {
        const TrackChoice chosen = chooseTracks(row.tracks, row.picked, row.kept);
        EXPECT_EQ(chosen.audio, row.chosen.audio) << row.what;
        EXPECT_EQ(chosen.subtitles, row.chosen.subtitles) << row.what;
    }

    ListeningChoices choices;
    // Audio track 2 of kFilm is Italian, so the audio language learned is "it". Picking subtitles
    // 0 teaches the no-subtitles sentinel.
    choices.picked(Kind::Audio, 2, kFilm);
    choices.picked(Kind::Subtitles, 0, kFilm);
    EXPECT_EQ(choices.languages(), (LanguagePreference{u"it"_qs, no}));
    // Track 2 of untagged has no language, so the audio preference stays "it". Subtitles 1 of
    // kFilm then teach "en".
    choices.picked(Kind::Audio, 2, untagged);
    choices.picked(Kind::Subtitles, 1, kFilm);
    EXPECT_EQ(choices.languages(), (LanguagePreference{u"it"_qs, u"en"_qs}))
        << "an untagged track teaches nothing";
    // Automatic loudness uses album gain, but random order switches it to track gain.
    choices.setLoudness(Loudness::Automatic);
    EXPECT_EQ(choices.replayGain(), PlayerBackend::ReplayGain::Album);
    choices.setRandomOrder(true);
    EXPECT_EQ(choices.replayGain(), PlayerBackend::ReplayGain::Track);
}

TEST(SideFiles, SubtitlesAndCoversAreFoundAsPeopleNameThem) {
    QTemporaryDir folder;
    // Subtitles in SUBS and Sottotitoli are expected to be found, but not those in altro, where
    // the German file is left out.
    QDir(folder.path()).mkpath(QStringLiteral("SUBS"));
    QDir(folder.path()).mkpath(QStringLiteral("Sottotitoli"));
    QDir(folder.path()).mkpath(QStringLiteral("altro"));
    const char* files[] = {"Film.2020.mkv",
                           "Film.2020.srt",
                           "film.2020.it.srt",
                           "Film.2020.ita.forced.ass",
                           "Film.2020.en.sdh.vtt",
                           "Film.2020.en.hi.srt",
                           "SUBS/Film.2020.fre.srt",
                           "Sottotitoli/Film.2020.Italian.srt",
                           "altro/Film.2020.de.srt",
                           "Film.2020.txt",
                           "Film.2020 extra.srt",
                           "Film.2020.director.srt",
                           "Film.2020.it.mkv",
                           "Front.JPG",
                           "cover.txt"};
    for (const char* name : files)
        QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const QString film = folder.filePath(QStringLiteral("Film.2020.mkv"));
    QStringList found;
    for (const SideSubtitle& subtitle : sideSubtitlesOf(film)) {
        // Fields are joined with spaces, so empty ones leave runs of spaces, as in "Film.2020.srt
        // ".
        found << QStringLiteral("%1 %2 %3 %4")
                     .arg(QDir(folder.path()).relativeFilePath(subtitle.path), subtitle.language,
                          subtitle.title, subtitle.forced ? u"forced"_qs : u""_qs);
    }
    // The expected entries follow the code-point order of their relative paths, capitals first,
    // which is why "film.2020.it.srt" comes last. The .txt file, "Film.2020 extra.srt",
    // "Film.2020.director.srt" and the .mkv are left out.
    EXPECT_EQ(found,
              (QStringList{u"Film.2020.en.hi.srt en per non udenti "_qs,
                           u"Film.2020.en.sdh.vtt en per non udenti "_qs,
                           u"Film.2020.ita.forced.ass it forzati forced"_qs, u"Film.2020.srt   "_qs,
                           u"SUBS/Film.2020.fre.srt fr  "_qs, u"Sottotitoli/Film.2020.Italian.srt it  "_qs,
                           u"film.2020.it.srt it  "_qs}));
    // "Front.JPG" is found whatever its case, while cover.txt never counts. Once the image is
    // removed, no cover is found and an empty string is returned.
    EXPECT_EQ(coverBeside(film), folder.filePath(QStringLiteral("Front.JPG")));
    QFile::remove(folder.filePath(QStringLiteral("Front.JPG")));
    EXPECT_EQ(coverBeside(film), QString());
}
