// The application title cut from the program file's name.
#include "app/Application.h"

#include <gtest/gtest.h>

TEST(TitleRule, CutsTheNameAtItsFirstDotAndLowersAllButTheFirstLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZOLAP.EXE", "Zolap"},
        {"zolap", "zolap"},
        {"Zolap.bin.1", "Zolap"},
        {"/opt/Programy/ZOLAP.EXE", "Zolap"},
        {"ŻÓŁW.EXE", "Żółw"},
        {"źRÓDŁO", "źródło"},
        // A leading dot marks a hidden file, not an extension: the name starts after it.
        {".ZOLAP.EXE", "Zolap"},
        {".zolap", "zolap"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(TitleFromFileName(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
}
