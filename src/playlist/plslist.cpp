#include "plslist.h"

#include "listentries.h"
#include "listlines.h"
#include "textcodec.h"

#include <algorithm>

namespace {

const QString kPlsSection = QStringLiteral("[playlist]");
const QString kPlsFileKey = QStringLiteral("File");

struct NumberedLocation {
    quint64 number = 0;
    QString location;
};

bool isSectionLine(QStringView line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// Moves the lines on past the "[playlist]" section's own line; false when there is none.
bool foundPlaylistSection(ListLines& lines) {
    while (const std::optional<QStringView> line = lines.next()) {
        if (line->compare(kPlsSection, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The "FileN=" lines of the section, in the order of the file. Other keys say nothing the add button
// would keep: the titles and lengths, and a count of entries that writers are known to get wrong.
std::vector<NumberedLocation> fileLinesOf(ListLines& lines) {
    std::vector<NumberedLocation> files;
    while (const std::optional<QStringView> line = lines.next()) {
        if (isSectionLine(*line)) break;
        const qsizetype equals = line->indexOf(QLatin1Char('='));
        const QStringView key = line->first(std::max(equals, qsizetype(0))).trimmed();
        if (equals < 0 || !key.startsWith(kPlsFileKey, Qt::CaseInsensitive)) continue;
        bool isNumber = false;
        const quint64 number = key.sliced(kPlsFileKey.size()).toULongLong(&isNumber);
        if (isNumber) files.push_back({number, line->sliced(equals + 1).trimmed().toString()});
    }
    return files;
}

// In the order of their numbers; of two lines with one number, the later one.
std::vector<NumberedLocation> inOrderOfNumbers(std::vector<NumberedLocation> files) {
    const auto byNumber = [](const NumberedLocation& a, const NumberedLocation& b) {
        return a.number < b.number;
    };
    std::stable_sort(files.begin(), files.end(), byNumber);
    std::vector<NumberedLocation> ordered;
    for (NumberedLocation& file : files) {
        if (!ordered.empty() && ordered.back().number == file.number) ordered.pop_back();
        ordered.push_back(std::move(file));
    }
    return ordered;
}

}  // namespace

OtherListReading decodePls(QByteArrayView bytes, const QString& listFolder) {
    const QString text = textOfList(bytes);
    ListLines lines(text);
    if (!foundPlaylistSection(lines)) return {std::nullopt, QStringLiteral("Il file non è una lista PLS.")};
    OtherList list;
    for (const NumberedLocation& file : inOrderOfNumbers(fileLinesOf(lines))) {
        if (!file.location.isEmpty()) addLocation(list, file.location, listFolder);
    }
    return {std::move(list), {}};
}

QByteArray encodePls(const std::vector<Track>& tracks, const QString& listFolder) {
    QString text = kPlsSection + QLatin1Char('\n');
    qsizetype number = 0;
    for (const Track& track : tracks) {
        const QString n = QString::number(++number);
        // No "LengthN=": the players that read PLS do without it.
        text += kPlsFileKey + n + QLatin1Char('=') + lineLocationOf(track.path, listFolder) +
                QStringLiteral("\nTitle") + n + QLatin1Char('=') + asOneLine(track.displayName) +
                QLatin1Char('\n');
    }
    text += QStringLiteral("NumberOfEntries=%1\nVersion=2\n").arg(tracks.size());
    return encodeText(text);
}
