/*
 * Turns the list-file session's and the relinker's signals into dialogs on the window; three
 * helpers build their texts. Parented to the window, with its connections using this object as
 * their context, so they end when the window goes. Dialogs is held by reference and must outlive
 * the window.
 */
#include "listfilereports.h"

#include "dialogs.h"
#include "entrylimit.h"
#include "listfilesession.h"
#include "relinker.h"

#include <QWidget>

namespace {

QString notAListText(const QString& path, const QString& problem) {
    // Without a problem to report, a general text is shown, and the path is left out.
    if (problem.isEmpty()) return QStringLiteral("Il file selezionato non è valido.");
    return problem + QLatin1Char('\n') + path;
}

// One remote entry gets the singular sentence and more get the plural; entries past the bound add
// a line of their own. For example, 3 remote and 0 past the bound give one line. With both at
// zero, the result is empty.
QString leftOutNotice(qsizetype remote, qsizetype pastBound) {
    QStringList told;
    if (remote == 1)
        told.append(
            QStringLiteral("Una voce della lista indica un file su un altro computer e non è stata "
                           "caricata: ZEB apre soltanto file locali."));
    if (remote > 1)
        told.append(QStringLiteral("%1 voci della lista indicano file su altri computer e non sono state "
                                   "caricate: ZEB apre soltanto file locali.")
                        .arg(remote));
    if (pastBound > 0)
        told.append(QStringLiteral("La lista può contenere al massimo %1 brani: le ultime %2 voci non sono "
                                   "state caricate.")
                        .arg(kMaxEntries)
                        .arg(pastBound));
    return told.join(QLatin1Char('\n'));
}

QString movedFilesQuestion(const MovedFiles& moved) {
    // A single file looked for takes precedence; then a single file found among several; otherwise
    // the plural form. For example, 40 looked for and 25 found gives "Dei 40 … 25 sono stati
    // ritrovati".
    if (moved.lookedFor == 1)
        return QStringLiteral(
                   "Il brano della lista che non si trovava è stato ritrovato in %1.\n"
                   "Usare il file ritrovato?")
            .arg(moved.mostlyUnder);
    if (moved.found.size() == 1)
        return QStringLiteral(
                   "Dei %1 brani della lista che non si trovano, uno è stato ritrovato, in %2.\n"
                   "Usare il file ritrovato?")
            .arg(moved.lookedFor)
            .arg(moved.mostlyUnder);
    return QStringLiteral(
               "Dei %1 brani della lista che non si trovano, %2 sono stati ritrovati, per lo più "
               "in %3.\nUsare i file ritrovati?")
        .arg(moved.lookedFor)
        .arg(moved.found.size())
        .arg(moved.mostlyUnder);
}

}  // namespace

ListFileReports::ListFileReports(Dialogs& dialogs, QWidget* window, ListFileSession& listFiles,
                                 Relinker& relinker)
    : QObject(window) {
    connect(&listFiles, &ListFileSession::notAListFile, this,
            [&dialogs, window](const QString& path, const QString& problem) {
                dialogs.tell(window, notAListText(path, problem), Dialogs::Icon::Stop);
            });
    connect(&listFiles, &ListFileSession::entriesLeftOut, this,
            [&dialogs, window](qsizetype remote, qsizetype pastBound) {
                dialogs.tell(window, leftOutNotice(remote, pastBound), Dialogs::Icon::Warning);
            });
    connect(&listFiles, &ListFileSession::saveFailed, this, [&dialogs, window](const QString& path) {
        dialogs.tell(window, QStringLiteral("Impossibile salvare la lista nel file %1.").arg(path),
                     Dialogs::Icon::Stop);
    });
    // The found files are used only on a yes.
    connect(&relinker, &Relinker::found, this, [&dialogs, window, &relinker](const MovedFiles& moved) {
        if (dialogs.askYesNo(window, movedFilesQuestion(moved))) relinker.use(moved);
    });
}
