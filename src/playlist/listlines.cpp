/*
 * Strips a leading byte-order mark from a list's bytes before decoding, splits the text into
 * trimmed lines one at a time, and checks or makes text that a list with one entry per line can
 * hold on a single line.
 */
#include "listlines.h"

#include "textcodec.h"

#include <algorithm>

namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

}  // namespace

QString textOfList(QByteArrayView bytes) {
    return decodeText(bytes.startsWith(kUtf8ByteOrderMark) ? bytes.sliced(3) : bytes);
}

std::optional<QStringView> ListLines::next() {
    if (m_at >= m_text.size()) return std::nullopt;
    qsizetype end = m_at;
    while (end < m_text.size() && !isLineEnd(m_text[end])) ++end;
    const QStringView line = m_text.sliced(m_at, end - m_at).trimmed();
    m_at = end + 1;
    // A CR directly followed by LF counts as one line end, so "a\r\nb" gives "a" then "b" with no
    // empty line between.
    if (end + 1 < m_text.size() && m_text[end] == QLatin1Char('\r') && m_text[end + 1] == QLatin1Char('\n')) {
        ++m_at;
    }
    return line;
}

bool fitsOneLine(const QString& text) {
    return !text.isEmpty() && !text.startsWith(QLatin1Char('#')) && text == text.trimmed() &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return isLineEnd(c) || c.isNull(); });
}

QString asOneLine(QString text) {
    for (QChar& c : text) {
        if (isLineEnd(c) || c.isNull()) c = QLatin1Char(' ');
    }
    return text;
}
