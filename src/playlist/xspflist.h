#pragma once

#include "otherlists.h"

// XSPF, the XML Shareable Playlist Format, version 1: a playlist's trackList of tracks, each with its
// file's address in a location. Read as the XML says it is encoded; written in UTF-8.
OtherListReading decodeXspf(QByteArrayView bytes, const QString& listFolder);
QByteArray encodeXspf(const std::vector<Track>& tracks);
