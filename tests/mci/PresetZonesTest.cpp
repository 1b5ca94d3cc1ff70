// How many voices one note-on starts, read from a soundfont's preset data built here byte by
// byte: layers add up, splits do not, a preset's ranges narrow its instruments', and damaged
// data says why it cannot be read. Then the voice cap the synthesiser gets from a font file.
#include "PresetZones.h"
#include "SoundFont.h"
#include "VoiceCap.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

using mci::PresetZones;
using mci::VoiceCap;

struct Gen {
    std::uint16_t op;
    std::uint8_t lo, hi;  // the amount's two bytes: a range's ends, or a 16-bit index
};
using Zone = std::vector<Gen>;
using Zones = std::vector<Zone>;  // one preset's or instrument's

Gen Keys(int lo, int hi) {
    return {43, std::uint8_t(lo), std::uint8_t(hi)};
}
Gen Vels(int lo, int hi) {
    return {44, std::uint8_t(lo), std::uint8_t(hi)};
}
Gen Instrument(int i) {
    return {41, std::uint8_t(i & 0xff), std::uint8_t(i >> 8)};
}
Gen Sample(int s) {
    return {53, std::uint8_t(s & 0xff), std::uint8_t(s >> 8)};
}
Gen Pan() {
    return {17, 0, 0};
}

void Le16(QByteArray& out, int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
void Le32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}
QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray out(id, 4);
    Le32(out, std::uint32_t(body.size()));
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}
QByteArray Name(const char* name) {
    QByteArray out(name);
    out.resize(20, '\0');
    return out;
}

// The three chunks of one level: headers (each its name, `extra` bytes before its first bag
// and `after` bytes following it), bags and generators, each ending in its terminal record.
struct LevelBytes {
    QByteArray headers, bags, gens;
};
LevelBytes Level(const std::vector<Zones>& items, const QByteArray& extra, int after) {
    LevelBytes out;
    int bag = 0, gen = 0;
    const auto header = [&](const char* name) {
        out.headers += Name(name) + extra;
        Le16(out.headers, bag);
        out.headers += QByteArray(after, '\0');
    };
    for (const Zones& zones : items) {
        header("item");
        for (const Zone& zone : zones) {
            Le16(out.bags, gen);
            Le16(out.bags, 0);
            for (const Gen& g : zone) {
                Le16(out.gens, g.op);
                out.gens += char(g.lo);
                out.gens += char(g.hi);
            }
            gen += int(zone.size());
            ++bag;
        }
    }
    header("EOP");
    Le16(out.bags, gen);
    Le16(out.bags, 0);
    out.gens += QByteArray(4, '\0');
    return out;
}

// The body of a pdta list, after its type.
QByteArray PresetData(const std::vector<Zones>& presets, const std::vector<Zones>& instruments) {
    const LevelBytes p = Level(presets, QByteArray(4, '\0'), 12);  // preset, bank; 3 x 32 bits
    const LevelBytes i = Level(instruments, QByteArray(), 0);
    return Chunk("phdr", p.headers) + Chunk("pbag", p.bags) + Chunk("pmod", QByteArray(10, '\0')) +
           Chunk("pgen", p.gens) + Chunk("inst", i.headers) + Chunk("ibag", i.bags) +
           Chunk("imod", QByteArray(10, '\0')) + Chunk("igen", i.gens) +
           Chunk("shdr", QByteArray(46 * 3, '\0'));
}

PresetZones::Reading Read(const QByteArray& bytes) {
    return PresetZones::MostVoicesPerNote(ByteReader(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()))));
}

const Zones kOneSample = {{Sample(0)}};

