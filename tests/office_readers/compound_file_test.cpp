// The compound file reader follows the header, the allocation table and the directory of files
// built here, and refuses what it cannot follow.
#include "compound_file.h"

#include "compound_file_bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace orbelin::office {
namespace {

// Over one sector, so that the stream's head is read along its chain.
const QByteArray kText = QByteArray(700, 'w');

// One row: the streams the built file gets, and the name to ask for. Rows print as their name, so
// a failure doesn't dump the stream bytes.
struct FoundCase {
    const char* name;
    friend void PrintTo(const FoundCase& c, std::ostream* out) { *out << c.name; }
    std::vector<CompoundStream> streams;
    QString wanted;
};

class CompoundFileStreams : public ::testing::TestWithParam<FoundCase> {};

// The reader gets its bytes through a callback that holds `bytes` by reference, so `bytes` has to
// be declared before `file` and outlive it.
TEST_P(CompoundFileStreams, FindsTheStreamAndItsHead)
{
    const QByteArray bytes = CompoundFileBytes(GetParam().streams);
    CompoundFile file([&](qint64 offset, qsizetype size) { return ReadFrom(bytes, offset, size); }, bytes.size());
    ASSERT_TRUE(file.Open());
    const std::optional<CompoundFile::Stream> stream = file.TopStream(GetParam().wanted);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->size, static_cast<uint64_t>(kText.size()));
    // A limit of 1 << 20 is far above the 700 bytes, so the head is the whole stream. With a limit
    // of 10 the head stops inside the stream's first sector.
    EXPECT_EQ(file.Head(*stream, 1 << 20), kText);
    EXPECT_EQ(file.Head(*stream, 10), kText.left(10));
}

// Each wanted stream must hold kText, because the test compares every row with it. In "sibling"
// the other stream has 100 bytes of 'c', so picking the wrong one already fails on the size.
INSTANTIATE_TEST_SUITE_P(
    Files, CompoundFileStreams,
    ::testing::Values(
        FoundCase{"alone", {{QStringLiteral("WordDocument"), kText}}, QStringLiteral("WordDocument")},
        FoundCase{"caseIgnored", {{QStringLiteral("WordDocument"), kText}}, QStringLiteral("worddocument")},
        FoundCase{"sibling",
                  {{QStringLiteral("CompObj"), QByteArray(100, 'c')}, {QStringLiteral("Workbook"), kText}},
                  QStringLiteral("Workbook")}),
    [](const auto& row) { return std::string(row.param.name); });

// A missing name is no error of the file: Open succeeds and TopStream gives an empty optional.
TEST(CompoundFileStreams, NamesNoStreamThatIsNotThere)
{
    const QByteArray bytes = CompoundFileBytes({{QStringLiteral("Workbook"), kText}});
    CompoundFile file([&](qint64 offset, qsizetype size) { return ReadFrom(bytes, offset, size); }, bytes.size());
    ASSERT_TRUE(file.Open());
    EXPECT_FALSE(file.TopStream(QStringLiteral("WordDocument")));
}

struct RefusedCase {
    const char* name;
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
    QByteArray bytes;
};

// Takes the bytes by value, so the shared kWhole stays intact. The header keeps the sector size at
// 0x1E as a power of two: 7 stands for 1 << 7 = 128 bytes.
QByteArray WithSectorShift(QByteArray bytes, char shift)
{
    bytes[0x1E] = shift;
    return bytes;
}

// Built from kText during static initialisation, so it must stay below kText in this file.
const QByteArray kWhole = CompoundFileBytes({{QStringLiteral("WordDocument"), kText}});

class CompoundFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CompoundFileRefused, DoesNotOpen)
{
    const QByteArray& bytes = GetParam().bytes;
    CompoundFile file([&](qint64 offset, qsizetype size) { return ReadFrom(bytes, offset, size); }, bytes.size());
    EXPECT_FALSE(file.Open());
}

// The first three rows shorten the file: 300 bytes end inside the 512-byte header, 512 leave the
// header with no sector behind it, and 3 * 512 - 400 = 1136 end 112 bytes into the second sector
// after the header. The last two keep the length and change one byte each, so every other offset
// still holds.
INSTANTIATE_TEST_SUITE_P(Files, CompoundFileRefused,
                         ::testing::Values(RefusedCase{"headerCutShort", kWhole.left(300)},
                                           RefusedCase{"cutAfterTheHeader", kWhole.left(512)},
                                           RefusedCase{"cutWithinTheDirectory", kWhole.left(3 * 512 - 400)},
                                           RefusedCase{"noSignature", QByteArray(kWhole).replace(0, 1, "X")},
                                           RefusedCase{"unknownSectorSize", WithSectorShift(kWhole, 7)}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
