// The viewer's choices through the real player module and libmpv, on media the test makes with ffmpeg: a
// film's languages, side subtitles and chapters, a sound's picture, and even loudness as heard.
#include "mediaplayer.h"
#include "playermodule.h"
#include "qtprinting.h"
#include "quietplayer.h"
#include "seekbar.h"
#include "waituntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = MediaTrack::Kind;

// Runs ffmpeg quietly in the folder; false when it fails.
bool ffmpeg(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("ffmpeg"), QStringList{u"-v"_qs, u"error"_qs, u"-y"_qs} + arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

QStringList args(const char* text) {
    return QString::fromUtf8(text).split(u' ');
}

// A film of six seconds: English sound by default, Italian sound titled "Doppiato", English subtitles
// inside, and the chapters "Inizio" and "Fine"; Italian subtitles in Windows-1252 in a Subs folder beside,
// and forced Italian ones (for Italian sound) beside it.
bool makeFilm(const QTemporaryDir& folder) {
    QFile chapters(folder.filePath(u"capitoli.txt"_qs));
    QFile inside(folder.filePath(u"inside.srt"_qs));
    QDir(folder.path()).mkpath(u"Subs"_qs);
    QFile italian(folder.filePath(u"Subs/Film.it.srt"_qs));
    if (!chapters.open(QIODevice::WriteOnly) || !inside.open(QIODevice::WriteOnly) ||
        !italian.open(QIODevice::WriteOnly))
        return false;
    chapters.write(
        ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=4000\ntitle=Inizio\n"
        "[CHAPTER]\nTIMEBASE=1/1000\nSTART=4000\nEND=6000\ntitle=Fine\n");
    inside.write("1\n00:00:00,000 --> 00:00:06,000\nhello\n");
    italian.write("1\n00:00:00,000 --> 00:00:06,000\nperch\xe9 citt\xe0\n");
    chapters.close();
    inside.close();
    italian.close();
    QFile::copy(italian.fileName(), folder.filePath(u"Film.ita.forced.srt"_qs));
    return ffmpeg(folder.path(),
                  args("-f lavfi -i testsrc=size=64x48:rate=5:duration=6 -f lavfi -i sine=440:d=6 -f lavfi "
                       "-i sine=880:d=6 -i inside.srt -i capitoli.txt -map 0 -map 1 -map 2 -map 3 "
                       "-map_chapters 4 -c:v libx264 -c:a aac -c:s srt -metadata:s:a:0 language=eng "
                       "-metadata:s:a:1 language=ita -metadata:s:a:1 title=Doppiato -metadata:s:s:0 "
                       "language=eng -disposition:a:0 default -disposition:a:1 0 Film.mkv")) &&
           QFile::copy(folder.filePath(u"Film.mkv"_qs), folder.filePath(u"Episodio2.mkv"_qs));
}

const MediaTrack* inUse(const PlayerState& state, Kind kind) {
    return selectedTrack(state.tracks(), kind);
}

// The language of the track of that kind in use, "-" for none.
QString languageInUse(const PlayerState& state, Kind kind) {
    const MediaTrack* track = inUse(state, kind);
    return track ? track->language : u"-"_qs;
}

bool loaded(MediaPlayer& player, const QString& path) {
    player.setFile(path);
    return waitUntil([&] {
        return player.state().shown() == PlayerState::Shown::Paused && inUse(player.state(), Kind::Audio);
    });
}

// The level of a WAV file that libmpv's writer made, in dB of full scale, and its highest peak.
struct Level {
    double rms = -1000;
    double peak = 0;
};

Level levelOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray wave = file.readAll();
    int tag = 0;
    int bits = 0;
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
        const char* body = wave.constData() + at + 8;
        if (wave.mid(at, 4) == "fmt ") {
            tag = qFromLittleEndian<quint16>(body);
            bits = qFromLittleEndian<quint16>(body + 14);
            if (tag == 0xfffe) tag = qFromLittleEndian<quint16>(body + 24);  // the extensible header's
        }
        if (wave.mid(at, 4) == "data" && (bits == 32 || bits == 16)) {
            const qsizetype count = std::min<qsizetype>(size, wave.size() - at - 8) / (bits / 8);
            double sum = 0;
            Level level;
            for (qsizetype i = count / 4; i < count * 3 / 4; ++i) {  // the middle, away from fades
                const char* sample = body + i * (bits / 8);
                const double value = tag == 3     ? double(qFromLittleEndian<float>(sample))
                                     : bits == 32 ? qFromLittleEndian<qint32>(sample) / 2147483648.0
                                                  : qFromLittleEndian<qint16>(sample) / 32768.0;
                sum += value * value;
                level.peak = std::max(level.peak, std::abs(value));
            }
            level.rms = 10 * std::log10(sum / double(count / 2));
            return level;
        }
        at += 8 + qsizetype(size);
    }
    return {};
}

}  // namespace