struct ZoneCase {
    const char* name;
    std::vector<Zones> presets, instruments;
    int voices;
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

const ZoneCase kZoneCases[] = {
    {"OneSample", {{{Instrument(0)}}}, {kOneSample}, 1},
    {"StereoPairIsTwo", {{{Instrument(0)}}}, {{{Pan(), Sample(0)}, {Pan(), Sample(1)}}}, 2},
    {"KeySplitsDoNotAdd",
     {{{Instrument(0)}}},
     {{{Keys(0, 59), Sample(0)}, {Keys(60, 127), Sample(1)}}},
     1},
    {"VelocityLayersDoNotAdd",
     {{{Instrument(0)}}},
     {{{Vels(0, 63), Sample(0)}, {Vels(64, 127), Sample(1)}}},
     1},
    {"LayersAddWhereTheyMeet",
     {{{Instrument(0)}}},
     {{{Sample(0)}, {Keys(40, 60), Sample(1)}, {Keys(50, 70), Vels(100, 127), Sample(2)}}},
     3},
    {"LayersThatNeverMeetDoNotAdd",
     {{{Instrument(0)}}},
     {{{Keys(0, 60), Vels(0, 50), Sample(0)}, {Keys(50, 127), Vels(51, 127), Sample(1)}}},
     1},
    {"PresetLayersAddTheirInstruments",
     {{{Instrument(0)}, {Keys(60, 127), Instrument(1)}}},
     {{{Sample(0)}, {Sample(1)}}, {{Sample(2)}, {Sample(3)}, {Keys(0, 59), Sample(4)}}},
     4},
    {"PresetRangeNarrowsItsInstrument",
     {{{Keys(0, 59), Instrument(0)}}},
     {{{Sample(0)}, {Keys(60, 127), Sample(1)}, {Keys(60, 127), Sample(2)}}},
     1},
    {"GlobalZonesStartNoVoice",
     {{{Keys(0, 127)}, {Instrument(0)}}},
     {{{Keys(0, 127), Pan()}, {Sample(0)}}},
     1},
    {"AZoneLaterNamingNothingIsIgnored",
     {{{Instrument(0)}, {Keys(0, 127)}}},
     {{{Sample(0)}, {Pan()}}},
     1},
    {"TheMostLayeredPresetCounts",
     {{{Instrument(0)}}, {{Instrument(1)}}, {{Instrument(0)}}},
     {kOneSample, {{Sample(1)}, {Sample(2)}, {Sample(3)}, {Sample(4)}}},
     4},
    {"RangesPastTheLastNoteHoldNone",
     {{{Instrument(0)}}},
     {{{Sample(0)},
       {Keys(200, 255), Sample(1)},
       {Keys(70, 60), Sample(2)},
       {Vels(0, 0), Sample(3)}}},
     1},
    {"GeneratorsAfterTheSampleAreNotItsRange",
     {{{Instrument(0)}}},
     {{{Keys(0, 127), Sample(0), Keys(0, 0)}, {Keys(1, 127), Sample(1)}}},
     2},
};

class Zoning : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(Zoning, CountsTheVoicesOfTheMostLayeredNote) {
    const ZoneCase& c = GetParam();
    const PresetZones::Reading reading = Read(PresetData(c.presets, c.instruments));
    EXPECT_EQ(reading.fault, nullptr) << reading.fault;
    EXPECT_EQ(reading.voices, c.voices);
}

INSTANTIATE_TEST_SUITE_P(Fonts, Zoning, ::testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole font's preset data, damaged by `damage`.
struct DamageCase {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* fault;  // which check must see it
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray Good() {
    return PresetData({{{Instrument(0)}}, {{Instrument(1)}}},
                      {kOneSample, {{Sample(1)}, {Sample(2)}}});
}
// The good data with the chunk `id`'s body replaced.
QByteArray WithChunk(const char* id, const QByteArray& body) {
    QByteArray good = Good();
    const qsizetype at = good.indexOf(id);
    ByteReader reader(
        std::span(reinterpret_cast<const std::uint8_t*>(good.constData()) + at + 4, 4));
    const qsizetype size = reader.Le32(0);
    return good.left(at) + Chunk(id, body) + good.mid(at + 8 + size + size % 2);
}
QByteArray BodyOf(const char* id) {
    const QByteArray good = Good();
    const qsizetype at = good.indexOf(id);
    ByteReader reader(
        std::span(reinterpret_cast<const std::uint8_t*>(good.constData()) + at + 4, 4));
    return good.mid(at + 8, reader.Le32(0));
}
QByteArray Patched(const char* id, int at, int value) {
    QByteArray body = BodyOf(id);
    body[at] = char(value & 0xff);
    body[at + 1] = char(value >> 8);
    return WithChunk(id, body);
}

const DamageCase kDamage[] = {
    {"Nothing", [] { return QByteArray(); }, "a preset or instrument chunk missing or empty"},
    {"NoInstrumentGenerators", [] { return Good().left(Good().indexOf("igen")); },
     "a preset or instrument chunk missing or empty"},
    {"CutInsideAChunk", [] { return Good().left(Good().size() - 50); },
     "a chunk of the preset data runs past its end"},
    {"HeadersNotWholeRecords", [] { return WithChunk("phdr", BodyOf("phdr") + "x"); },
     "a chunk not a whole number of records"},
    {"OnlyTheTerminalPreset", [] { return WithChunk("phdr", BodyOf("phdr").right(38)); },
     "no preset sounds any note"},
    {"PresetZonesPastTheZones", [] { return Patched("phdr", 38 * 2 + 24, 60000); },
     "a zone list past the zones"},
    {"PresetZonesOutOfOrder", [] { return Patched("phdr", 38 * 2 + 24, 0); },
     "zone lists out of order"},
    {"GeneratorsPastTheGenerators", [] { return Patched("pbag", 4 * 2, 500); },
     "a generator list past the generators"},
    {"GeneratorsOutOfOrder", [] { return Patched("ibag", 4 * 2, 0); },
     "generator lists out of order"},
    {"InstrumentPastTheInstruments", [] { return Patched("pgen", 2, 2); },
     "a preset naming no instrument"},
    {"InstrumentZonesPastTheZones", [] { return Patched("inst", 22 + 20, 9); },
     "a zone list past the zones"},
    {"NoPresetSoundsAnyNote",
     [] {
         return PresetData({{{Keys(90, 10), Instrument(0)}}}, {kOneSample});
     },
     "no preset sounds any note"},
    // Built to be slow: 300 presets over one instrument of 4,000 zones.
    {"TooManyZonesToWeigh",
     [] {
         const std::vector<Zones> presets(300, Zones{{Instrument(0)}});
         return PresetData(presets, {Zones(4000, Zone{Sample(0)})});
     },
     "too many preset zones to weigh"},
};

class Damaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damaged, SaysWhyAndCountsNothing) {
    const PresetZones::Reading reading = Read(GetParam().bytes());
    EXPECT_STREQ(reading.fault, GetParam().fault);
    EXPECT_EQ(reading.voices, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, Damaged, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresetZones, GoodDataBeforeDamageReadsWell) {
    const PresetZones::Reading reading = Read(Good());
    EXPECT_EQ(reading.fault, nullptr);
    EXPECT_EQ(reading.voices, 2);
}

// A font file: INFO, a few samples and the preset data given.
QByteArray FontFile(const QByteArray& presets) {
    QByteArray version;
    Le16(version, 2);
    Le16(version, 1);
    const QByteArray lists = Chunk("LIST", "INFO" + Chunk("ifil", version)) +
                             Chunk("LIST", "sdta" + Chunk("smpl", QByteArray(64, '\0'))) +
                             Chunk("LIST", "pdta" + presets);
    return Chunk("RIFF", "sfbk" + lists);
}

struct FileCase {
    const char* name;
    QByteArray bytes;
    int perNote;  // 0: unknown
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class FontFiles : public ::testing::TestWithParam<FileCase> {};

// Sixteen-voice notes would want 512 voices: the cap stops at the synthesiser's default.
const std::vector<Zones> kSixteen = {Zones(16, Zone{Sample(0)})};

TEST_P(FontFiles, GiveTheCapTheirNotesNeed) {
    const FileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("font.sf2"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const VoiceCap::Choice choice = VoiceCap::Read(path.toStdString());
    EXPECT_EQ(choice.perNote, c.perNote);
    const int expected =
        std::clamp(c.perNote * VoiceCap::kNotes, VoiceCap::kFewest, VoiceCap::kMost);
    EXPECT_EQ(choice.voices, c.perNote ? expected : VoiceCap::kMost);
    EXPECT_EQ(choice.fault.isEmpty(), c.perNote != 0) << choice.fault.toStdString();
    if (!c.perNote) {
        EXPECT_TRUE(choice.fault.contains(path)) << choice.fault.toStdString();
    }
}

const QByteArray kThree =
    FontFile(PresetData({{{Instrument(0)}}}, {{{Sample(0)}, {Sample(1)}, {Sample(2)}}}));

INSTANTIATE_TEST_SUITE_P(
    Files, FontFiles,
    ::testing::Values(
        FileCase{"ThreeVoicesANote", kThree, 3},
        FileCase{"OneVoiceANoteGetsTheFewest",
                 FontFile(PresetData({{{Instrument(0)}}}, {kOneSample})), 1},
        FileCase{"ManyVoicesStopAtTheDefault", FontFile(PresetData({{{Instrument(0)}}}, kSixteen)),
                 16},
        FileCase{"Cut", kThree.left(kThree.size() - 30), 0},
        FileCase{"NoPresetData", FontFile(Good()).replace("pdta", "xdta"), 0},
        FileCase{"NotASoundFont", QByteArray(kThree).replace("sfbk", "WAVE"), 0},
        FileCase{"Empty", QByteArray(), 0},
        FileCase{"ChunkPastTheForm",
                 QByteArray(kThree).replace(12 + 4, 4, QByteArray::fromHex("ffffff7f")), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceCap, MissingFontIsUnknown) {
    const VoiceCap::Choice choice = VoiceCap::Read("/nonexistent/font.sf2");
    EXPECT_EQ(choice.perNote, 0);
    EXPECT_EQ(choice.voices, VoiceCap::kMost);
}

// The font this machine plays MIDI with. Debian's TimGM6mb layers its string ensemble six
// samples deep at the low notes.
TEST(VoiceCap, TheInstalledFontIsRead) {
    const std::string font = mci::SoundFont::Find();
    ASSERT_FALSE(font.empty()) << "no soundfont installed";
    const VoiceCap::Choice choice = VoiceCap::For(font);
    EXPECT_GT(choice.perNote, 0) << choice.fault.toStdString();
    if (QFileInfo(QString::fromStdString(font)).canonicalFilePath().endsWith("/TimGM6mb.sf2")) {
        EXPECT_EQ(choice.perNote, 6);
    }
    EXPECT_EQ(VoiceCap::For(font).voices, choice.voices);
}

}  // namespace
