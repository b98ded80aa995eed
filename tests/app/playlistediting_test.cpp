/*
 * Drives the main window's file browser ("File1"), its playlist ("List2") and its numbered buttons
 * through the SelezionaTest fixture. The tests check adding, removing, moving, beginning a new
 * list and adding a format. Each test's folder holds six empty files, and the settings name mp3
 * and ogg. The browser therefore lists the three mp3 and ogg files whatever their case, and leaves
 * out the .txt file, the .wav file and the dot-named one. Buttons are pressed by object name, and
 * yes/no questions take dialogs.yesNoAnswers in order.
 */
#include "configura.h"
#include "listfile.h"
#include "selezionatest.h"
#include "settingscodec.h"

#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kNewListQuestion =
    QStringLiteral("Eventuali modifiche non salvate verranno perse! Cominciare una nuova lista?");

// The main window on a program folder holding some media files, with mp3 and ogg recognised.
class PlaylistEditingTest : public SelezionaTest {
protected:
    PlaylistEditingTest() {
        for (const char* name :
             {"Bolero.ogg", "aria.mp3", "Canone.MP3", "nota.txt", "Suono.wav", ".nascosto.mp3"}) {
            // Opening for writing creates an empty file; only the names matter to the browser.
            QFile file(QDir(programFolder()).filePath(QString::fromUtf8(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        SettingsRecord record;
        record.formats = {{QStringLiteral("mp3"), true}, {QStringLiteral("ogg"), false}};
        EXPECT_TRUE(SalvaConfig(settingsPath(), record));
    }

    QStringList rows(const char* list) {
        const QAbstractItemModel* model = control<QListView>(QLatin1String(list))->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }

    void selectFiles(std::initializer_list<int> fileRows) {
        auto* files = control<QListView>(QStringLiteral("File1"));
        for (const int row : fileRows) {
            // Select adds to the current selection, so all the given rows end up selected
            // together.
            files->selectionModel()->select(files->model()->index(row, 0), QItemSelectionModel::Select);
        }
    }

    void click(const char* button) { control<QPushButton>(QLatin1String(button))->click(); }

    void selectEntry(int row) {
        auto* playlist = control<QListView>(QStringLiteral("List2"));
        playlist->setCurrentIndex(playlist->model()->index(row, 0));
    }

    int selectedEntry() {
        const QModelIndexList selected =
            control<QListView>(QStringLiteral("List2"))->selectionModel()->selectedRows();
        // Gives -1 when nothing is selected, else the first selected row.
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    QString pathOf(const char* name) const { return QDir(programFolder()).filePath(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(PlaylistEditingTest, TheBrowserStartsInTheProgramFolderWithTheStoredFormats) {
    start();
    // Sorted without regard to case: aria, Bolero, Canone.
    EXPECT_EQ(rows("File1"), (QStringList{QStringLiteral("aria.mp3"), QStringLiteral("Bolero.ogg"),
                                          QStringLiteral("Canone.MP3")}));
    auto* folders = control<QListWidget>(QStringLiteral("Dir1"));
    ASSERT_GT(folders->count(), 0);
    EXPECT_EQ(folders->currentItem()->text(), QDir(programFolder()).dirName());
}

TEST_F(PlaylistEditingTest, AddedFilesTakeTheirPathsAndDisplayNamesAndLeaveNothingSelected) {
    start();
    // Rows 2 and 0 are Canone and aria, yet they are added in browser order, aria first.
    selectFiles({2, 0});
    click("Command1");
    EXPECT_EQ(rows("List2"), (QStringList{QStringLiteral("aria"), QStringLiteral("Canone")}));
    EXPECT_FALSE(control<QListView>(QStringLiteral("File1"))->selectionModel()->hasSelection());

    // aria leaves its old place and is added again after Canone, so it comes before Bolero at the
    // end.
    selectFiles({0, 1});  // aria again: it moves to the end
    click("Command1");
    EXPECT_EQ(rows("List2"),
              (QStringList{QStringLiteral("Canone"), QStringLiteral("aria"), QStringLiteral("Bolero")}));
    selectEntry(1);
    // The hint label shows the full path of the selected entry.
    EXPECT_EQ(hint(), pathOf("aria.mp3"));

    click("Command1");  // nothing selected: nothing added
    EXPECT_EQ(rows("List2").size(), 3);
}

// A list file may hold a path twice; adding, even nothing, leaves each path once, at its latest place.
TEST_F(PlaylistEditingTest, AddingRemovesTheRepeatsALoadedListHeld) {
    SettingsRecord record = LeggiConfig(settingsPath());
    record.currentListFile = QDir(programFolder()).filePath(QStringLiteral("Doppi.zbl"));
    // The third path differs from aria.mp3 only in letter case.
    ASSERT_TRUE(writeListFile(record.currentListFile, {{QStringLiteral("aria"), pathOf("aria.mp3")},
                                                       {QStringLiteral("Canone"), pathOf("Canone.MP3")},
                                                       {QStringLiteral("ARIA"), pathOf("ARIA.MP3")}}));
    ASSERT_TRUE(SalvaConfig(settingsPath(), record));
    // The paths in other letters than their files' are offered those files; the offer is declined.
    dialogs.yesNoAnswers = {false};
    start();
    ASSERT_EQ(rows("List2").size(), 3);
    click("Command1");
    // Only the later of aria and ARIA stays, so the list reads Canone, then ARIA.
    EXPECT_EQ(rows("List2"), (QStringList{QStringLiteral("Canone"), QStringLiteral("ARIA")}));
}

TEST_F(PlaylistEditingTest, RemovingAndMovingKeepTheSelectionOnTheEntryAndShowItsPath) {
    start();
    selectFiles({0, 1, 2});
    click("Command1");

    click("Command2");  // nothing selected
    EXPECT_EQ(rows("List2").size(), 3);

    selectEntry(0);
    // With aria at the top, the two presses together leave aria one place lower, at row 1.
    click("Command5");
    click("Command6");
    EXPECT_EQ(rows("List2"),
              (QStringList{QStringLiteral("Bolero"), QStringLiteral("aria"), QStringLiteral("Canone")}));
    EXPECT_EQ(selectedEntry(), 1);
    EXPECT_EQ(hint(), pathOf("aria.mp3"));
    // The first press moves aria to the last row; the second, at the bottom, changes nothing.
    click("Command6");
    click("Command6");
    EXPECT_EQ(selectedEntry(), 2);
    EXPECT_EQ(rows("List2"),
              (QStringList{QStringLiteral("Bolero"), QStringLiteral("Canone"), QStringLiteral("aria")}));

    // Removing the last row moves the selection to the row now last, Canone.
    click("Command2");
    EXPECT_EQ(rows("List2"), (QStringList{QStringLiteral("Bolero"), QStringLiteral("Canone")}));
    EXPECT_EQ(selectedEntry(), 1);
    EXPECT_EQ(hint(), pathOf("Canone.MP3"));

    selectEntry(0);
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The Delete key on the playlist removes the selected entry; once the list is empty, nothing
    // is selected.
    QApplication::sendEvent(control(QStringLiteral("List2")), &deleteKey);
    EXPECT_EQ(rows("List2"), QStringList{QStringLiteral("Canone")});
    EXPECT_EQ(selectedEntry(), 0);
    QApplication::sendEvent(control(QStringLiteral("List2")), &deleteKey);
    EXPECT_TRUE(rows("List2").isEmpty());
    EXPECT_EQ(selectedEntry(), -1);
}

TEST_F(PlaylistEditingTest, ANewListIsBegunOnlyOnYesAndForgetsTheListFile) {
    SettingsRecord record = LeggiConfig(settingsPath());
    record.currentListFile = QDir(programFolder()).filePath(QStringLiteral("Rock.zbl"));
    ASSERT_TRUE(writeListFile(record.currentListFile, {}));
    ASSERT_TRUE(SalvaConfig(settingsPath(), record));
    Seleziona& window = start();
    selectFiles({0});
    click("Command1");

    // The first press of Command10 is answered no and keeps the list; the second is answered yes
    // and clears it.
    dialogs.yesNoAnswers = {false, true, true};
    click("Command10");
    EXPECT_EQ(rows("List2").size(), 1);
    EXPECT_EQ(zeb().attuale(), record.currentListFile);
    click("Command10");
    EXPECT_TRUE(rows("List2").isEmpty());
    EXPECT_TRUE(zeb().attuale().isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZEB"));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, kNewListQuestion);

    window.close();
    settle();
    ASSERT_FALSE(window.isVisible());
    // After the window closes, the saved settings name no list file.
    EXPECT_TRUE(LeggiConfig(settingsPath()).currentListFile.isEmpty());
}

TEST_F(PlaylistEditingTest, AFormatAddedInTheSettingsWindowShowsInTheFileListOnOk) {
    start();
    // Command9 opens the settings window, where Command1 asks for a format, answered "wav".
    click("Command9");
    dialogs.textAnswers = {QStringLiteral("wav")};
    zeb().configura().findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Before Command3 is clicked, the browser still lists only the three files.
    EXPECT_EQ(rows("File1").size(), 3);
    zeb().configura().findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    settle();
    EXPECT_TRUE(rows("File1").contains(QStringLiteral("Suono.wav")));
}
