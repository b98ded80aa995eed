#include "playerstate.h"

#include "fakeplayerbackend.h"
#include "qtprinting.h"

#include <gtest/gtest.h>

void PrintTo(PlayerState::Shown shown, std::ostream* out) {
    static const char* const kNames[] = {"Stopped", "Loading", "Playing", "Paused", "Failed"};
    *out << kNames[int(shown)];
}

namespace {

using Shown = PlayerState::Shown;
using namespace Qt::StringLiterals;

// Plays steps, separated by spaces, through the state and a fake player of files of 1000 bytes. The intents:
// "file" sets /m/a.mp3, "play", "press" (play/pause), "stop". The player's notifications: "restart" (playback
// starts, after loading or a seek), "echo" (it reports the pause flag it was last set to), "paused" (it
// pauses by itself), "end", "empty" (played nothing), "fail", "pos=S" and "dur=S" in seconds, "tagged" (it
// reads an artist and a title from the file's tags), "titled" (a title alone). For the resume memory: "other"
// sets /m/b.mp3, "queue" queues /m/a.mp3 and "begun" tells that it began; "size=N" makes the player's files N
// bytes long; "keep" keeps the place of the file playing, "noticed" ends the notice of a resume.
void play(PlayerState& state, FakePlayerBackend& player, const QString& steps) {
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        const double seconds = step.section(u'=', 1).toDouble();
        if (step == u"file") state.setFile(QStringLiteral("/m/a.mp3"));
        if (step == u"play") state.play();
        if (step == u"press") state.togglePause();
        if (step == u"stop") state.stop();
        if (step == u"restart") state.playbackRestarted();
        if (step == u"echo") state.pausedChanged(player.paused);
        if (step == u"paused") state.pausedChanged(player.paused = true);
        if (step == u"end") state.fileEnded(TrackEnd::Played, {});
        if (step == u"empty") state.fileEnded(TrackEnd::PlayedNothing, {});
        if (step == u"fail") state.fileEnded(TrackEnd::CouldNotPlay, QStringLiteral("formato sconosciuto"));
        if (step.startsWith(u"pos=")) state.positionChanged(seconds);
        if (step.startsWith(u"dur=")) state.durationChanged(seconds);
        if (step == u"tagged") state.tagsChanged({{u"artist"_s, u"Mina"_s}, {u"title"_s, u"Parole"_s}});
        if (step == u"titled") state.tagsChanged({{u"TITLE"_s, u"Parole"_s}});
        if (step == u"other") state.setFile(QStringLiteral("/m/b.mp3"));
        if (step == u"queue") state.queue(QStringLiteral("/m/a.mp3"));
        if (step == u"begun") state.queuedStarted();
        if (step.startsWith(u"size=")) player.size = qint64(seconds);
        if (step == u"keep") state.keepPlace();
        if (step == u"noticed") state.endResumeNotice();
    }
}

}  // namespace

