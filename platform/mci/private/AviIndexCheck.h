#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mci {

// A look at an AVI file's index ("idx1", after the "movi" list that holds the stream data)
// before the demuxer sees it. The demuxer takes the index on trust: every entry it holds is a
// frame, wherever it points, so an index of garbage entries makes a clip of seconds one of
// hours whose frames are not there, and the play hangs reading them. An index is damaged when
// it cannot describe the movi list at all: more entries than the list could hold chunks,
// chunks together larger than the list, or a chunk outside it. Real indexes, sloppy
// flags and all, describe chunks that lie in the list.
//
// Pure but for Read(); any bytes at all; safe to fuzz.
class AviIndexCheck {
public:
    // Where the index would be: the movi list's body and the chunk after the list.
    struct Place {
        std::uint64_t moviBegin = 0;  // the list's type ("movi"), where index offsets count from
        std::uint64_t moviEnd = 0;
        std::uint64_t index = 0;  // the header of the chunk after the list
    };

    // An index beyond this (a million entries: hours of video and sound) is left unchecked
    // rather than read whole at open.
    static constexpr std::uint64_t kMostIndexBytes = 16 << 20;

    // From a file's first bytes (the top-level chunks up to the movi list's header, which
    // writers put within the first few kilobytes); nothing when not AVI or not found there.
    static std::optional<Place> Locate(std::span<const std::uint8_t> head, std::uint64_t fileSize);
    // The chunk at `place.index` when it is an index of at most kMostIndexBytes, from `fd`
    // (any offset; the descriptor's own position is not used). Empty when there is none.
    static std::optional<std::span<const std::uint8_t>> Read(int fd, const Place& place,
                                                             std::vector<std::uint8_t>& into);
    // Whether `index`, the body of an "idx1" chunk, cannot describe the movi list at `place`.
    static bool Damaged(const Place& place, std::span<const std::uint8_t> index);
};

}  // namespace mci
