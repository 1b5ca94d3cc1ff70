// The byte reader on short byte strings: every read answers from inside its bytes or fails,
// and a failure stays.
#include "core/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Width { U8, Le16, Be16, Le32, Be32 };

struct Read {
    const char* name;
    Bytes bytes;
    Width width;
    std::size_t at;
    std::optional<std::uint32_t> value;  // nothing: the read fails
};

void PrintTo(const Read& r, std::ostream* os) {
    *os << r.name;
}

std::uint32_t ReadWidth(ByteReader& reader, Width width, std::size_t at) {
    switch (width) {
        case Width::U8:
            return reader.U8(at);
        case Width::Le16:
            return reader.Le16(at);
        case Width::Be16:
            return reader.Be16(at);
        case Width::Le32:
            return reader.Le32(at);
        case Width::Be32:
            return reader.Be32(at);
    }
    return 0;
}

constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();

const Read kReads[] = {
    {"Le32", {0x78, 0x56, 0x34, 0x12}, Width::Le32, 0, 0x12345678},
    {"Be32", {0x12, 0x34, 0x56, 0x78}, Width::Be32, 0, 0x12345678},
    {"Le32AllBitsSet", {0xff, 0xff, 0xff, 0xff}, Width::Le32, 0, 0xffffffff},
    {"Le16AtAnOffset", {0x00, 0xcd, 0xab}, Width::Le16, 1, 0xabcd},
    {"Be16EndingAtTheEnd", {0x00, 0xab, 0xcd}, Width::Be16, 1, 0xabcd},
    {"U8Last", {1, 2, 3}, Width::U8, 2, 3},
    {"Le32OneByteShort", {1, 2, 3}, Width::Le32, 0, std::nullopt},
    {"Be32OneByteShort", {1, 2, 3, 4}, Width::Be32, 1, std::nullopt},
    {"Le16OneByteLeft", {1, 2, 3}, Width::Le16, 2, std::nullopt},
    {"Be16OnNothing", {}, Width::Be16, 0, std::nullopt},
    {"U8AtTheEnd", {1, 2, 3}, Width::U8, 3, std::nullopt},
    {"Le32WhereTheOffsetWouldWrap", {1, 2, 3, 4}, Width::Le32, kFar - 1, std::nullopt},
    {"U8AtTheLastOffset", {1, 2, 3, 4}, Width::U8, kFar, std::nullopt},
};

class ByteRead : public ::testing::TestWithParam<Read> {};

TEST_P(ByteRead, AnswersInsideOrFailsWithZero) {
    const Read& r = GetParam();
    ByteReader reader(r.bytes);
    const std::uint32_t value = ReadWidth(reader, r.width, r.at);
    EXPECT_EQ(reader.Failed(), !r.value);
    EXPECT_EQ(value, r.value.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(Reads, ByteRead, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ByteReader, AFailureStaysWhileLaterReadsStillAnswer) {
    const Bytes bytes = {1, 2, 3, 4};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.Le32(2), 0u);
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Le16(0), 0x0201u);
    EXPECT_TRUE(reader.Failed());
}

TEST(ByteReader, AskingNeverFailsAReaderButReadingDoes) {
    const Bytes bytes = {'R', 'I', 'F', 'F'};
    ByteReader reader(bytes);
    EXPECT_TRUE(reader.Matches(0, "RIFF"));
    EXPECT_FALSE(reader.Matches(2, "FF  "));
    EXPECT_FALSE(reader.Has(kFar, 1));
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Tag(1), "");
    EXPECT_TRUE(reader.Failed());
}

// A part keeps its place in the input, however deep it is cut from it.
TEST(ByteReader, PartsKnowWhereTheyLie) {
    const Bytes bytes = {0, 1, 2, 3, 4, 5, 6, 7};
    ByteReader whole(bytes, 100);
    ByteReader middle = whole.Sub(2, 4);
    EXPECT_EQ(middle.Offset(), 102u);
    ByteReader rest = middle.From(1);
    EXPECT_EQ(rest.Offset(), 103u);
    EXPECT_EQ(rest.Size(), 3u);
    EXPECT_EQ(rest.U8(0), 3);
    EXPECT_EQ(whole.First(3).Size(), 3u);
    EXPECT_EQ(whole.First(30).Size(), 8u);
    EXPECT_FALSE(whole.Failed());
    EXPECT_EQ(middle.From(4).Size(), 0u);  // the end itself is a place
    EXPECT_FALSE(middle.Failed());
}

TEST(ByteReader, APartPastTheEndIsEmptyAndFailsBoth) {
    const Bytes bytes = {0, 1, 2, 3};
    for (const auto& [at, size] : {std::pair<std::size_t, std::size_t>{2, 3}, {5, 0}, {1, kFar}}) {
        ByteReader whole(bytes);
        const ByteReader part = whole.Sub(at, size);
        EXPECT_TRUE(part.Failed()) << at << "+" << size;
        EXPECT_EQ(part.Size(), 0u) << at << "+" << size;
        EXPECT_TRUE(whole.Failed()) << at << "+" << size;
    }
    ByteReader whole(bytes);
    EXPECT_TRUE(whole.From(5).Failed());
    EXPECT_TRUE(whole.Failed());
}

}  // namespace
