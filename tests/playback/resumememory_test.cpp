#include "resumememory.h"

#include "qtprinting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void PrintTo(const ResumePoint& point, std::ostream* out) {
    *out << point.path.toStdString() << " at " << point.seconds << " s, " << point.size << " bytes";
}

TEST(ResumeMemory, OnlyALongFileLeftPastItsStartAndBeforeItsLastMinuteIsRemembered) {
    const struct {
        double seconds;
        double duration;
        qint64 size;
        bool remembered;
    } cases[] = {
        {130, 400, 5, true},   {130, 300, 5, true},   {130, 299.9, 5, false}, {30, 400, 5, true},
        {29.9, 400, 5, false}, {339.9, 400, 5, true}, {340, 400, 5, false},   {130, 0, 5, false},
        {130, 400, 0, false},  {7200, 9000, 5, true},
    };
    for (const auto& row : cases) {
        ResumeMemory memory;
        memory.left(QStringLiteral("/v/Film.mkv"), 999, 60, 400);
        memory.left(QStringLiteral("/v/Film.mkv"), row.size, row.seconds, row.duration);
        const std::optional<ResumePoint> expected =
            row.remembered ? std::optional(ResumePoint{QStringLiteral("/v/Film.mkv"), row.size, row.seconds})
                           : std::nullopt;
        EXPECT_EQ(memory.find(QStringLiteral("/v/Film.mkv")), expected)
            << row.seconds << " of " << row.duration;
    }
}

// The memory stays bounded, and a file left again moves to the front, so that the oldest go first.
TEST(ResumeMemory, TheLatestFilesAreKeptLatestFirst) {
    ResumeMemory memory;
    for (int i = 0; i <= int(ResumeMemory::kMaxResumePoints); ++i)
        memory.left(QString::number(i), 1, 100, 400);
    memory.left(QStringLiteral("1"), 1, 200, 400);
    memory.left(QStringLiteral("nuovo"), 1, 100, 400);
    ASSERT_EQ(memory.points().size(), ResumeMemory::kMaxResumePoints);
    EXPECT_EQ(memory.points()[0].path, QStringLiteral("nuovo"));
    EXPECT_EQ(memory.points()[1], (ResumePoint{QStringLiteral("1"), 1, 200}));
    EXPECT_EQ(memory.points().back().path, QStringLiteral("3"));
    EXPECT_FALSE(memory.find(QStringLiteral("0")));
    EXPECT_FALSE(memory.find(QStringLiteral("2")));
}

// What reads back is the fuzzer's to check.
TEST(ResumeMemory, TheFileIsALineAFileAndLinesThatCannotBeReadAreLeftOut) {
    EXPECT_EQ(encodeResumePoints({{u"/v/a\tb\\n\nc.mkv"_s, 7, 130.5}, {u"/v/Città.mp3"_s, 1LL << 40, 3600}}),
              QByteArrayLiteral("ZEB posizioni\n/v/a\\tb\\\\n\\nc.mkv\tposizione=130.5\tdimensione=7\n"
                                "/v/Città.mp3\tposizione=3600.0\tdimensione=1099511627776\n"));
    EXPECT_EQ(encodeResumePoints({{u"/v/f.mkv"_s, 7, 1, {2, 0}}}),
              QByteArrayLiteral("ZEB posizioni\n/v/f.mkv\tposizione=1.0\tdimensione=7\taudio=2\tsottotitoli=0\n"));
    const struct {
        const char* bytes;
        std::optional<std::vector<ResumePoint>> points;
    } cases[] = {
        {"", std::nullopt},
        {"ZEB posizione\n/a\tposizione=1\tdimensione=2\n", std::nullopt},
        // Written by hand on another system; fields in another order, and one not known here.
        {"ZEB posizioni\r\n/a\tdimensione=2\tlingua=ita\tposizione=1.5\r\n", {{{u"/a"_s, 2, 1.5}}}},
        // The tracks it was left with; a bad one is not kept.
        {"ZEB posizioni\n/a\tposizione=1\tdimensione=2\taudio=2\tsottotitoli=0\n/b\tposizione=1\tdimensione=2\t"
         "audio=-1\tsottotitoli=x\n",
         {{{u"/a"_s, 2, 1, {2, 0}}, {u"/b"_s, 2, 1}}}},
        // No path, no size, an endless position, a bad escape: left out; the first of a path holds.
        {"ZEB posizioni\n\tposizione=1\tdimensione=2\n/b\tposizione=1\n/d\tposizione=inf\tdimensione=2\n"
         "/e\\x\tposizione=1\tdimensione=2\n/a\tposizione=1\tdimensione=2\n/a\tposizione=9\tdimensione=2\n",
         {{{u"/a"_s, 2, 1}}}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(decodeResumePoints(QByteArray(row.bytes)), row.points) << row.bytes;
}
