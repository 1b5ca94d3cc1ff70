// The AVI index check over indexes built in memory against one movi list: an index that can
// describe the list passes, whichever of the two offset conventions it uses; one that cannot
// is damaged.
#include "AviIndexCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using mci::AviIndexCheck;

// A movi list whose type sits at 1000 and whose chunks fill the 800 bytes after it.
constexpr AviIndexCheck::Place kPlace{1000, 1804, 1804};

struct Entry {
    std::uint32_t offset;
    std::uint32_t size;
};

std::vector<std::uint8_t> Index(const std::vector<Entry>& entries) {
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    };
    for (const Entry& e : entries) {
        for (char c : {'0', '0', 'd', 'c'}) bytes.push_back(std::uint8_t(c));
        put(0x10);
        put(e.offset);
        put(e.size);
    }
    return bytes;
}

// Ten chunks of 72 bytes of data each, one after another from the list's first byte.
std::vector<Entry> Chunks(std::uint32_t base) {
    std::vector<Entry> entries;
    for (std::uint32_t i = 0; i < 10; ++i) entries.push_back({base + 4 + i * 80, 72});
    return entries;
}

struct Case {
    const char* name;
    std::vector<Entry> entries;
    bool damaged;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Entry> With(std::vector<Entry> entries, std::size_t at, Entry entry) {
    entries[at] = entry;
    return entries;
}

std::vector<Entry> ManyEmpty(std::size_t count) {
    return std::vector<Entry>(count, Entry{4, 0});
}

class AviIndex : public ::testing::TestWithParam<Case> {};

TEST_P(AviIndex, IsDamagedWhenItCannotDescribeTheList) {
    EXPECT_EQ(AviIndexCheck::Damaged(kPlace, Index(GetParam().entries)), GetParam().damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, AviIndex,
    ::testing::Values(
        Case{"FromTheListsType", Chunks(0), false}, Case{"FromTheFilesStart", Chunks(1000), false},
        Case{"Empty", {}, false},
        Case{"LastChunkEndingWithTheList", With(Chunks(0), 9, {4 + 9 * 80, 72}), false},
        Case{"AChunkPastTheList", With(Chunks(0), 9, {4 + 9 * 80, 73 + 8}), true},
        Case{"AChunkBeforeTheList", With(Chunks(1000), 3, {900, 72}), true},
        // More entries than the list could hold chunk headers.
        Case{"MoreEntriesThanChunks", ManyEmpty(101), true},
        Case{"AsManyEntriesAsChunks", ManyEmpty(100), false},
        Case{"OneChunkIndexedOverAndOver", std::vector<Entry>(30, Entry{4, 72}), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
