/*
 * Reads and writes the player's kept listening state as a small text file of "name=value" lines
 * beside the settings file. readListeningState starts from a default-constructed ListeningState
 * and lets each line with a known name and a valid value override one field, so unknown names, bad
 * values or a missing file leave the defaults. writeListeningState always writes volume, mute and
 * loudness, and writes a language line only when it passes the same isLanguageCode check the
 * reader applies; saveWholeFile stores the bytes.
 */
#include "listeningstate.h"

#include "keptfile.h"
#include "savefile.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

// A name's index here is its Loudness value: reading turns a match's position into Loudness and
// writing indexes by size_t(loudness), so the order must follow Off, Track, Album, Automatic.
const std::array<QByteArray, 4> kLoudnessNames = {"no", "brano", "album", "automatico"};

// A language code as written here: a few ASCII letters; anything else is no language.
bool isLanguageCode(const QByteArray& value) {
    // At most 8 lowercase ASCII letters: "it" and "ita" pass, while "EN", "pt-BR" and an empty
    // value fail; LanguagePreference::kNoSubtitles passes as well.
    return !value.isEmpty() && value.size() <= 8 &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The checks are independent: a name matching none changes nothing, and a later line with the same
// name overwrites an earlier one.
void readLine(const QByteArray& name, const QByteArray& value, ListeningState& state) {
    bool number = false;
    // On a non-number toInt gives 0 and clears number, so every numeric check also tests number,
    // or "volume=abc" would set 0.
    const int count = value.toInt(&number);
    if (name == "volume" && number && count >= 0 && count <= 100) state.volume = count;
    if (name == "muto" && number && (count == 0 || count == 1)) state.muted = count == 1;
    if (name == "uniforme") {
        const auto found = std::find(kLoudnessNames.begin(), kLoudnessNames.end(), value);
        if (found != kLoudnessNames.end()) state.loudness = Loudness(found - kLoudnessNames.begin());
    }
    if (name == "audio" && isLanguageCode(value)) state.languages.audio = QString::fromLatin1(value);
    if (name == "sottotitoli" && isLanguageCode(value))
        state.languages.subtitles = QString::fromLatin1(value);
}

}  // namespace

QString listeningStatePath(const QString& settingsPath) {
    return keptFilePath(settingsPath, QStringLiteral(".ZEBstato"));
}

ListeningState readListeningState(const QString& path) {
    ListeningState state;
    QFile file(path);
    // An unopenable file gives the defaults: volume 81, not muted, Loudness::Off, no languages.
    if (!file.open(QIODevice::ReadOnly)) return state;
    // Only the first 4096 bytes are read; a "\r" left by CRLF endings is removed by trimmed().
    for (const QByteArray& line : file.read(4096).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // The split is at the first '=', so "audio=a=b" gives the value "a=b", which is refused;
        // lines without '=' are skipped.
        if (equals >= 0) readLine(line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), state);
    }
    return state;
}

bool writeListeningState(const QString& path, const ListeningState& state) {
    QByteArray bytes = QByteArrayLiteral("volume=") + QByteArray::number(state.volume) +
                       QByteArrayLiteral("\nmuto=") + QByteArray::number(int(state.muted)) +
                       QByteArrayLiteral("\nuniforme=") + kLoudnessNames.at(size_t(state.loudness)) + '\n';
    if (isLanguageCode(state.languages.audio.toLatin1()))
        bytes += QByteArrayLiteral("audio=") + state.languages.audio.toLatin1() + '\n';
    if (isLanguageCode(state.languages.subtitles.toLatin1()))
        bytes += QByteArrayLiteral("sottotitoli=") + state.languages.subtitles.toLatin1() + '\n';
    return saveWholeFile(path, bytes);
}
