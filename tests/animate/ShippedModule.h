#pragma once
// The modules the animation tests load: the shell module the build ships, and one built the
// same way without clip 161.

#include "shell/ResourceModule.h"

#include <QString>

#include <cstdint>

namespace testing_support {

inline const ResourceModule* Shipped() {
    static const auto module = ResourceModule::Load(QStringLiteral(TULVEX_SHELL_MODULE));
    return module.get();
}

inline const ResourceModule* WithoutCopyFile() {
    static const auto module = ResourceModule::Load(QStringLiteral(TULVEX_MODULE_WITHOUT_161));
    return module.get();
}

// A 32-bit little-endian field of a shipped clip's file.
inline std::uint32_t ClipField(int number, int offset) {
    const QByteArray file = Shipped()->Find(QStringLiteral("AVI"), number);
    const auto* b = reinterpret_cast<const unsigned char*>(file.constData()) + offset;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

}  // namespace testing_support
