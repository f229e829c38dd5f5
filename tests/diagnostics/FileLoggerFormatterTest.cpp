#include <gtest/gtest.h>

#include <string>

#include "platform/text/TimeZone.h"
#include "src/diagnostics/logs/FileLoggerFormatter.h"

namespace {

class FormatterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::text::TimeZone::setLocal(platform::text::TimeZone::gmt()); }
    void TearDown() override { platform::text::TimeZone::setLocal(std::nullopt); }
};

TEST_F(FormatterTest, FramesCarryTheByteLengthSoAnyTextSurvives) {
    EXPECT_EQ(FileLoggerFormatter::expand(1394208309042, LogLevelType::WARN, "a|b"), "1394208309042|W|3|a|b|");
    const std::string content = FileLoggerFormatter::expand(0, LogLevelType::WARN, "a|b") + "\n" +
                                FileLoggerFormatter::expand(1000, LogLevelType::ERROR, "two\nlines|\n") + "\n";
    EXPECT_EQ(FileLoggerFormatter::makeReadable(content),
              "1970/01/01 00:00:00.000 WARN\na|b\n\n1970/01/01 00:00:01.000 ERROR\ntwo\nlines|\n\n\n");
}

TEST_F(FormatterTest, LevelsMapToLettersAndBackToNames) {
    const struct {
        int level;
        char letter;
        const char* name;
    } cases[] = {{0, 'I', "INFO"}, {1, 'E', "ERROR"}, {2, 'W', "WARN"}, {3, 'I', "INFO"}, {4, 'D', "DEBUG"},
                 {5, 'S', "UNKNOWN"}};
    for (const auto& c : cases) {
        const std::string framed = FileLoggerFormatter::expand(0, static_cast<LogLevelType>(c.level), "x");
        EXPECT_EQ(framed[2], c.letter) << c.level;
        EXPECT_NE(FileLoggerFormatter::makeReadable(framed).find(std::string(" ") + c.name + "\n"), std::string::npos)
            << c.level;
    }
    EXPECT_EQ(FileLoggerFormatter::charLevelToString('T'), "TRACE");
}

TEST_F(FormatterTest, BrokenContentKeepsEarlierBlocksAndSaysSo) {
    const std::string good = FileLoggerFormatter::expand(0, LogLevelType::INFO, "ok") + "\n";
    const struct {
        std::string content;
        std::string expected;
    } cases[] = {
        {"", ""},
        {good, "1970/01/01 00:00:00.000 INFO\nok\n\n"},
        // The announced length runs past the end: nothing is read beyond the input.
        {good + "5|I|999999|short|", "1970/01/01 00:00:00.000 INFO\nok\n\n\nFailed to format the rest of the text"},
        {good + "5|I|18446744073709551615|x|", "1970/01/01 00:00:00.000 INFO\nok\n\n\nFailed to format the rest of the text"},
        {good + "5|I|x|y|", "1970/01/01 00:00:00.000 INFO\nok\n\n\nFailed to format the rest of the text"},
        {good + "notime|I|1|y|", "1970/01/01 00:00:00.000 INFO\nok\n\n\nFailed to format the rest of the text"},
        {good + "12", "1970/01/01 00:00:00.000 INFO\nok\n\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileLoggerFormatter::makeReadable(c.content), c.expected) << c.content;
}

TEST_F(FormatterTest, ElementReadersLeaveThePositionOnFailure) {
    std::size_t position = 0;
    std::string out;
    EXPECT_FALSE(FileLoggerFormatter::nextElement("abc", position, out));
    EXPECT_EQ(position, 0u);
    EXPECT_TRUE(FileLoggerFormatter::nextElementWithSize("3|a|b|rest", position, out));
    EXPECT_EQ(out, "a|b");
    EXPECT_EQ(position, 6u);
    EXPECT_FALSE(FileLoggerFormatter::nextElementWithSize("4|abc", position = 0, out));
    EXPECT_EQ(position, 0u);
}

}  // namespace
