// The ends of ZEB that nobody confirms: what they write, and what the next start puts back.
#include "sessionend.h"
#include "keptfile.h"
#include "listfile.h"
#include "playlistjournal.h"
#include "selezionatest.h"
#include "wavfile.h"

#include <QDir>
#include <QListView>
#include <QPushButton>

#include <csignal>
#include <cstring>

namespace {

class SessionEndTest : public SelezionaTest {
protected:
    SessionEndTest() {
        EXPECT_TRUE(writeWav(song(), 200));
        EXPECT_TRUE(SalvaConfig(settingsPath(), storedRecord()));
    }

    QString song() const { return QDir(programFolder()).filePath(QStringLiteral("canzone.mp3")); }
    QString journal() const { return QDir(programFolder()).filePath(QStringLiteral(".ZEBlista")); }

    QStringList entries() {
        auto* playlist = control<QListView>(QStringLiteral("List2"));
        QStringList paths;
        for (int row = 0; row < playlist->model()->rowCount(); ++row)
            paths.append(playlist->model()->index(row, 0).data(Qt::UserRole + 1).toString());
        return paths;
    }

    // A started ZEB whose playlist got a song, and whose Random was ticked.
    void startAndChange() {
        start();
        zeb().openPaths({song()}, true);
        settle();
        zeb().settings().setRandom(true);
    }
};

}  // namespace

// A logout's signals and the session manager's word end ZEB as a confirmed exit would, without a question,
// whatever window is up: the settings changed meanwhile are written and the unsaved playlist is kept.
TEST_F(SessionEndTest, TheDesktopsWaysToEndZebAskNothingAndLoseNothing) {
    const struct {
        int signal;  // 0: the session manager's Quit
        const char* button;
    } cases[] = {{SIGTERM, "Command13"}, {SIGHUP, "Command9"}, {SIGINT, nullptr}, {0, nullptr}};
    for (const auto& ending : cases) {
        SCOPED_TRACE(ending.signal ? strsignal(ending.signal) : "the session manager's Quit");
        ASSERT_TRUE(SalvaConfig(settingsPath(), storedRecord()));
        startAndChange();
        if (ending.button) control<QPushButton>(QString::fromUtf8(ending.button))->click();
        SessionEnd sessionEnd;
        QObject::connect(&sessionEnd, &SessionEnd::ending, &zeb(), &Program::endSession);
        bool ended = false;
        QObject::connect(&zeb(), &Program::ended, [&ended] { ended = true; });
        if (ending.signal) {
            ASSERT_EQ(::kill(::getpid(), ending.signal), 0);
        } else {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        }
        ASSERT_TRUE(waitUntil([&ended] { return ended; }));
        // A window still shown would keep the application from quitting.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(LeggiConfig(settingsPath()).random);
        EXPECT_EQ(decodeJournal(contentOf(journal()))->tracks.size(), 1u);
        destroyWindow();
        ASSERT_TRUE(QFile::remove(journal()));
    }
}

// A second ZEB, which does not write the settings, neither puts back the first's journal nor writes one.
TEST_F(SessionEndTest, ASecondZebLeavesTheJournalAlone) {
    ASSERT_TRUE(writeListFile(storedRecord().currentListFile, {{QStringLiteral("x"), song()}}));
    const QByteArray unsaved = encodeJournal({{}, {}});
    ASSERT_TRUE(KeptFile(journal()).writeNow(unsaved));
    SettingsSession first(settingsPath());
    startAndChange();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(entries(), QStringList{song()});
    zeb().endSession();
    settle();
    EXPECT_EQ(contentOf(journal()), unsaved);
}
