#pragma once

#include "mediatracks.h"

#include <QList>
#include <QMap>
#include <QString>

#include <mpv/client.h>

#include <cstdint>
#include <optional>

// What the player asks of libmpv beyond a call: its commands with their arguments, and the values of
// the nodes it answers with.

void setFlag(mpv_handle* mpv, const char* name, bool value);

// Plays the audio or subtitle track with that id; 0 for none.
void selectTrack(mpv_handle* mpv, MediaTrack::Kind kind, int id);

// Runs loadfile on the path with the flag ("replace" or "append"), to play from the start seconds on; the
// result is for the caller to free, when the command succeeded.
int loadFile(mpv_handle* mpv, const QString& path, const char* flag, double start, mpv_node* result);

// The value of a key of a node map, if there is one of that format.
const mpv_node* valueOf(const mpv_node& map, const char* key, mpv_format format);

// The playlist_entry_id of a loadfile command's result.
std::optional<std::int64_t> entryOf(const mpv_node& result);

// libmpv's "metadata": a map of the tags' names to their texts.
QMap<QString, QString> tagsOf(const mpv_event_property& property);

// libmpv's "track-list": its video, audio and subtitle tracks.
QList<MediaTrack> tracksOf(const mpv_node& list);
// libmpv's "chapter-list".
QList<Chapter> chaptersOf(const mpv_node& list);

// Runs a command of texts and waits for it; its error code.
int runCommand(mpv_handle* mpv, const QList<QByteArray>& words);