// Subtitles for foreign sound, what a pick teaches the next episode, and the chapters on the bar and the
// status line.
TEST(ViewerPlayback, AFilmsLanguagesSubtitlesAndChapters) {
    QTemporaryDir folder;
    ASSERT_TRUE(makeFilm(folder));
    PlayerModule module(builtPlayerModule());
    MediaPlayer player(module, quietFastPlayer(), nullptr);
    ASSERT_TRUE(loaded(player, folder.filePath(u"Film.mkv"_qs)));
    const PlayerState& state = player.state();
    EXPECT_EQ(languageInUse(state, Kind::Audio), u"en"_qs) << "the file's default";
    ASSERT_TRUE(inUse(state, Kind::Subtitles));
    EXPECT_EQ(inUse(state, Kind::Subtitles)->sideFile, folder.filePath(u"Subs/Film.it.srt"_qs))
        << "the whole Italian subtitles, not the forced ones, under English sound";
    EXPECT_EQ(languageInUse(state, Kind::Subtitles), u"it"_qs);

    player.selectNextTrack(Kind::Audio);
    player.selectTrack(Kind::Subtitles, 0);
    EXPECT_TRUE(waitUntil(
        [&] { return languageInUse(state, Kind::Audio) == u"it" && !inUse(state, Kind::Subtitles); }));
    ASSERT_TRUE(loaded(player, folder.filePath(u"Episodio2.mkv"_qs)));
    EXPECT_EQ(languageInUse(state, Kind::Audio), u"it"_qs) << "the next episode as the first was left";
    EXPECT_EQ(languageInUse(state, Kind::Subtitles), u"-"_qs);
    player.selectNextTrack(Kind::Subtitles);
    EXPECT_TRUE(waitUntil([&] { return languageInUse(state, Kind::Subtitles) == u"en"; }));
    EXPECT_EQ(player.choices().languages(), (LanguagePreference{u"it"_qs, u"en"_qs}));

    ASSERT_TRUE(waitUntil([&] { return state.chapters().size() == 2; }));
    EXPECT_EQ(state.chapters().at(1).title, u"Fine"_qs);
    EXPECT_EQ(player.findChild<SeekBar*>()->marks(), (QList<int>{0, 40}));
    player.stepChapter(1);
    EXPECT_TRUE(waitUntil([&] { return state.chapter() == 1; }));
    EXPECT_TRUE(state.statusText().startsWith(u"Episodio2.mkv — Fine — 0:0"_qs))
        << state.statusText().toStdString();
    player.setSpeed(1.54);
    EXPECT_TRUE(state.statusText().contains(u"— 1,5× —"_qs)) << state.statusText().toStdString();
}

