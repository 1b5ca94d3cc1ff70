#include "Rle8Encoder.h"

#include <algorithm>

namespace {

class Coder {
public:
    explicit Coder(std::vector<std::uint8_t>& out) : out_(out) {}

    // Moves the cursor forward to (x, y), rows counted from the bottom.
    void MoveTo(int x, int y) {
        if (y > y_ && x < x_) {
            Put(0, 0);
            x_ = 0;
            ++y_;
        }
        while (x != x_ || y != y_) {
            const int dx = std::min(x - x_, 255), dy = std::min(y - y_, 255);
            Put(0, 2);
            Put(std::uint8_t(dx), std::uint8_t(dy));
            x_ += dx;
            y_ += dy;
        }
    }

    // Codes pixels [begin, end) of the current row: runs of one index as runs, mixed
    // stretches as literals.
    void Span(const std::uint8_t* row, int begin, int end) {
        int i = begin;
        while (i < end) {
            int run = 1;
            while (i + run < end && run < 255 && row[i + run] == row[i]) ++run;
            if (run >= 3 || end - i < 3) {
                Put(std::uint8_t(run), row[i]);
                i += run;
                continue;
            }
            int literal = run;
            while (i + literal < end && literal < 254) {
                const int next = i + literal;
                if (next + 2 < end && row[next] == row[next + 1] && row[next] == row[next + 2])
                    break;
                ++literal;
            }
            if (literal < 3) {
                for (int k = 0; k < literal; ++k) Put(1, row[i + k]);
            } else {
                Put(0, std::uint8_t(literal));
                out_.insert(out_.end(), row + i, row + i + literal);
                if (literal & 1) out_.push_back(0);
            }
            i += literal;
        }
        x_ = end;
    }

    void End() { Put(0, 1); }

private:
    void Put(std::uint8_t a, std::uint8_t b) {
        out_.push_back(a);
        out_.push_back(b);
    }
    std::vector<std::uint8_t>& out_;
    int x_ = 0, y_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeRle8(const IndexedFrame& frame, const IndexedFrame* previous,
                                     int width, int height) {
    std::vector<std::uint8_t> out;
    Coder coder(out);
    // A gap of unchanged pixels shorter than this costs less to code than to pass over.
    const int kGap = 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = frame.data() + std::size_t(height - 1 - y) * std::size_t(width);
        const std::uint8_t* old =
            previous ? previous->data() + std::size_t(height - 1 - y) * std::size_t(width)
                     : nullptr;
        auto changed = [&](int x) { return !old || row[x] != old[x]; };
        int x = 0;
        while (x < width) {
            if (!changed(x)) {
                ++x;
                continue;
            }
            int end = x + 1, quiet = 0;
            for (int k = end; k < width && quiet < kGap; ++k) {
                if (changed(k)) {
                    end = k + 1;
                    quiet = 0;
                } else {
                    ++quiet;
                }
            }
            coder.MoveTo(x, y);
            coder.Span(row, x, end);
            x = end;
        }
    }
    coder.End();
    return out;
}
