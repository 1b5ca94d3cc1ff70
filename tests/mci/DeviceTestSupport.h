#pragma once
// Opening fixtures and reading a device's state in one line each, for the device tests.

#include "WaitFor.h"
#include "mci/Mci.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

namespace mci_test {

inline std::unique_ptr<mci::Device> OpenFixture(const std::string& name) {
    std::unique_ptr<mci::Device> device;
    QString text;
    const mci::Result result = mci::OpenElement(
        QString::fromStdString(testing_support::Fixture(name)), false, device, &text);
    EXPECT_EQ(result, mci::kOk) << name << ": " << text.toStdString();
    return device;
}

inline mci::Mode ModeOf(mci::Device& device) {
    mci::Mode mode = mci::Mode::NotReady;
    EXPECT_EQ(device.GetMode(mode), mci::kOk);
    return mode;
}

inline std::uint64_t PositionOf(mci::Device& device) {
    std::uint64_t position = 0;
    EXPECT_EQ(device.GetPosition(position), mci::kOk);
    return position;
}

inline std::uint64_t LengthOf(mci::Device& device) {
    std::uint64_t length = 0;
    EXPECT_EQ(device.GetLength(length), mci::kOk);
    return length;
}

}  // namespace mci_test