// A sound's picture, its own or the cover beside it, is a still: no film plays. The media panel gets it
// as a file: the cover file, or the embedded picture written once into the cache.
TEST(ViewerPlayback, ASoundsPictureIsItsOwnOrTheCoverBesideIt) {
    QTemporaryDir folder;
    qputenv("XDG_CACHE_HOME", folder.filePath(u"cache"_qs).toUtf8());
    QDir(folder.path()).mkpath(u"disco"_qs);
    ASSERT_TRUE(
        ffmpeg(folder.path(), args("-f lavfi -i sine=d=2 -f lavfi -i color=red:size=64x32:d=1 -map 0 "
                                   "-map 1 -c:v png -disposition:v attached_pic -frames:v 1 con.flac")));
    ASSERT_TRUE(ffmpeg(folder.path(), args("-f lavfi -i sine=d=2 disco/senza.flac")));
    QImage(40, 40, QImage::Format_RGB32).save(folder.filePath(u"disco/Folder.PNG"_qs));
    PlayerModule module(builtPlayerModule());
    MediaPlayer player(module, quietFastPlayer(), nullptr);

    ASSERT_TRUE(loaded(player, folder.filePath(u"con.flac"_qs)));
    ASSERT_TRUE(waitUntil([&] { return !player.coverFile().isEmpty(); }));
    EXPECT_TRUE(player.coverFile().startsWith(folder.filePath(u"cache/zeb/copertine/"_qs)))
        << player.coverFile().toStdString();
    EXPECT_EQ(QImage(player.coverFile()).size(), QSize(64, 32));
    const QColor colour = QImage(player.coverFile()).pixelColor(10, 10);
    EXPECT_TRUE(colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
        << colour.name().toStdString();
    EXPECT_FALSE(player.state().showsMovingPicture());

    ASSERT_TRUE(loaded(player, folder.filePath(u"disco/senza.flac"_qs)));
    EXPECT_TRUE(waitUntil([&] { return player.coverFile() == folder.filePath(u"disco/Folder.PNG"_qs); }));
    player.play();
    EXPECT_TRUE(waitUntil([&] { return player.state().shown() == PlayerState::Shown::Playing; }));
    EXPECT_FALSE(player.state().showsMovingPicture());
}

// A FLAC and an Opus file of one loudness, each tagged by its own convention (ReplayGain against -18 LUFS,
// R128 against -23), play equally loud; a gain that would clip is held under full scale.
TEST(ViewerPlayback, EvenLoudnessFromEachFormatsOwnTags) {
    QTemporaryDir folder;
    ASSERT_TRUE(
        ffmpeg(folder.path(),
               args("-f lavfi -i sine=f=441:d=3,volume=4 -ac 2 -metadata "
                    "REPLAYGAIN_TRACK_GAIN=-6.00 -metadata REPLAYGAIN_ALBUM_GAIN=-3.00 "
                    "-metadata REPLAYGAIN_TRACK_PEAK=0.35 -metadata REPLAYGAIN_ALBUM_PEAK=0.35 tono.flac")));
    ASSERT_TRUE(
        ffmpeg(folder.path(), args("-f lavfi -i sine=f=441:d=3,volume=4 -ac 2 -c:a libopus -metadata "
                                   "R128_TRACK_GAIN=-2816 -metadata R128_ALBUM_GAIN=-2048 tono.opus")));
    ASSERT_TRUE(
        ffmpeg(folder.path(), args("-f lavfi -i sine=f=441:d=3,volume=7 -ac 2 -metadata "
                                   "REPLAYGAIN_TRACK_GAIN=+12.00 -metadata REPLAYGAIN_TRACK_PEAK=0.62 "
                                   "forte.flac")));
    PlayerModule module(builtPlayerModule());
    const auto heard = [&](const char* file, Loudness loudness) {
        const QString output = folder.filePath(QString::fromUtf8(file) + u".wav"_qs);
        {
            MediaPlayer player(
                module, {false, {u"ao=pcm"_qs, u"ao-pcm-file="_qs + output, u"untimed=yes"_qs}}, nullptr);
            player.setVolume(100);
            player.setLoudness(loudness);
            bool ended = false;
            QObject::connect(&player, &MediaPlayer::endOfStream, [&ended] { ended = true; });
            player.setFile(folder.filePath(QString::fromUtf8(file)));
            player.play();
            EXPECT_TRUE(waitUntil([&ended] { return ended; })) << file;
        }
        return levelOf(output);
    };
    const Level flac = heard("tono.flac", Loudness::Off);
    EXPECT_NEAR(heard("tono.flac", Loudness::Track).rms, flac.rms - 6, 0.1);
    EXPECT_NEAR(heard("tono.flac", Loudness::Album).rms, flac.rms - 3, 0.1);
    EXPECT_NEAR(heard("tono.opus", Loudness::Track).rms, flac.rms - 6, 0.5) << "R128 gains, not twice +5 dB";
    EXPECT_NEAR(heard("tono.opus", Loudness::Automatic).rms, flac.rms - 3, 0.5) << "the album's, in order";
    const Level loud = heard("forte.flac", Loudness::Track);
    EXPECT_GT(loud.peak, 0.9);
    EXPECT_LE(loud.peak, 1.0) << "+12 dB on a peak of 0.62 would clip";
}
