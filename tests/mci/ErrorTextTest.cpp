// Every result code has a plain sentence for the user; codes the layer does not know have
// none, so that the caller can say so.
#include "mci/Mci.h"

#include <gtest/gtest.h>

namespace {

const mci::Result kCodes[] = {
    mci::kErrFileNotFound,  mci::kErrCannotReadFile,      mci::kErrIsDirectory,
    mci::kErrEmptyFile,     mci::kErrNotMediaFile,        mci::kErrMissingDecoder,
    mci::kErrNoSoundOutput, mci::kErrNoVideoOutput,       mci::kErrOpenTimeout,
    mci::kErrHardware,      mci::kErrUnsupportedFunction, mci::kErrBadParameter,
    mci::kErrNotLocalFile,  mci::kErrDeviceNotOpen,       mci::kErrFileTooLarge,
    mci::kErrOutOfMemory,   mci::kErrSoundFont,
};

class ErrorText : public ::testing::TestWithParam<mci::Result> {};

TEST_P(ErrorText, IsOneOrTwoPlainSentences) {
    QString text;
    ASSERT_TRUE(mci::GetErrorString(GetParam(), text));
    EXPECT_GT(text.size(), 20);
    EXPECT_TRUE(text.at(0).isUpper()) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("gst"), Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains(QLatin1String("pipeline"), Qt::CaseInsensitive));
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorText, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(MciErrorText, TextsAreDistinct) {
    QStringList seen;
    for (mci::Result code : kCodes) {
        QString text;
        ASSERT_TRUE(mci::GetErrorString(code, text));
        EXPECT_FALSE(seen.contains(text)) << code;
        seen << text;
    }
}

TEST(MciErrorText, FileNotFoundSaysWhatToCheck) {
    QString text;
    ASSERT_TRUE(mci::GetErrorString(mci::kErrFileNotFound, text));
    EXPECT_EQ(text, QStringLiteral("The specified file cannot be found. Make sure the path and "
                                   "file name are correct."));
}

TEST(MciErrorText, UnknownCodesHaveNone) {
    for (mci::Result code : {mci::Result(0), mci::Result(1), mci::Result(274), mci::Result(299),
                             mci::Result(0xffffffff)}) {
        QString text = QStringLiteral("unchanged");
        EXPECT_FALSE(mci::GetErrorString(code, text)) << code;
        EXPECT_EQ(text, QStringLiteral("unchanged"));
    }
}

}  // namespace