TEST(PlayerState, TheStateShownFollowsTheIntentsAndThePlayer) {
    const struct {
        const char* steps;
        Shown shown;
        const char* status;
        bool playerPaused;  // the pause flag the player was last set to
        int loads;
    } cases[] = {
        {"", Shown::Stopped, "Fermo", true, 0},
        {"file play", Shown::Loading, "a.mp3 — 0:00 / 0:00 — Caricamento", false, 1},
        {"file play restart dur=200 pos=65", Shown::Playing, "a.mp3 — 1:05 / 3:20 — In riproduzione", false,
         1},
        {"file play restart press echo", Shown::Paused, "a.mp3 — 0:00 / 0:00 — In pausa", true, 1},
        // A seek while paused stays paused, and play/pause then plays.
        {"file play restart press echo restart", Shown::Paused, "a.mp3 — 0:00 / 0:00 — In pausa", true, 1},
        {"file play restart press echo restart press echo", Shown::Playing,
         "a.mp3 — 0:00 / 0:00 — In riproduzione", false, 1},
        // Two presses before the player reports either.
        {"file play restart press press", Shown::Playing, "a.mp3 — 0:00 / 0:00 — In riproduzione", false, 1},
        {"file play restart press press echo", Shown::Playing, "a.mp3 — 0:00 / 0:00 — In riproduzione", false,
         1},
        // Play/pause while loading pauses; the file then starts paused.
        {"file play press", Shown::Loading, "a.mp3 — 0:00 / 0:00 — Caricamento", true, 1},
        {"file play press echo restart", Shown::Paused, "a.mp3 — 0:00 / 0:00 — In pausa", true, 1},
        {"file play restart paused", Shown::Paused, "a.mp3 — 0:00 / 0:00 — In pausa", true, 1},
        {"file play restart pos=3 end", Shown::Stopped, "a.mp3 — 0:03 / 0:00 — Fermo", false, 1},
        {"file play restart empty", Shown::Stopped, "a.mp3 — 0:00 / 0:00 — Fermo", false, 1},
        {"file play fail", Shown::Failed, "a.mp3 — 0:00 / 0:00 — Errore: formato sconosciuto", false, 1},
        // After an end, play/pause plays the file again from its start.
        {"file play restart end press", Shown::Loading, "a.mp3 — 0:00 / 0:00 — Caricamento", false, 2},
        {"file play restart pos=3 stop", Shown::Stopped, "a.mp3 — 0:00 / 0:00 — Fermo", false, 1},
        // A start reported after a stop belongs to the stopped file.
        {"file play stop restart", Shown::Stopped, "a.mp3 — 0:00 / 0:00 — Fermo", false, 1},
        {"press", Shown::Stopped, "Fermo", true, 0},
        // The name is the tags' when they have one, and the file's again for the next file.
        {"file play restart tagged pos=5", Shown::Playing, "Mina – Parole — 0:05 / 0:00 — In riproduzione",
         false, 1},
        {"file play restart titled press echo", Shown::Paused, "Parole — 0:00 / 0:00 — In pausa", true, 1},
        {"file play restart tagged end file", Shown::Loading, "a.mp3 — 0:00 / 0:00 — Caricamento", true, 2},
    };
    for (const auto& row : cases) {
        FakePlayerBackend player;
        PlayerState state;
        state.setBackend(&player);
        play(state, player, QString::fromUtf8(row.steps));
        EXPECT_EQ(state.shown(), row.shown) << row.steps;
        EXPECT_EQ(state.statusText(), QString::fromUtf8(row.status)) << row.steps;
        EXPECT_EQ(player.paused, row.playerPaused) << row.steps;
        EXPECT_EQ(player.loads.size(), row.loads) << row.steps;
    }
}

// /m/a.mp3 of 1000 bytes left at 2:10 before the steps, or not; where it is remembered after them, where
// the player was told to start the file it loaded or queued last, and what the status line says.
TEST(PlayerState, ALongFilePlaysOnFromWhereItWasLeft) {
    const struct {
        bool leftBefore;
        const char* steps;
        std::optional<double> leftAfter;
        double start;
        const char* status;
    } cases[] = {
        {false, "file play restart dur=400 pos=130 other", 130, 0, "b.mp3 — 0:00 / 0:00 — Caricamento"},
        {false, "file play restart dur=400 pos=130 stop", 130, 0, "a.mp3 — 0:00 / 6:40 — Fermo"},
        {false, "file play restart dur=400 pos=100 keep", 100, 0, "a.mp3 — 1:40 / 6:40 — In riproduzione"},
        // Songs, a start, an ending: from the beginning next time.
        {false, "file play restart dur=299 pos=130 stop", std::nullopt, 0, "a.mp3 — 0:00 / 4:59 — Fermo"},
        {true, "file play restart dur=400 pos=29 stop", std::nullopt, 130, "a.mp3 — 0:00 / 6:40 — Fermo"},
        {true, "file play restart dur=400 pos=341 other", std::nullopt, 0,
         "b.mp3 — 0:00 / 0:00 — Caricamento"},
        {true, "file play restart end", std::nullopt, 130, "a.mp3 — 2:10 / 0:00 — Fermo"},
        // Resumed: the notice takes the state's place until it is over.
        {true, "file play", 130, 130, "a.mp3 — 2:10 / 0:00 — Caricamento"},
        {true, "file play restart", 130, 130, "a.mp3 — 2:10 / 0:00 — Ripreso da 2:10"},
        {true, "file play restart noticed", 130, 130, "a.mp3 — 2:10 / 0:00 — In riproduzione"},
        {true, "file play restart press echo", 130, 130, "a.mp3 — 2:10 / 0:00 — In pausa"},
        // Stopped while loading, or unplayable for now: the place stays.
        {true, "file play stop", 130, 130, "a.mp3 — 0:00 / 0:00 — Fermo"},
        {true, "file play fail", 130, 130, "a.mp3 — 2:10 / 0:00 — Errore: formato sconosciuto"},
        // Another file in its place, of another size: from its beginning.
        {true, "size=999 file play restart", std::nullopt, 130, "a.mp3 — 0:00 / 0:00 — In riproduzione"},
        // Queued: it starts from its place; the file before played to its end, and is forgotten.
        {true, "other play restart queue", 130, 130, "b.mp3 — 0:00 / 0:00 — In riproduzione"},
        {true, "other play restart queue begun restart", 130, 130, "a.mp3 — 2:10 / 0:00 — Ripreso da 2:10"},
        // The file playing, queued again (Continuo, one track): it plays to its end first.
        {true, "file play restart queue begun", std::nullopt, 0, "a.mp3 — 0:00 / 0:00 — Caricamento"},
    };
    for (const auto& row : cases) {
        FakePlayerBackend player;
        ResumeMemory memory;
        if (row.leftBefore) memory.left(QStringLiteral("/m/a.mp3"), 1000, 130, 400);
        PlayerState state;
        state.setBackend(&player);
        state.setMemory(&memory);
        play(state, player, QString::fromUtf8(row.steps));
        const std::optional<ResumePoint> left = memory.find(QStringLiteral("/m/a.mp3"));
        EXPECT_EQ(left ? std::optional(left->seconds) : std::nullopt, row.leftAfter) << row.steps;
        const std::vector<double>& starts = player.queuedStarts.empty() ? player.starts : player.queuedStarts;
        EXPECT_EQ(starts.empty() ? 0 : starts.back(), row.start) << row.steps;
        EXPECT_EQ(state.statusText(), QString::fromUtf8(row.status)) << row.steps;
    }
}

