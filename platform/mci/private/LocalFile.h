#pragma once

#include "mci/Mci.h"

#include <QByteArray>

#include <string>

namespace mci {

// A file name the user gave, checked before any pipeline is built so that the common
// mistakes get a specific answer instead of a decoder's guess.
class LocalFile {
public:
    // The name as the file system holds it: any bytes at all.
    explicit LocalFile(QByteArray fileName) : bytes_(std::move(fileName)) {}

    // kOk, or why the name cannot be opened as a local media file.
    Result Check() const;
    // The URI for the source element; empty if GStreamer cannot express the name.
    std::string Uri() const;

private:
    QByteArray bytes_;
};

}  // namespace mci
