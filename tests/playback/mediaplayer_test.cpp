// The player component over a fake player module.
#include "mediaplayer.h"
#include "fakeplayermodule.h"
#include "qtprinting.h"
#include "waituntil.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSlider>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <set>

namespace {

// Fixture holding a fake player factory, a module built on it, a media player on that module, and
// the player's seek bar found by its object name. The members must stay in this order, since each
// is built from the one declared before it.
class MediaPlayerTest : public testing::Test {
protected:
    // A file of two minutes, playing at one minute.
    void playAtOneMinute() {
        player.setFile(QStringLiteral("/m/a.mp3"));
        player.play();
        // The fake's listener exists only once setFile has loaded the module, as the first test
        // shows, so these notifications must come after setFile. They stand in for the player
        // reporting that playback began, a duration of 120 s and a position of 60 s.
        factory.listener->playbackRestarted();
        factory.listener->durationChanged(120);
        factory.listener->positionChanged(60);
    }

    // The key press is sent straight to the seek bar, so it reaches the bar without the bar
    // needing focus.
    void key(Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(seekBar, &event);
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The button that changes is always the left one; `buttons` is the state during the event,
        // so a release passes Qt::NoButton.
        QMouseEvent event(type, at, seekBar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(seekBar, &event);
    }

    // Builds the style option the way a horizontal QSlider does for itself, so the style returns
    // the handle's drawn rectangle. The drag case presses at its centre to grab the handle rather
    // than click the groove.
    QPoint handleCentre() {
        QStyleOptionSlider option;
        option.initFrom(seekBar);
        option.orientation = Qt::Horizontal;
        option.minimum = seekBar->minimum();
        option.maximum = seekBar->maximum();
        option.sliderPosition = seekBar->sliderPosition();
        option.sliderValue = seekBar->value();
        return seekBar->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, seekBar)
            .center();
    }

    FakePlayerFactory factory;
    PlayerModule module{factory};
    MediaPlayer player{module, {}, nullptr};
    QSlider* seekBar = player.findChild<QSlider*>(QStringLiteral("seekBar"));
};

}  // namespace

TEST_F(MediaPlayerTest, TheModuleIsLoadedWhenAFileIsFirstSet) {
    // Before any file is set the factory has made no listener, so building the player does not
    // load the module.
    EXPECT_EQ(factory.listener, nullptr);
    player.setFile(QStringLiteral("/m/a.mp3"));
    ASSERT_NE(factory.backend, nullptr);
    EXPECT_EQ(factory.backend->loads, QStringList{QStringLiteral("/m/a.mp3")});

    QString reason;
    // The module path does not exist. The failure comes through the unavailable signal, possibly
    // later, which is why the test waits for it.
    PlayerModule missing(QStringLiteral("/nessuna/cartella/libzeb_mpv.so"));
    MediaPlayer unavailable(missing, {}, nullptr);
    QObject::connect(&unavailable, &MediaPlayer::unavailable,
                     [&reason](const QString& why) { reason = why; });
    unavailable.setFile(QStringLiteral("/m/a.mp3"));
    EXPECT_TRUE(waitUntil([&reason] { return !reason.isEmpty(); }));
}