// The keys' choices among a film's tracks and chapters, the pace's bounds, and the tracks kept with the
// place where the film was left.
TEST(PlayerStateChoices, TracksChaptersAndPaceStayWithinTheFile) {
    FakePlayerBackend player;
    ResumeMemory memory;
    PlayerState state;
    state.setBackend(&player);
    state.setMemory(&memory);
    state.setFile(u"/v/Film.mkv"_s);
    EXPECT_FALSE(state.nextTrack(MediaTrack::Kind::Audio)) << "no tracks told yet";
    const auto tracks = [&state](int audio, int subtitles) {
        QList<MediaTrack> list;
        for (int id = 1; id <= 2; ++id) {
            list.append({MediaTrack::Kind::Audio, id, {}, {}, false, false, id == audio, false, {}});
            list.append({MediaTrack::Kind::Subtitles, id, {}, {}, false, false, id == subtitles, false, {}});
        }
        state.tracksChanged(list);
    };
    tracks(2, 2);
    EXPECT_EQ(state.nextTrack(MediaTrack::Kind::Audio), 1) << "round to the first";
    EXPECT_EQ(state.nextTrack(MediaTrack::Kind::Subtitles), 0) << "after the last, none";
    tracks(2, 0);
    EXPECT_EQ(state.nextTrack(MediaTrack::Kind::Subtitles), 1);

    state.chaptersChanged({{u"Uno"_s, 0}, {{}, 300}});
    state.chapterChanged(0);
    state.stepChapter(-1);
    EXPECT_EQ(player.chapter, -1) << "nothing before the first";
    state.stepChapter(1);
    EXPECT_EQ(player.chapter, 1);
    state.stepChapter(1);
    EXPECT_EQ(state.chapter(), 1) << "nothing past the last";

    EXPECT_EQ(state.setSpeed(2.37), 2.0);
    EXPECT_EQ(state.setSpeed(0.1), 0.5);
    EXPECT_DOUBLE_EQ(state.setSpeed(1.26), 1.3);
    EXPECT_DOUBLE_EQ(player.speed, 1.3);

    state.playbackRestarted();
    state.durationChanged(3600);
    state.positionChanged(600);
    EXPECT_TRUE(state.statusText().startsWith(u"Film.mkv — Capitolo 2 — 10:00 / 1:00:00 — 1,3× —"_s))
        << state.statusText().toStdString();
    state.setSubtitlesShown(false);
    state.keepPlace();
    EXPECT_EQ(state.keptTracks(u"/v/Film.mkv"_s), (TrackChoice{2, 0})) << "subtitles hidden are kept as none";
}
