#include "listentries.h"

#include "fileuri.h"
#include "listlines.h"
#include "paths.h"
#include "textcodec.h"

#include <QDir>

namespace {

const QString kLocalDirectory = QStringLiteral("./");

bool isDriveLetter(QStringView text) {
    return text.size() >= 2 && text[0].unicode() < 128 && text[0].isLetter() && text[1] == QLatin1Char(':');
}

bool isDriveLetterPath(QStringView text) {
    return isDriveLetter(text) && text.size() >= 3 &&
           (text[2] == QLatin1Char('\\') || text[2] == QLatin1Char('/'));
}

// "/C:/…", the path of a drive letter's address.
bool isDriveUrlPath(QStringView path) {
    return path.startsWith(QLatin1Char('/')) && isDriveLetter(path.sliced(1)) && path.size() >= 4 &&
           path[3] == QLatin1Char('/');
}

QString withBackslashes(QString path) {
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString withSlashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// A Unix path whose first folder looks like a drive ("/C:/…") has an address that says so: "/./C:/…"
// keeps it from reading back as a Windows path.
QString urlPathOf(const QString& path) {
    if (isDriveLetterPath(path)) return QLatin1Char('/') + withSlashes(path);
    if (isWindowsPath(path)) return withSlashes(path);
    return isDriveUrlPath(path) ? QString(QStringLiteral("/.") + path) : path;
}

QString relativePath(const QString& path, const QString& folder) {
    return path.sliced(folder.size() + (folder.endsWith(QLatin1Char('/')) ? 0 : 1));
}

// A relative path that a line of its own reads back as it stands, as most are: no blank at either end, no
// comment mark first, no line break or other control character, no backslash, drive or scheme, no empty,
// "." or ".." folder, nothing but whole characters. Taken as it stands, without the general rules, which
// cost more than the rest of reading or writing a list.
bool isPlainRelative(QStringView relative) {
    if (relative.isEmpty() || relative.front() == QLatin1Char('#') || relative.front().isSpace() ||
        relative.back().isSpace())
        return false;
    const char16_t* chars = relative.utf16();
    const qsizetype size = relative.size();
    qsizetype folderStart = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        const char16_t c = i < size ? chars[i] : u'/';
        if (c == u'/') {
            const qsizetype length = i - folderStart;
            const bool dots =
                length <= 2 && chars[folderStart] == u'.' && (length == 1 || chars[i - 1] == u'.');
            if (length == 0 || dots) return false;
            folderStart = i + 1;
        } else if (c < 0x20 || c == 0x7f || c == u'\\' || c == u':' || QChar::isSurrogate(c)) {
            return false;
        }
    }
    return true;
}

bool isPlainAbsolute(QStringView path) {
    return path.startsWith(QLatin1Char('/')) && isPlainRelative(path.sliced(1));
}

}  // namespace

bool isWindowsPath(QStringView text) {
    return isDriveLetterPath(text) || text.startsWith(QStringLiteral("\\\\"));
}

std::optional<QString> pathOfLocation(const QString& location, const QString& listFolder) {
    if (isPlainRelative(location)) return joinPath(listFolder, location);
    if (isPlainAbsolute(location)) return location;
    if (isUri(location)) return pathOfFileUrl(QUrl(location));
    if (isWindowsPath(location)) return withBackslashes(location);
    if (location.startsWith(QLatin1Char('/'))) return QDir::cleanPath(location);
    return QDir::cleanPath(joinPath(listFolder, withSlashes(location)));
}

std::optional<QString> pathOfFileUrl(const QUrl& url) {
    if (!localPathOfUri(url.toString(QUrl::FullyEncoded))) return std::nullopt;
    // The escapes stand for bytes read as any text of a list is: UTF-8, noncharacters included (QUrl
    // would replace those), or else Windows-1252, as older Windows players escaped.
    const QString path = decodeText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    if (path.startsWith(QStringLiteral("//"))) return withBackslashes(path);
    if (isDriveUrlPath(path)) return withBackslashes(path.sliced(1));
    return QDir::cleanPath(path);
}

QString fileUriOf(const QString& path) {
    QUrl url(QStringLiteral("file://"));
    url.setPath(urlPathOf(path), QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

QString lineLocationOf(const QString& path, const QString& listFolder) {
    const auto readsBack = [&](const QString& location) {
        return fitsOneLine(location) && pathOfLocation(location, listFolder) == path;
    };
    if (isWithin(path, listFolder) && path.size() > listFolder.size()) {
        const QString relative = relativePath(path, listFolder);
        if (isPlainRelative(relative) || readsBack(relative)) return relative;
        // A file whose name begins with "#" is no comment line once it is "./#…".
        if (readsBack(kLocalDirectory + relative)) return kLocalDirectory + relative;
    }
    return isPlainAbsolute(path) || readsBack(path) ? path : fileUriOf(path);
}

Track trackOfPath(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return {displayNameOf(path.sliced(separator + 1)), path};
}

void addLocation(OtherList& list, const QString& location, const QString& listFolder) {
    if (const std::optional<QString> path = pathOfLocation(location, listFolder)) {
        list.keep(trackOfPath(*path));
    } else {
        ++list.remote;
    }
}