// Each way the user moves the seek bar seeks to where its handle went; the moves that follow the
// player's position do not.
TEST_F(MediaPlayerTest, TheSeekBarSeeksWhicheverWayItIsMoved) {
    const struct {
        const char* what;
        std::function<void()> move;
        // The slider counts tenths of a second, so 5 s is one arrow step and 30 s is one page.
        // From 60 s: right arrow gives 65, page up gives 90, and end gives the duration of 120.
        double seconds;  // where the handle goes; -1 where the style decides
    } cases[] = {
        {"right arrow", [this] { key(Qt::Key_Right); }, 65},
        {"left arrow", [this] { key(Qt::Key_Left); }, 55},
        {"page up", [this] { key(Qt::Key_PageUp); }, 90},
        {"page down", [this] { key(Qt::Key_PageDown); }, 30},
        {"home", [this] { key(Qt::Key_Home); }, 0},
        {"end", [this] { key(Qt::Key_End); }, 120},
        {"wheel",
         [this] {
             QWheelEvent wheel(QPointF(10, 5), seekBar->mapToGlobal(QPointF(10, 5)), {}, QPoint(0, 120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(seekBar, &wheel);
         },
         -1},
        {"click on the groove",
         [this] {
             const QPoint at(seekBar->width() - 5, seekBar->height() / 2);
             send(QEvent::MouseButtonPress, at, Qt::LeftButton);
             send(QEvent::MouseButtonRelease, at, Qt::NoButton);
         },
         -1},
        {"drag",
         [this] {
             const QPoint from = handleCentre();
             send(QEvent::MouseButtonPress, from, Qt::LeftButton);
             send(QEvent::MouseMove, from + QPoint(40, 0), Qt::LeftButton);
             send(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::NoButton);
         },
         -1},
    };
    // Gives the seek bar a real width, so the groove click 5 px from the right edge and the 40 px
    // drag land well away from 60 s.
    player.resize(400, 300);
    playAtOneMinute();
    for (const auto& row : cases) {
        // Each case starts back at 60 s with no recorded seeks, so a handle moved by the previous
        // case does not carry over. This update must also move the handle without seeking.
        factory.listener->positionChanged(60);
        factory.backend->seeks.clear();
        row.move();
        if (factory.backend->seeks.empty()) {
            ADD_FAILURE() << "no seek: " << row.what;
            continue;
        }
        const double seconds = factory.backend->seeks.back();
        // A seek lands exactly where the handle went: position 650 in tenths means a seek to 65 s.
        EXPECT_EQ(seconds, seekBar->sliderPosition() / 10.0) << row.what;
        EXPECT_NE(seconds, 60) << row.what;
        if (row.seconds >= 0) {
            EXPECT_EQ(seconds, row.seconds) << row.what;
        }
    }
    factory.backend->seeks.clear();
    // Updates from the player must never seek, even when the duration of 30 falls below the
    // position of 61 and the slider has to clamp.
    factory.listener->positionChanged(61);
    factory.listener->durationChanged(30);
    EXPECT_TRUE(factory.backend->seeks.empty());
}

// Each distinct cache key is a distinct icon object. The play icon is there at the start, the
// pause icon while playing, and the play icon again after the pause. Two keys in all means neither
// icon is rebuilt on position updates or toggles.
TEST_F(MediaPlayerTest, ThePlayAndPauseIconsAreDrawnOnce) {
    const QAction* playPause = player.findChild<QAction*>(QStringLiteral("playPause"));
    std::set<qint64> icons{playPause->icon().cacheKey()};
    playAtOneMinute();
    for (int second = 61; second < 70; ++second) {
        factory.listener->positionChanged(second);
        icons.insert(playPause->icon().cacheKey());
    }
    player.findChild<QAction*>(QStringLiteral("playPause"))->trigger();
    factory.listener->positionChanged(70);
    icons.insert(playPause->icon().cacheKey());
    EXPECT_EQ(icons.size(), 2u);
}

// Subtitle files dropped on the viewer are added to the film and shown; other files are refused.
TEST_F(MediaPlayerTest, SubtitleFilesDroppedAreAddedAndShown) {
    playAtOneMinute();
    // Cleared first, so the final check proves that the drop itself turned subtitles on.
    factory.backend->subtitlesShown = false;
    const auto dropped = [this](const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&player, &enter);
        // A refused drag enter means no drop is sent; the lambda reports the refusal.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&player, &drop);
        return true;
    };
    // A list with no subtitle file is refused as a whole.
    EXPECT_FALSE(dropped({u"/m/note.txt"_qs, u"/m/b.mkv"_qs}));
    EXPECT_TRUE(dropped({u"/m/note.txt"_qs, u"/m/Film.IT.SRT"_qs, u"/m/Film.en.ass"_qs}));
    // Only the subtitle files are added, in the order dropped, with the extension matched whatever
    // its case (.SRT).
    EXPECT_EQ(factory.backend->subtitlesAdded, (QStringList{u"/m/Film.IT.SRT"_qs, u"/m/Film.en.ass"_qs}));
    EXPECT_TRUE(factory.backend->subtitlesShown);
}
