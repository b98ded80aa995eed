// Lists of other players and of other machines in the main window: read, looked for, asked about, exported.
#include "listfile.h"
#include "selezionatest.h"
#include "settingsfile.h"

#include <QDir>
#include <QListView>
#include <QMenu>

namespace {

// Each test starts with three files holding only "ID3", two of them named Albachiara in different
// folders.
class ListsFromElsewhereTest : public SelezionaTest {
protected:
    ListsFromElsewhereTest() {
        for (const char* name :
             {"Musica/Vasco/Albachiara.mp3", "Musica/Vasco/Vita.mp3", "Altro/Albachiara.mp3"})
            writeFile(name, "ID3");
    }

    QString path(const char* name) const { return QDir(programFolder()).filePath(QString::fromUtf8(name)); }

    void writeFile(const char* name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        // Parent folders are made first; the assertion holds only when every byte was written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    // Saves settings naming the given list file as current, with only mp3 among the formats, then
    // starts the program.
    Seleziona& startOn(const QString& listFile) {
        SettingsRecord record;
        record.currentListFile = listFile;
        record.formats = {{QStringLiteral("mp3"), true}};
        EXPECT_TRUE(SalvaConfig(settingsPath(), record));
        return start();
    }

    // "List2" is the playlist view; these tests read each entry's path under Qt::UserRole + 1 and
    // its missing flag under Qt::UserRole + 2.
    QAbstractItemModel& playlist() { return *control<QListView>(QStringLiteral("List2"))->model(); }

    QStringList column(int role) {
        QStringList values;
        for (int row = 0; row < playlist().rowCount(); ++row)
            values.append(playlist().index(row, 0).data(role).toString());
        return values;
    }

    QList<bool> missing() {
        QList<bool> flags;
        for (int row = 0; row < playlist().rowCount(); ++row)
            flags.append(playlist().index(row, 0).data(Qt::UserRole + 2).toBool());
        return flags;
    }

    // The playlist's context menu, opened as a right click opens it.
    QMenu* playlistMenu() {
        auto* list = control<QListView>(QStringLiteral("List2"));
        // Emitting the signal opens the menu without a real mouse event.
        Q_EMIT list->customContextMenuRequested(QPoint(4, 4));
        auto* menu = list->findChild<QMenu*>(QStringLiteral("menuLista"));
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    void choose(const char* entry) {
        QMenu* menu = playlistMenu();
        for (QAction* action : menu->actions()) {
            // Texts must match exactly, the ellipsis included; an entry matching no action
            // triggers nothing.
            if (action->text() == QString::fromUtf8(entry)) action->trigger();
        }
        menu->close();
        settle();
    }
};

}  // namespace

TEST_F(ListsFromElsewhereTest, AnotherPlayersListLoadsAsTheCurrentListAndNoChangesNothing) {
    // CRLF endings, an EXTINF line, an absolute path to no file, an http address, a relative path,
    // and the same relative path with backslashes.
    writeFile(
        "Lista.m3u",
        "#EXTM3U\r\n#EXTINF:10,Titolo\r\n/altrove/Vasco/Albachiara.mp3\r\nhttp://radio.example/flusso\r\n"
        "Musica/Vasco/Vita.mp3\r\nMusica\\Vasco\\Vita.mp3\r\n");
    Seleziona& window = startOn(QString());
    // The one yes/no question is answered no.
    dialogs.yesNoAnswers = {false};
    zeb().openPaths({path("Lista.m3u")}, true);
    settle();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZEB - ") + path("Lista.m3u"));
    EXPECT_EQ(zeb().attuale(), path("Lista.m3u"));
    // The address is left out and told; the path written twice is there once.
    EXPECT_EQ(column(Qt::DisplayRole), QStringLiteral("Albachiara,Vita").split(QLatin1Char(',')));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(
        dialogs.shown[0].text,
        QStringLiteral("Una voce della lista indica un file su un altro computer e non è stata caricata: ZEB "
                       "apre soltanto file locali."));
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(QStringLiteral("Il brano della lista che non si trovava")));
    EXPECT_EQ(column(Qt::UserRole + 1),
              (QStringList{QStringLiteral("/altrove/Vasco/Albachiara.mp3"), path("Musica/Vasco/Vita.mp3")}));
    // The absent absolute path stays in the list, flagged missing, rather than being dropped.
    EXPECT_EQ(missing(), (QList<bool>{true, false}));

    // Bad input is told, and changes nothing.
    writeFile(
        "Rotta.xspf",
        "<?xml version=\"1.0\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n<trackList>");
    dialogs.shown.clear();
    zeb().openPaths({path("Rotta.xspf")}, true);
    settle();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("XSPF")))
        << dialogs.shown[0].text.toStdString();
    // After the refused read, the current list and its two rows stay.
    EXPECT_EQ(zeb().attuale(), path("Lista.m3u"));
    EXPECT_EQ(playlist().rowCount(), 2);
}

TEST_F(ListsFromElsewhereTest, TheContextMenuExportsInTheChosenFormatAndImports) {
    writeFile("Vasco.zbl", encodeListFile({{QStringLiteral("Vita"), path("Musica/Vasco/Vita.mp3")}}));
    startOn(path("Vasco.zbl"));
    settle();

    // A name without a list's extension takes the filter's; the current list file stays.
    dialogs.fileAnswers = {{path("Uscita"), QStringLiteral("Lista PLS (*.pls)")}};
    choose("Esporta lista…");
    QFile pls(path("Uscita.pls"));
    ASSERT_TRUE(pls.open(QIODevice::ReadOnly));
    // The PLS entry is written relative to the exported list's folder.
    EXPECT_TRUE(pls.readAll().contains("File1=Musica/Vasco/Vita.mp3"));
    EXPECT_EQ(zeb().attuale(), path("Vasco.zbl"));

    dialogs.fileAnswers = {{path("Uscita.pls"), QStringLiteral("Liste (*.m3u *.m3u8 *.pls *.xspf *.zbl)")}};
    choose("Importa lista…");
    EXPECT_EQ(zeb().attuale(), path("Uscita.pls"));
    EXPECT_EQ(column(Qt::UserRole + 1), QStringList{path("Musica/Vasco/Vita.mp3")});
    // A cancelled dialog does nothing.
    dialogs.fileAnswers = {{}};
    choose("Importa lista…");
    EXPECT_EQ(zeb().attuale(), path("Uscita.pls"));
}
