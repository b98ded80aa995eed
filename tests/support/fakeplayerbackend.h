/*
 * Stands in for PlayerBackend and plays nothing. Commands are recorded in public fields for the
 * test to inspect. The test sets size and begunAlready to decide what fileSize and dequeue return,
 * and it makes any notifications itself.
 */
#pragma once

#include "playerbackend.h"

#include <vector>

// A player that plays nothing and records what it is asked; the test makes its notifications.
class FakePlayerBackend final : public PlayerBackend {
public:
    explicit FakePlayerBackend(QWidget* area = nullptr) : m_area(area) {}

    QWidget* videoArea() override { return m_area; }
    // Every load appends its path and start position and leaves paused true until setPaused
    // changes it.
    void load(const QString& path, double start) override {
        loads.append(path);
        starts.push_back(start);
        paused = true;
    }
    void queue(const QString& path, double start) override {
        queued.append(path);
        queuedStarts.push_back(start);
    }
    // Once begunAlready is set, dequeue fails and keeps the queue. Otherwise it drops the last
    // queued path and succeeds even when nothing was queued.
    bool dequeue() override {
        if (begunAlready) return false;
        if (!queued.isEmpty()) queued.removeLast();
        return true;
    }
    void setPaused(bool value) override { paused = value; }
    void stop() override { ++stops; }
    qint64 fileSize() override { return size; }
    void seek(double seconds) override { seeks.push_back(seconds); }
    void setVolume(int) override {}
    void setMuted(bool) override {}
    void setStretched(bool) override {}
    void setTrack(MediaTrack::Kind kind, int id) override { tracksSet.push_back({kind, id}); }
    void setSubtitlesShown(bool shown) override { subtitlesShown = shown; }
    void addSubtitles(const QString& path) override { subtitlesAdded.append(path); }
    void setChapter(int value) override { chapter = value; }
    void setSpeed(double value) override { speed = value; }
    void setReplayGain(ReplayGain value) override { replayGain = value; }
    void savePicture(const QString& path) override { picturesSaved.append(path); }

    QStringList loads;
    std::vector<double> starts;
    QStringList queued;
    std::vector<double> queuedStarts;
    // fileSize returns this value, 1000 unless the test changes it.
    qint64 size = 1000;
    bool begunAlready = false;
    bool paused = true;
    int stops = 0;
    std::vector<double> seeks;
    std::vector<std::pair<MediaTrack::Kind, int>> tracksSet;
    bool subtitlesShown = true;
    QStringList subtitlesAdded;
    // Stays -1 until setChapter is called.
    int chapter = -1;
    double speed = 1;
    ReplayGain replayGain = ReplayGain::Off;
    QStringList picturesSaved;

private:
    QWidget* m_area;
};
