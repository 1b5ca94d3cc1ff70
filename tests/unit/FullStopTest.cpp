#include "core/Exception.h"

#include <gtest/gtest.h>

TEST(WithFullStop, AddsAStopOnlyAfterCharactersAboveTheStop) {
    const std::pair<QString, QString> cases[] = {
        {"No MCI device open", "No MCI device open."},
        {"Cannot open AVI", "Cannot open AVI."},
        {"Already ends.", "Already ends."},
        {"In brackets (1)", "In brackets (1)"},  // ')' sorts below '.'
        {"Ends with a space ", "Ends with a space "},
        {"Dash-", "Dash-"},     // '-' sorts below '.'
        {"Slash/", "Slash/."},  // '/' sorts above '.'
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Polish ż", "Polish ż."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(WithFullStop(message), shown) << message.toStdString();
}
