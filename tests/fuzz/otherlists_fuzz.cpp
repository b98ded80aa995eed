// libFuzzer: the readers of other players' lists on any bytes, in each format. Whatever a reader takes,
// its names follow its files' names, so every format must write it to a list that reads back the same,
// with nothing left out as remote.
#include "otherlists.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString kFuzzListFolder = QStringLiteral("/home/anna/Liste");
constexpr ListFormat kFuzzFormats[] = {ListFormat::M3u, ListFormat::Pls, ListFormat::Xspf};

void checkWrittenInEveryFormat(const std::vector<Track>& tracks) {
    for (const ListFormat format : kFuzzFormats) {
        const OtherListReading again =
            decodeOtherList(format, encodeOtherList(format, tracks, kFuzzListFolder), kFuzzListFolder);
        if (!again.list || again.list->tracks != tracks || again.list->remote != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const ListFormat format : kFuzzFormats) {
        const OtherListReading reading = decodeOtherList(format, bytes, kFuzzListFolder);
        if (reading.list.has_value() == !reading.problem.isEmpty()) std::abort();
        if (reading.list) checkWrittenInEveryFormat(reading.list->tracks);
    }
    return 0;
}
