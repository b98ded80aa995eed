#pragma once

#include <QString>

// A language as files tag it ("ita", "it", "it-IT", "ger", "Italian"): its two-letter code where it has
// one, else its three-letter code; empty for none ("und", "mul", "zxx") and for a tag that names no
// language known here.
QString languageCode(QStringView tag);

// The language's name in Italian ("Italiano", "Inglese"); the code itself, in capitals, for one not named
// here.
QString languageName(const QString& code);
