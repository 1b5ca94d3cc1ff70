#pragma once

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace mci {

// GLib, GStreamer and Qt order what one thread makes before another thread uses it with
// locks of their own (futexes, atomics), which the thread sanitizer does not see, since they
// are not instrumented: it would take that use for a race. Said to it with these, the maker
// calling HandOver(object) once the object is ready, the user TakeOver(object) before it
// touches the object: a Qt event posted and delivered, a pipeline built on the GUI thread
// and reached by GStreamer's streaming threads (pooled, so made before the pipeline was).
#if defined(__SANITIZE_THREAD__)
inline void HandOver(void* object) {
    __tsan_release(object);
}
inline void TakeOver(void* object) {
    __tsan_acquire(object);
}
#else
inline void HandOver(void*) {}
inline void TakeOver(void*) {}
#endif

}  // namespace mci
