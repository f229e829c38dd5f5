#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlChapterSection.h"
#include "src/news/Utils/F2NewsServiceError.h"

namespace {

// A failed bits request logs the error's own message, which is what a person reading the log
// can act on, not the error's debugging description.
TEST(OverviewSqrlChapterSectionTest, AFailedBitsRequestLogsTheErrorsMessage) {
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "DEBUG";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"QJ", level}}));
    std::vector<std::string> lines;
    kxConsole_installTap([&lines](LogLevelType, const std::string& text) { lines.push_back(text); });

    const platform::Error error("KXNetwork", 1);
    // A section that is loading, as it is while its bits are asked for.
    struct Loading : F2QJOverviewSqrlChapterSection {
        using F2QJOverviewSqrlChapterSection::willRequestHeadlines;
    };
    auto section = std::make_shared<Loading>();
    section->willRequestHeadlines();
    ASSERT_TRUE(section->isLoading());
    section->qjQueryFailed(nullptr, error);

    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    EXPECT_FALSE(section->isLoading());
    const std::string message = F2NewsServiceError::errorMessage(error);
    ASSERT_FALSE(message.empty());
    bool logged = false;
    for (const auto& line : lines) {
        if (line.find("QJ Query failed [query: ") == std::string::npos) continue;
        logged = true;
        EXPECT_NE(line.find("] with error: " + message), std::string::npos) << line;
        EXPECT_EQ(line.find(error.description()), std::string::npos) << line;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
