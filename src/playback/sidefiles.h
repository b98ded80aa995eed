#pragma once

#include "mediatracks.h"

#include <QList>
#include <QString>

// Whether a file's name has a subtitle file's extension.
bool isSubtitleFile(const QString& path);

// The subtitle files of a film, as people name them: the film's name, then any of a language, "forced" and
// "sdh" (or "hi", "cc"), then a subtitle extension ("Film.srt", "Film.it.srt", "Film.ita.forced.ass",
// "Film.en.sdh.vtt"), beside it or in a "Subs" or "Sottotitoli" folder beside it; letter case ignored.
// Sorted by path.
QList<SideSubtitle> sideSubtitlesOf(const QString& filmPath);

// The picture of a sound file's folder: "cover", "folder", "front" or "albumart" with a picture's
// extension, letter case ignored; empty when there is none.
QString coverBeside(const QString& soundPath);
