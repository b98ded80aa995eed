#pragma once

#include "otherlists.h"

// M3U and M3U8: a location a line; lines that begin with "#" ("#EXTM3U", "#EXTINF:…") are comments.
// Both are read by decodeText's rule and written in UTF-8, the same bytes for both.
OtherListReading decodeM3u(QByteArrayView bytes, const QString& listFolder);
QByteArray encodeM3u(const std::vector<Track>& tracks, const QString& listFolder);
