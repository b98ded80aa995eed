// libFuzzer: the readers of the files kept beside the settings, the playlist's journal and the places
// where files were left, on any bytes; what each reads must write to a file that reads the same.
#include "playlistjournal.h"
#include "resumememory.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Positions are written to a tenth of a second.
bool samePoints(const std::vector<ResumePoint>& a, const std::vector<ResumePoint>& b) {
    const auto same = [](const ResumePoint& x, const ResumePoint& y) {
        return x.path == y.path && x.size == y.size &&
               std::abs(x.seconds - y.seconds) <= 0.05 * (1 + x.seconds * 1e-12);
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto journal = decodeJournal(bytes);
        journal && decodeJournal(encodeJournal(*journal)) != journal)
        std::abort();
    if (const auto points = decodeResumePoints(bytes)) {
        const auto again = decodeResumePoints(encodeResumePoints(*points));
        if (!again || !samePoints(*points, *again)) std::abort();
    }
    return 0;
}
