#pragma once

#include <gst/gst.h>

namespace mci {

// Whether a pipeline that has not prerolled never will: a parser reading the file itself (a
// task on its sink pad, in pull mode) has stopped that task without making a single stream.
// Stopping means it met the end or an error; with no stream, nothing downstream can preroll.
//
// Needed because the parser (parsebin, as decodebin before it) drops the errors an element
// posts while it is still taking that element to PAUSED. A demuxer in pull mode starts
// reading inside that state change, so on a short damaged file its error can come within
// that window (about one open in three of a few kilobytes of garbage behind an AVI header)
// and never reach the bus; the open would wait for its whole timeout and blame the machine.
//
// Any thread; walks the pipeline under each element's own lock.
bool ParserGaveUp(GstElement* pipeline);

}  // namespace mci
