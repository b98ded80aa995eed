#pragma once

#include "otherlists.h"

// PLS: a "[playlist]" section of "FileN=location" lines, N from 1, with "TitleN=" and "LengthN=" beside
// them. Read by decodeText's rule and written in UTF-8.
OtherListReading decodePls(QByteArrayView bytes, const QString& listFolder);
QByteArray encodePls(const std::vector<Track>& tracks, const QString& listFolder);
