/*
 * Lets the user import and export lists through the desktop's file dialogs, handing the actual
 * reading and writing to ListFileSession. Both dialogs start in the current list file's folder, or
 * in the music folder when there is none. An export's format comes from the chosen name's
 * extension or, failing that, from the chosen filter, whose extension is then appended.
 */
#include "listexchange.h"

#include "dialogs.h"
#include "listfilesession.h"
#include "musicfolder.h"
#include "paths.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// Pairs a format with the filter text the save dialog shows and returns.
struct ExportFilter {
    ListFormat format;
    const char* filter;
};

// The first is what a new export proposes: the format that other players and phones read best.
const ExportFilter kExportFilters[] = {
    {ListFormat::M3u8, "Lista M3U8 (*.m3u8)"}, {ListFormat::M3u, "Lista M3U (*.m3u)"},
    {ListFormat::Pls, "Lista PLS (*.pls)"},    {ListFormat::Xspf, "Lista XSPF (*.xspf)"},
    {ListFormat::Zbl, "Lista ZEB (*.zbl)"},
};

QStringList exportFilters() {
    QStringList filters;
    for (const ExportFilter& entry : kExportFilters) filters.append(QString::fromUtf8(entry.filter));
    return filters;
}

ListFormat formatOfFilter(const QString& filter) {
    for (const ExportFilter& entry : kExportFilters) {
        if (filter == QString::fromUtf8(entry.filter)) return entry.format;
    }
    // Filter text matching no entry falls back to the first entry, M3U8.
    return kExportFilters[0].format;
}

}  // namespace

ListExchange::ListExchange(Dialogs& dialogs, ListFileSession& listFiles, QWidget* window)
    : QObject(window), m_dialogs(dialogs), m_listFiles(listFiles), m_window(window) {}

void ListExchange::importList() {
    const Dialogs::ChosenFile chosen = m_dialogs.askFileToOpen(
        m_window, QStringLiteral("Importa lista"), startFolder(),
        {QStringLiteral("Liste (*.m3u *.m3u8 *.pls *.xspf *.zbl)"), QStringLiteral("Tutti i file (*)")});
    // An empty path means the dialog was cancelled.
    if (!chosen.path.isEmpty()) m_listFiles.load(chosen.path);
}

void ListExchange::exportList() {
    const Dialogs::ChosenFile chosen =
        m_dialogs.askFileToSave(m_window, QStringLiteral("Esporta lista"), proposedExport(), exportFilters());
    if (chosen.path.isEmpty()) return;
    // An extension typed in the name wins over the filter: "a.pls" chosen under the M3U8 filter is
    // written as PLS.
    if (const std::optional<ListFormat> named = listFormatOfName(chosen.path)) {
        m_listFiles.exportTo(chosen.path, *named);
        return;
    }
    const ListFormat format = formatOfFilter(chosen.filter);
    // For example, "mix" chosen under the PLS filter becomes "mix.pls".
    m_listFiles.exportTo(chosen.path + QLatin1Char('.') + extensionOf(format), format);
}

// The current list's name without its extension, which the filter chosen gives.
QString ListExchange::proposedExport() const {
    // With no current list, the proposal is the music folder.
    if (m_listFiles.current().isEmpty()) return startFolder();
    const QFileInfo current(m_listFiles.current());
    // Only the last extension is dropped: "/x/a.b.zbl" proposes "/x/a.b".
    return joinPath(current.absolutePath(), current.completeBaseName());
}

QString ListExchange::startFolder() const {
    if (m_listFiles.current().isEmpty()) return musicFolder();
    return QFileInfo(m_listFiles.current()).absolutePath();
}
