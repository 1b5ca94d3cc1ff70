// The fuzz project's stand-in for platform/mci/SinkChoice.cpp: the fuzz build of the media
// library is made with this source in its place (TULVEX_MCI_SINK_CHOICE). Every output is a
// fake sink, so the whole open path runs headless, without a sound server or a display, and
// as fast as the data flows. The shipped programs never see this file.
#include "SinkChoice.h"

namespace mci {

namespace {

GstPtr<GstElement> Fake() {
    GstPtr<GstElement> sink = AdoptElement(gst_element_factory_make("fakesink", nullptr));
    if (sink) g_object_set(sink.get(), "sync", FALSE, nullptr);
    return sink;
}

}  // namespace

GstPtr<GstElement> SinkChoice::MakeAudio(Audio) {
    return Fake();
}

GstPtr<GstElement> SinkChoice::MakeVideo() {
    return Fake();
}

GstPtr<GstElement> SinkChoice::MakeWaylandVideo(void*) {
    return Fake();
}

GstPtr<GstElement> SinkChoice::MakePlaceholder() {
    return Fake();
}

}  // namespace mci
