#pragma once

#include "track.h"

#include <ostream>

// Failure messages show tracks as their names and paths.
inline void PrintTo(const Track& track, std::ostream* out) {
    *out << '{' << track.displayName.toStdString() << ", " << track.path.toStdString() << '}';
}
