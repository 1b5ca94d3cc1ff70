#include "FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

// A configuration that fails to load is left for Qt to meet, as it would have without this.
FontConfigPreload::FontConfigPreload() : reader_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() {
    Wait();
}

void FontConfigPreload::Wait() {
    if (reader_.joinable()) reader_.join();
}
