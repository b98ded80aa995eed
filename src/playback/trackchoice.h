#pragma once

#include "listeningstate.h"
#include "mediatracks.h"

// The tracks a file begins with. Those kept with its place, where the file still has them; else audio in the
// language picked last, or the file's default; subtitles in the language picked last (or none, after
// "Nessuno"), else forced ones in the audio's language, else Italian ones under audio that is not Italian,
// else none.
TrackChoice chooseTracks(const QList<MediaTrack>& tracks, const LanguagePreference& picked,
                         const TrackChoice& kept);
