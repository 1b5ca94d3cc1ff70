// libFuzzer target: the stored-layout reader on any text. A layout either reads into a tree or
// gives an ELayoutError whose position lies inside the text; anything else (a crash, runaway
// recursion, undefined behaviour) is a finding.
#include "forms/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        ReadLayout(text, QStringLiteral("fuzz.layout"));
    } catch (const ELayoutError& e) {
        // Lines and columns count from 1 and cannot pass the end of the text.
        if (e.Line() < 1 || e.Column() < 1 || e.Line() > text.size() + 1) std::abort();
    }
    return 0;
}
