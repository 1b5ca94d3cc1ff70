#include "Dispatch.h"

#include <cstdio>

namespace dispatch {
namespace {
ErrorHandler& Installed() {
    static ErrorHandler handler;
    return handler;
}
}  // namespace

ErrorHandler SetErrorHandler(ErrorHandler handler) {
    return std::exchange(Installed(), std::move(handler));
}

void HandleCurrentException() noexcept {
    std::exception_ptr error = std::current_exception();
    try {
        if (Installed()) {
            Installed()(error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled error\n");
    }
}

}  // namespace dispatch
