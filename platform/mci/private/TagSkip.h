#pragma once

#include "ContentSniff.h"
#include "FileFeed.h"
#include "FileProbe.h"
#include "mci/Mci.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace mci {

// What the pipeline is given for a file that begins with ID3v2 tags. GStreamer's tag demuxer
// reads a whole tag into memory and nests a copy of itself for every tag that follows, so a
// tag of hundreds of megabytes costs as much memory, and thousands of stacked tags hold the
// open for seconds. Such a file is played from past its tags; one with more tags than any
// file holds is refused unread. The tags a tagger writes (a title, a cover picture) still go
// to the demuxer, which reads the title from them.
class TagSkip {
public:
    // At most two tags: a file may carry one of each of the two versions taggers write.
    static constexpr int kPlainTags = 2;
    // Above any cover picture a tagger embeds; the demuxer holds this much twice over.
    static constexpr std::uint64_t kPlainBytes = 16 << 20;

    // After the probe has passed `file`; opens it again only when it begins with a tag.
    TagSkip(const QByteArray& fileName, const FileProbe& file);

    // kOk, or kErrNotMediaFile for a file that is a stack of tags.
    Result Check() const { return result_; }
    // What the pipeline reads instead of the file, or null where it reads the file.
    std::shared_ptr<const FileFeed> Feed() const { return feed_; }
    // The first bytes after the tags (up to kFollowingBytes), which tell the file's format
    // where the tags tell only that they are tags; empty for a file without them, or whose
    // tags claim all of it.
    std::span<const std::uint8_t> Following() const { return following_; }
    static constexpr std::size_t kFollowingBytes = ContentSniff::kHeadBytes;

private:
    Result result_ = kOk;
    std::vector<std::uint8_t> following_;
    std::shared_ptr<const FileFeed> feed_;
};

}  // namespace mci
