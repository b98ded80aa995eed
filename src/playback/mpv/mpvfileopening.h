#pragma once

#include "playerbackend.h"

struct mpv_handle;

// A file is opened and libmpv waits, its tracks not yet chosen: a film gets the subtitle files beside it, a
// sound the cover file beside it, and the listener chooses among the tracks, side files' included, so that
// no track starts only to be replaced.
void fileOpened(mpv_handle* mpv, PlayerBackend::Listener& listener);
