#include "StallCheck.h"

#include "GstPtr.h"

namespace mci {

namespace {

bool PadTaskStopped(GstPad* pad) {
    if (GST_PAD_MODE(pad) != GST_PAD_MODE_PULL) return false;
    GST_OBJECT_LOCK(pad);
    GstTask* task = GST_PAD_TASK(pad);
    const bool stopped = task && gst_task_get_state(task) != GST_TASK_STARTED;
    GST_OBJECT_UNLOCK(pad);
    return stopped;
}

bool GaveUp(GstElement* element) {
    GST_OBJECT_LOCK(element);
    const bool streamless = element->numsrcpads == 0 && element->numsinkpads > 0;
    GST_OBJECT_UNLOCK(element);
    if (!streamless || GST_IS_BIN(element)) return false;
    bool stopped = false;
    GstIterator* pads = gst_element_iterate_sink_pads(element);
    GValue item = G_VALUE_INIT;
    while (!stopped && gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
        stopped = PadTaskStopped(GST_PAD(g_value_get_object(&item)));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(pads);
    return stopped;
}

}  // namespace

bool ParserGaveUp(GstElement* pipeline) {
    if (!GST_IS_BIN(pipeline)) return false;
    bool gaveUp = false;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    for (;;) {
        const GstIteratorResult r = gst_iterator_next(elements, &item);
        if (r == GST_ITERATOR_RESYNC) {
            gst_iterator_resync(elements);
            continue;
        }
        if (r != GST_ITERATOR_OK) break;
        gaveUp = GaveUp(GST_ELEMENT(g_value_get_object(&item)));
        g_value_reset(&item);
        if (gaveUp) break;
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return gaveUp;
}

}  // namespace mci
