#pragma once
// Raised by the media player component: a device that cannot be opened, or an operation
// asked of a component that has no device open.

#include "core/Exception.h"

class EMCIDeviceError : public Exception {
    using Exception::Exception;
};
