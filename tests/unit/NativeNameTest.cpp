// Names as the file system holds them, carried as text and back without losing a byte.
#include "core/NativeName.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

namespace {

struct Name {
    const char* label;
    QByteArray bytes;
    bool escaped;
};

class NativeNameRoundTrip : public ::testing::TestWithParam<Name> {};

TEST_P(NativeNameRoundTrip, GivesBackTheSameBytes) {
    const Name& n = GetParam();
    const QString text = NativeNameText(n.bytes);
    EXPECT_EQ(NativeNameBytes(text), n.bytes);
    EXPECT_EQ(HasEscapedBytes(text), n.escaped);
    EXPECT_EQ(NativeNameShown(text), QString::fromUtf8(n.bytes));  // as Qt would read it
    // Valid UTF-8 reads exactly as Qt reads it, so such names look as they always did.
    if (!n.escaped) {
        EXPECT_EQ(text, QFile::decodeName(n.bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NativeNameRoundTrip,
    ::testing::Values(Name{"Ascii", "/tmp/tone #1 100%?.wav", false},
                      Name{"Polish", "/tmp/\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87.wav", false},
                      Name{"Emoji", "/tmp/\xf0\x9f\x92\x80.wav", false},  // U+1F480: DC80 half
                      Name{"Latin2",
                           "/tmp/\xb3"
                           "ad.wav",
                           true},
                      Name{"Cp1250", "/tmp/\xbf\xf3\xb3\xe6.wav", true},
                      Name{"CutSequence", "/tmp/\xc5", true},
                      Name{"Overlong", "/tmp/\xc0\xaf.wav", true},
                      Name{"EncodedSurrogate", "/tmp/\xed\xb2\x80.wav", true},
                      Name{"PastTheLastCodePoint", "/tmp/\xf4\x90\x80\x80", true},
                      Name{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NativeName, RandomBytesComeBackUnchanged) {
    QRandomGenerator random(11);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes(int(random.bounded(1, 40)), '\0');
        for (char& b : bytes) b = char(random.bounded(1, 256));  // no NUL in a name
        ASSERT_EQ(NativeNameBytes(NativeNameText(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

}  // namespace
