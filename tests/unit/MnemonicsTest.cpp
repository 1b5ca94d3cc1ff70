#include "menus/Mnemonics.h"

#include <gtest/gtest.h>

namespace {

// Each case: a menu level and the letter (with its position) each caption gets; '-' for none.
struct LevelCase {
    const char* level;
    std::vector<const char*> captions;
    std::vector<int> marks;
};

class AutoMnemonicsLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(AutoMnemonicsLevels, MarkTheExpectedCharacters) {
    const LevelCase& c = GetParam();
    QStringList captions;
    for (const char* caption : c.captions) captions << QString::fromUtf8(caption);
    EXPECT_EQ(AutoMnemonics(captions), c.marks) << c.level;
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, AutoMnemonicsLevels,
    testing::Values(
        LevelCase{"player bar", {"Plik", "Animacje wbudowane", "Pomoc"}, {0, 0, 1}},
        LevelCase{"player Plik", {"Otworz", "Kalendarz", "Wyjscie"}, {0, 0, 0}},
        LevelCase{"player animations",
                  {"Kopiowanie pliku", "Kopiowanie kilku plików lub przenoszenie",
                   "Usuwanie plików", "Opróżnij kosz", "Znajdź komputer", "Znajdź plik",
                   "Znajdź katalog", "Przenoszenie pliku do kosza"},
                  {0, 1, 0, 1, 0, 1, 2, 1}},
        LevelCase{"player Pomoc", {"O programie..."}, {0}},
        LevelCase{"playlist bar", {"Plik", "Muzyka", "Pomoc"}, {0, 0, 1}},
        LevelCase{"playlist Plik", {"Wyjscie"}, {0}},
        LevelCase{"playlist Muzyka", {"Dodaj Utwor", "Restart Utworu", "Test"}, {0, 0, 0}},
        LevelCase{"playlist Pomoc", {"Wersja"}, {0}},
        // Diacritics, spaces and punctuation are passed over; digits count.
        LevelCase{"passed over", {"Ćma", "...Łyk 2", "&&"}, {1, 4, -1}},
        // "AB" takes A on the first pass and leaves "A" nothing; taking "A" first marks both.
        LevelCase{"second pass", {"AB", "A"}, {1, 0}},
        // Two passes: the captions left over go first, and the best pass wins.
        LevelCase{"third caption", {"ab", "b", "a"}, {0, 0, -1}},
        LevelCase{"nothing to mark", {"", "ąę"}, {-1, -1}}),
    [](const testing::TestParamInfo<LevelCase>& info) {
        std::string name = info.param.level;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(WithMnemonic, MarksTheChosenCharacterAndEscapesAmpersands) {
    EXPECT_EQ(WithMnemonic("Pomoc", 1), "P&omoc");
    EXPECT_EQ(WithMnemonic("Rock & Roll", 0), "&Rock && Roll");
    EXPECT_EQ(WithMnemonic("Test", -1), "Test");
}

}  // namespace
