// The file under a playing device deleted, overwritten or cut short: the device plays on,
// comes to an end or halts with a failure notice, never hangs or crashes, and closes.
#include "DeviceTestSupport.h"
#include "NotifyRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <random>

namespace {

using mci_test::NotifyRecorder;
using mci_test::PositionOf;
using testing_support::Fixture;
using testing_support::WaitFor;

enum class Fault { Delete, Overwrite, CutShort };

struct Case {
    const char* name;
    const char* fixture;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

void Apply(Fault fault, const QString& path) {
    QFile file(path);
    switch (fault) {
        case Fault::Delete:
            ASSERT_TRUE(file.remove());
            return;
        case Fault::Overwrite: {
            // The same file, so the open descriptor sees it: the bytes change under the reader.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            std::mt19937 engine(11);
            QByteArray noise(file.size(), '\0');
            for (char& c : noise) c = char(engine());
            file.write(noise);
            return;
        }
        case Fault::CutShort:
            ASSERT_TRUE(file.resize(file.size() / 4));
            return;
    }
}

class FileFault : public ::testing::TestWithParam<Case> {};

TEST_P(FileFault, DeviceKeepsItsFooting) {
    const Case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QString::fromLatin1(c.fixture);
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Fixture(c.fixture)), path));
    std::unique_ptr<mci::Device> device;
    QString text;
    ASSERT_EQ(mci::OpenElement(path, false, device, &text), mci::kOk) << text.toStdString();
    NotifyRecorder receiver;
    ASSERT_EQ(device->Play(&receiver), mci::kOk);
    ASSERT_TRUE(WaitFor([&] { return PositionOf(*device) > 0; }, 5000));
    Apply(c.fault, path);
    const std::uint64_t at = PositionOf(*device);
    // Either it plays on a good while (what it had read, or all of it through the open
    // descriptor), or the request ends: at the end of what is left, or with a failure.
    const bool settled = WaitFor(
        [&] {
            return !receiver.results.empty() || PositionOf(*device) > at + (at < 50 ? 10 : 500);
        },
        8000);
    EXPECT_TRUE(settled) << "neither played on nor ended";
    if (c.fault == Fault::Delete) {
        EXPECT_TRUE(receiver.results.empty()) << "a deleted file plays on";
    }
    mci::Mode mode;
    EXPECT_EQ(device->GetMode(mode), mci::kOk);
    device->Stop();  // a halted device may refuse; it must answer at once either way
    EXPECT_EQ(device->Close(), mci::kOk);
    // Nothing is left behind that stops the next open.
    std::unique_ptr<mci::Device> next;
    EXPECT_EQ(mci::OpenElement(QString::fromStdString(Fixture("tone.wav")), false, next), mci::kOk);
}

INSTANTIATE_TEST_SUITE_P(Files, FileFault,
                         ::testing::Values(Case{"DeletedMp3", "long.mp3", Fault::Delete},
                                           Case{"OverwrittenMp3", "long.mp3", Fault::Overwrite},
                                           Case{"CutShortMp3", "long.mp3", Fault::CutShort},
                                           Case{"DeletedAvi", "long.avi", Fault::Delete},
                                           Case{"OverwrittenAvi", "long.avi", Fault::Overwrite},
                                           Case{"CutShortAvi", "long.avi", Fault::CutShort},
                                           Case{"DeletedMidi", "long.mid", Fault::Delete},
                                           Case{"CutShortWav", "blip.wav", Fault::CutShort}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
