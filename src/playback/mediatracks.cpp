/*
 * Names a track for the menus from its language's name and its title, or from its number when it
 * has neither.
 */
#include "mediatracks.h"

#include "languages.h"

QString trackLabel(const MediaTrack& track) {
    const QString language = track.language.isEmpty() ? QString() : languageName(track.language);
    if (language.isEmpty() && track.title.isEmpty()) return QStringLiteral("Traccia %1").arg(track.id);
    // Exactly one of the two is empty here, so adding them gives the other alone, with no dash.
    if (language.isEmpty() || track.title.isEmpty()) return language + track.title;
    return QStringLiteral("%1 — %2").arg(language, track.title);
}
