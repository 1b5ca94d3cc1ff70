// Hostile files through the real open path, real GStreamer and the real sinks: damaged,
// truncated, lying about their sizes, dressed as another type, or declaring absurd values.
// Each either plays (and then stops and closes) or fails with one of the layer's own codes,
// never the open timeout; and it gives back every file descriptor it took.
#include "NotifyRecorder.h"
#include "WaitFor.h"
#include "mci/Mci.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <set>

namespace {

using testing_support::Fixture;

QByteArray ReadFixture(const char* name) {
    QFile file(QString::fromStdString(Fixture(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray Random(qsizetype size, unsigned seed) {
    std::mt19937 engine(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = char(engine() & 0xff);
    return bytes;
}

void PutLe32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    if (at < 0 || at + 4 > bytes.size()) return;
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

void PutLe16(QByteArray& bytes, qsizetype at, std::uint16_t value) {
    if (at < 0 || at + 2 > bytes.size()) return;
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

void PutBe32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    if (at < 0 || at + 4 > bytes.size()) return;
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * (3 - i))) & 0xff);
}

// The offset of a RIFF chunk's payload, or -1.
qsizetype ChunkData(const QByteArray& bytes, const char* tag) {
    const qsizetype at = bytes.indexOf(tag);
    return at < 0 ? -1 : at + 8;
}

QByteArray Truncated(const char* name, double fraction) {
    const QByteArray whole = ReadFixture(name);
    return whole.left(qsizetype(double(whole.size()) * fraction));
}

QByteArray Header(const char* name, qsizetype keep) {
    const QByteArray whole = ReadFixture(name);
    return whole.left(keep) + Random(whole.size() - keep, 7);
}

QByteArray WithLe32(const char* name, const char* tag, qsizetype offset, std::uint32_t value) {
    QByteArray bytes = ReadFixture(name);
    const qsizetype at = tag ? bytes.indexOf(tag) : 0;
    PutLe32(bytes, at + offset, value);
    return bytes;
}

QByteArray Wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    QByteArray bytes = ReadFixture("tone.wav");
    const qsizetype fmt = ChunkData(bytes, "fmt ");
    PutLe16(bytes, fmt + 2, channels);
    PutLe32(bytes, fmt + 4, rate);
    PutLe16(bytes, fmt + 14, bits);
    return bytes;
}

// Offsets in the main AVI header ("avih"): width 32, height 36 from its payload.
QByteArray AviSize(std::uint32_t width, std::uint32_t height) {
    QByteArray bytes = ReadFixture("video.avi");
    const qsizetype avih = ChunkData(bytes, "avih");
    PutLe32(bytes, avih + 32, width);
    PutLe32(bytes, avih + 36, height);
    // And the stream's own picture header (BITMAPINFOHEADER in the first "strf").
    const qsizetype strf = ChunkData(bytes, "strf");
    PutLe32(bytes, strf + 4, width);
    PutLe32(bytes, strf + 8, height);
    return bytes;
}

QByteArray AviRate(std::uint32_t scale, std::uint32_t rate) {
    QByteArray bytes = ReadFixture("video.avi");
    const qsizetype strh = ChunkData(bytes, "strh");
    PutLe32(bytes, strh + 20, scale);
    PutLe32(bytes, strh + 24, rate);
    return bytes;
}

QByteArray Be32(std::uint32_t v) {
    QByteArray b(4, '\0');
    PutBe32(b, 0, v);
    return b;
}

QByteArray MidiFile(std::uint16_t tracks, const QByteArray& track, std::uint16_t declared) {
    QByteArray file = QByteArray("MThd") + Be32(6);
    file += char(0);
    file += char(tracks > 1 ? 1 : 0);
    file += char(declared >> 8);
    file += char(declared & 0xff);
    file += char(0);
    file += char(0x60);
    for (int i = 0; i < tracks; ++i) file += QByteArray("MTrk") + Be32(track.size()) + track;
    return file;
}

QByteArray Notes(const QByteArray& prefix) {
    return prefix + QByteArray::fromHex(
                        "00c000"
                        "00903c64"
                        "60803c40"
                        "00ff2f00");
}

QByteArray MidiTempo(std::uint32_t microsPerQuarter) {
    QByteArray tempo = QByteArray::fromHex("00ff5103");
    tempo += char((microsPerQuarter >> 16) & 0xff);
    tempo += char((microsPerQuarter >> 8) & 0xff);
    tempo += char(microsPerQuarter & 0xff);
    return MidiFile(1, Notes(tempo), 1);
}

// A system-exclusive event whose length runs past the end of its track chunk.
QByteArray MidiEventPastTrack() {
    const QByteArray track = QByteArray::fromHex("00f07f0102") + QByteArray::fromHex("00ff2f00");
    return MidiFile(1, track, 1);
}

QByteArray MidiTracks(std::uint16_t count) {
    return MidiFile(count, Notes({}), count);
}

// Any of the layer's codes but the one for a hung open; the timeout is 10 s, so a case
// that ends with another code ended in bounded time.
struct Hostile {
    const char* name;
    const char* extension;
    std::function<QByteArray()> bytes;
    bool mayPlay = true;  // false: must be refused
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

int OpenDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

class HostileFile : public ::testing::TestWithParam<Hostile> {
protected:
    // The first open of each kind loads plug-ins and connects to the sound server and the
    // display for good; only what a file takes after that must come back.
    static void SetUpTestSuite() {
        for (const char* warm : {"tone.wav", "video.avi", "song.mid"}) {
            std::unique_ptr<mci::Device> device;
            mci::OpenElement(QString::fromStdString(Fixture(warm)), false, device);
            if (device) device->Close();
        }
    }
};

// Plays what opened for a moment, as a user pressing Play would, then stops and closes it.
void PlayBriefly(mci::Device& device) {
    QObject receiver;
    ASSERT_EQ(device.Play(&receiver), mci::kOk);
    mci::Mode mode = mci::Mode::Playing;
    testing_support::WaitFor(
        [&] { return device.GetMode(mode) != mci::kOk || mode != mci::Mode::Playing; }, 500);
    EXPECT_EQ(device.Stop(), mci::kOk);
    std::uint64_t position = 0;
    EXPECT_EQ(device.GetPosition(position), mci::kOk);
    EXPECT_EQ(device.SeekToStart(), mci::kOk);
}

TEST_P(HostileFile, PlaysOrFailsWithAClearText) {
    const Hostile& h = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hostile.") + QLatin1String(h.extension));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(h.bytes());
    }
    const int before = OpenDescriptors();
    {
        std::unique_ptr<mci::Device> device;
        QString text;
        const mci::Result r = mci::OpenElement(path, false, device, &text);
        if (r == mci::kOk) {
            EXPECT_TRUE(h.mayPlay) << "opened a file that must be refused";
            PlayBriefly(*device);
            EXPECT_EQ(device->Close(), mci::kOk);
        } else {
            EXPECT_FALSE(device);
            EXPECT_NE(r, mci::kErrOpenTimeout) << text.toStdString();
            EXPECT_NE(r, mci::kErrHardware) << text.toStdString();
            QString known;
            ASSERT_TRUE(mci::GetErrorString(r, known)) << r;
            EXPECT_TRUE(text.startsWith(known)) << text.toStdString();
        }
    }
    EXPECT_TRUE(testing_support::WaitFor([&] { return OpenDescriptors() <= before; }, 2000))
        << OpenDescriptors() - before << " descriptors more than before";
}

const char* kAllExtensions[] = {"wav", "mp3", "mid", "rmi", "avi", "mpg", "mov", "wmv", "wma"};
const char* kSources[] = {"tone.wav",  "tone.mp3",  "song.mid",  "song.rmi", "video.avi",
                          "video.mpg", "video.mov", "video.wmv", "tone.wma"};

std::vector<Hostile> Cases() {
    std::vector<Hostile> cases;
    auto add = [&](std::string name, const char* ext, std::function<QByteArray()> bytes,
                   bool mayPlay = true) {
        static std::set<std::string> names;  // gtest names must stay alive and unique
        const char* stored = names.insert(name).first->c_str();
        cases.push_back({stored, ext, std::move(bytes), mayPlay});
    };
    for (int i = 0; i < int(std::size(kSources)); ++i) {
        const char* src = kSources[i];
        const char* ext = kAllExtensions[i];
        const std::string e = ext;
        add(
            "Empty_" + e, ext, [] { return QByteArray(); }, false);
        add(
            "Random_" + e, ext, [i] { return Random(20000, 100 + i); }, false);
        for (const auto& [label, fraction] :
             {std::pair{"Head", 0.002}, {"Third", 0.33}, {"TwoThirds", 0.66}, {"AlmostAll", 0.98}})
            add(std::string("Truncated") + label + "_" + e, ext,
                [src, fraction] { return Truncated(src, fraction); });
        add("GarbageAfterHeader_" + e, ext, [src] { return Header(src, 64); });
        // A valid file under the next type's extension.
        const char* other = kAllExtensions[(i + 1) % std::size(kAllExtensions)];
        add(std::string("Valid") + ext + "As_" + other, other, [src] { return ReadFixture(src); });
    }
    // Sizes far beyond the file.
    const std::uint32_t huge = 0x7ffffff0;
    add("RiffSizeBeyondFile_wav", "wav", [=] { return WithLe32("tone.wav", nullptr, 4, huge); });
    add("DataSizeBeyondFile_wav", "wav", [=] { return WithLe32("tone.wav", "data", 4, huge); });
    add("RiffSizeBeyondFile_avi", "avi", [=] { return WithLe32("video.avi", nullptr, 4, huge); });
    add("ListSizeBeyondFile_avi", "avi", [=] { return WithLe32("video.avi", "LIST", 4, huge); });
    add("MoviSizeBeyondFile_avi", "avi", [=] { return WithLe32("video.avi", "movi", -4, huge); });
    add("RmidDataBeyondFile_rmi", "rmi", [=] { return WithLe32("song.rmi", "data", 4, huge); });
    add("AtomSizeBeyondFile_mov", "mov", [] {
        QByteArray b = ReadFixture("video.mov");
        PutBe32(b, 0, 0x7ffffff0);
        return b;
    });
    add("HeaderObjectBeyondFile_wmv", "wmv",
        [=] { return WithLe32("video.wmv", nullptr, 16, huge); });
    add("Id3SizeBeyondFile_mp3", "mp3",
        [] { return QByteArray::fromHex("4944330400007f7f7f7f") + ReadFixture("tone.mp3"); });
    add(
        "TrackBeyondFile_mid", "mid", [] { return ReadFixture("overrun.mid"); }, false);
    // Absurd declared values.
    add("ManyChannels_wav", "wav", [] { return Wav(65535, 44100, 16); });
    add("NoChannels_wav", "wav", [] { return Wav(0, 44100, 16); });
    add("HugeRate_wav", "wav", [] { return Wav(2, 0xffffffff, 16); });
    add("NoRate_wav", "wav", [] { return Wav(2, 0, 16); });
    add("OddBits_wav", "wav", [] { return Wav(2, 44100, 3); });
    add("HugePicture_avi", "avi", [] { return AviSize(0x7fffffff, 0x7fffffff); });
    add("NoPicture_avi", "avi", [] { return AviSize(0, 0); });
    add("NoFrameRate_avi", "avi", [] { return AviRate(0, 0); });
    // GStreamer never prerolls these (the caps' fraction turns negative, and nothing posts an
    // error), so the layer refuses them before it builds a pipeline.
    add(
        "AbsurdFrameRate_avi", "avi", [] { return AviRate(1, 0xffffffff); }, false);
    add(
        "AbsurdRateWithoutScale_avi", "avi", [] { return AviRate(0, 0xffffffff); }, false);
    add(
        "AbsurdTimeScale_avi", "avi", [] { return AviRate(0xffffffff, 25); }, false);
    add("BillionFramesASecond_avi", "avi", [] { return AviRate(1, 1000000000); });
    add("ZeroTempo_mid", "mid", [] { return MidiTempo(0); });
    add("SlowestTempo_mid", "mid", [] { return MidiTempo(0xffffff); });
    add("ThousandsOfTracks_mid", "mid", [] { return MidiTracks(3000); });
    add("MoreTracksDeclaredThanThere_mid", "mid", [] { return MidiFile(1, Notes({}), 65535); });
    // From fuzzing the open path, where about one run in eight took 10 s under the
    // sanitizers: a header declaring no tracks, then bytes that are no chunk.
    add("NoTracks_mid", "mid", [] {
        return QByteArray::fromHex(
            "4d54686400000006000000003d604d5472804340009048646080484000000a");
    });
    add(
        "EventPastItsTrack_mid", "mid", [] { return MidiEventPastTrack(); }, false);
    add(
        "DamagedAviHeader_avi", "avi", [] { return ReadFixture("garbage.avi"); }, false);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The demuxer's error for a damaged header can be lost inside the parser (StallCheck.h); the
// open must not then wait for its whole timeout.
TEST(HostileFileRepeated, DamagedAviHeaderIsRefusedEveryTime) {
    const QString path = QString::fromStdString(Fixture("garbage.avi"));
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<mci::Device> device;
        ASSERT_EQ(mci::OpenElement(path, false, device), mci::kErrNotMediaFile) << "open " << i;
    }
}

}  // namespace

// Files whose structure lies in a way that opened them as nothing: each is refused at open
// with the code given, or opens at its real length and plays to its end.
struct StructureFault {
    const char* name;
    const char* fixture;
    mci::Result expected;
    std::uint64_t length = 0;  // kOk only: milliseconds, or frames for a video
};

void PrintTo(const StructureFault& f, std::ostream* os) {
    *os << f.name;
}

class StructureFaults : public ::testing::TestWithParam<StructureFault> {};

TEST_P(StructureFaults, PlayToTheirEndOrAreRefusedAtOpen) {
    const StructureFault& f = GetParam();
    std::unique_ptr<mci::Device> device;
    QString text;
    const mci::Result r =
        mci::OpenElement(QString::fromStdString(Fixture(f.fixture)), false, device, &text);
    ASSERT_EQ(r, f.expected) << text.toStdString();
    if (r != mci::kOk) {
        EXPECT_FALSE(device);
        QString known;
        ASSERT_TRUE(mci::GetErrorString(r, known));
        EXPECT_EQ(text, known);
        return;
    }
    std::uint64_t length = 0;
    ASSERT_EQ(device->GetLength(length), mci::kOk);
    EXPECT_NEAR(double(length), double(f.length), double(f.length) * 0.05);
    mci_test::NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    mci::TimeFormat format = mci::TimeFormat::Milliseconds;
    ASSERT_EQ(device->GetTimeFormat(format), mci::kOk);
    const int realMs = int(format == mci::TimeFormat::Frames ? length * 40 : length);  // 25 fps
    // Real time, then as long again and ten seconds for a loaded machine or the sanitizers.
    const int bound = 2 * realMs + 10000;
    ASSERT_TRUE(testing_support::WaitFor([&] { return !receiver.results.empty(); }, bound));
    EXPECT_EQ(receiver.results.front(), mci::NotifyResult::Successful);
    std::uint64_t position = 0;
    EXPECT_EQ(device->GetPosition(position), mci::kOk);
    EXPECT_EQ(position, length);
    EXPECT_EQ(device->Close(), mci::kOk);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StructureFaults,
    ::testing::Values(
        // The format lets a header chunk grow: its extra bytes are skipped.
        StructureFault{"LongerHeaderChunk_mid", "long-header.mid", mci::kOk, 1500},
        // Its length runs into the track, which a reader that skips it never finds.
        StructureFault{"HeaderChunkClaimsTheTrack_mid", "header-claims.mid", mci::kErrNotMediaFile},
        StructureFault{"TracksOfNothing_mid", "empty-tracks.mid", mci::kErrNotMediaFile},
        StructureFault{"GarbageIndex_avi", "garbage-index.avi", mci::kErrNotMediaFile},
        // The same clip with the index its writer gave it.
        StructureFault{"WholeIndex_avi", "clip4s.avi", mci::kOk, 100},
        // Its sound in a codec nothing decodes: the pictures play alone.
        StructureFault{"SoundOfNoKnownCodec_avi", "unknown-sound.avi", mci::kOk, 100},
        // The second picture stored seconds of sound after the first, whose end its parser
        // learns only there: the sound must be held meanwhile.
        StructureFault{"PicturesLagTheSound_avi", "late-pictures.avi", mci::kOk, 150},
        // Branded as sound, holding pictures: opened again to show them, as a video.
        StructureFault{"SoundBrandWithPictures_m4a", "pictures-and-sound.m4a", mci::kOk, 50},
        StructureFault{"SoundBrandPicturesOnly_m4a", "pictures-only.m4a", mci::kOk, 50}),
    [](const auto& info) { return std::string(info.param.name); });
