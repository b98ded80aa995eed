#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text of a list whose entries are lines (M3U, PLS): UTF-8 when the bytes are valid UTF-8, else
// Windows-1252, without a UTF-8 byte-order mark at its start.
QString textOfList(QByteArrayView bytes);

// The lines of a list's text, each without its line end (CR LF, LF or a lone CR) and without the blanks
// around it; a last line without a line end counts too.
class ListLines {
public:
    explicit ListLines(QStringView text) : m_text(text) {}

    std::optional<QStringView> next();

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

// Whether a list whose entries are lines reads the text back as it stands from a line of its own: the
// readers take the blanks around a line away and skip lines that begin with "#".
bool fitsOneLine(const QString& text);

// The text with its line breaks (and NUL characters, which no list of lines may hold) made blanks: a
// title a list of lines writes beside an entry.
QString asOneLine(QString text);
