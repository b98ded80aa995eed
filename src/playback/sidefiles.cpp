/*
 * Finds the files that go with a media file: subtitle files named after a film, and a cover
 * picture beside a sound file. sideSubtitlesOf gathers readable files, hidden ones included, from
 * the film's folder and from any subfolder named subs or sottotitoli. It keeps the files that
 * asSubtitleOf accepts and orders them by path. asSubtitleOf checks the extension and the name,
 * and readTags turns the dot-separated words after the film's name into a language, a forced flag
 * and a title.
 */
#include "sidefiles.h"

#include "languages.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QStringList kSubtitleExtensions = {u"srt"_qs, u"ass"_qs, u"ssa"_qs, u"vtt"_qs, u"sub"_qs, u"sup"_qs};
const QStringList kSubtitleFolders = {u"subs"_qs, u"sottotitoli"_qs};
const QStringList kCoverNames = {u"cover"_qs, u"folder"_qs, u"front"_qs, u"albumart"_qs};
const QStringList kPictureExtensions = {u"jpg"_qs, u"jpeg"_qs, u"png"_qs, u"webp"_qs, u"bmp"_qs, u"gif"_qs};

// What the words between the film's name and the extension tell; nothing when one of them is no such word.
std::optional<SideSubtitle> readTags(const QStringList& tags) {
    SideSubtitle subtitle;
    bool hearingImpaired = false;
    for (const QString& tag : tags) {
        const QString word = tag.toLower();
        // For "Film.it.forced.srt" the words are "it" and "forced": forced is set, and the
        // language is what languageCode gives for "it", if it knows the word. One unknown word, or
        // a second language, rejects the whole file.
        if (word == u"forced" || word == u"forzati") {
            subtitle.forced = true;
        } else if ((word == u"sdh" || word == u"cc" || word == u"hi") &&
                   !(word == u"hi" && subtitle.language.isEmpty())) {
            hearingImpaired = true;
        } else if (const QString code = languageCode(word); !code.isEmpty() && subtitle.language.isEmpty()) {
            subtitle.language = code;
        } else {
            return std::nullopt;
        }
    }
    QStringList title;
    if (subtitle.forced) title << QStringLiteral("forzati");
    if (hearingImpaired) title << QStringLiteral("per non udenti");
    // Both flags give the title "forzati, per non udenti"; neither flag gives an empty title.
    subtitle.title = title.join(QStringLiteral(", "));
    return subtitle;
}

// A subtitle file of the film: its name is the film's, then tags, then a subtitle extension.
std::optional<SideSubtitle> asSubtitleOf(const QFileInfo& file, const QString& filmName) {
    if (!isSubtitleFile(file.fileName())) return std::nullopt;
    const QString name = file.completeBaseName();
    // For a film "Film.mkv", both "film.srt" and "Film.it.srt" match, but "Film2.srt" fails the
    // check that a dot follows the name.
    if (!name.startsWith(filmName, Qt::CaseInsensitive)) return std::nullopt;
    const QString rest = name.mid(filmName.size());
    if (!rest.isEmpty() && !rest.startsWith(u'.')) return std::nullopt;
    std::optional<SideSubtitle> subtitle = readTags(rest.split(u'.', Qt::SkipEmptyParts));
    if (subtitle) subtitle->path = file.filePath();
    return subtitle;
}

QFileInfoList filesIn(const QDir& folder) {
    // The files come sorted by name, so coverBeside returns the first match in that order.
    return folder.entryInfoList(QDir::Files | QDir::Readable | QDir::Hidden, QDir::Name);
}

}  // namespace

bool isSubtitleFile(const QString& path) {
    return kSubtitleExtensions.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

QList<SideSubtitle> sideSubtitlesOf(const QString& filmPath) {
    const QFileInfo film(filmPath);
    const QString filmName = film.completeBaseName();
    QList<SideSubtitle> found;
    QFileInfoList candidates = filesIn(film.dir());
    for (const QFileInfo& entry : film.dir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kSubtitleFolders.contains(entry.fileName(), Qt::CaseInsensitive))
            candidates += filesIn(QDir(entry.filePath()));
    }
    for (const QFileInfo& file : candidates) {
        if (std::optional<SideSubtitle> subtitle = asSubtitleOf(file, filmName)) found.append(*subtitle);
    }
    std::sort(found.begin(), found.end(),
              [](const SideSubtitle& a, const SideSubtitle& b) { return a.path < b.path; });
    return found;
}

QString coverBeside(const QString& soundPath) {
    for (const QFileInfo& file : filesIn(QFileInfo(soundPath).dir())) {
        if (kCoverNames.contains(file.completeBaseName(), Qt::CaseInsensitive) &&
            kPictureExtensions.contains(file.suffix(), Qt::CaseInsensitive))
            return file.filePath();
    }
    // An empty string means that no cover was found beside the file.
    return {};
}
