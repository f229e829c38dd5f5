// A picture the code asks for and the bundle lacks is named in one WARN line, the first time only;
// a probe for an optional variant and a picture that is there log nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageLookup.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "src/foundation/logging/LoggingProvider.h"
#include "src/theme/F2Bundle/F2MissingImageLog.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Keeps each line as its own string, since the view passed in need not outlive the call. gtest
// builds a new fixture, and so a new recorder, for each test, so no test sees the lines of
// another.
class LineRecorder : public LoggingProvider {
public:
    void logLine(std::string_view line) override {
        std::lock_guard guard(linesMutex_);
        lines_.emplace_back(line);
    }
    // Returns copies made under the lock, so the caller can read them while more lines arrive. The
    // mutex is mutable because this method is const.
    std::vector<std::string> linesWith(std::string_view part) const {
        std::lock_guard guard(linesMutex_);
        std::vector<std::string> found;
        std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
        return found;
    }

private:
    mutable std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

class MissingImageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped console configuration: the framework's warnings on the console.
        kxConsole_resetForTesting();
        // Only the FRAMEWORK entry is given: warnings go to standard output, where the recorder
        // stands in, and nothing goes to a log file.
        platform::Value framework = platform::Value::dictionary();
        framework["stdoutLevel"] = "WARN";
        framework["logfileLevel"] = "NONE";
        kxConsole_overrideConfig(platform::Value::dictionary({{"FRAMEWORK", framework}}));
        KXLog::setLoggingProvider(console_);
        // Comes last, when the levels and the recorder are in place, so that the first missing
        // picture is already recorded.
        F2MissingImageLog::install();
    }
    void TearDown() override {
        // The image log goes first, while there is still a provider to write to; the provider is
        // then cleared before the fixture drops its recorder.
        F2MissingImageLog::uninstall();
        KXLog::setLoggingProvider(nullptr);
        kxConsole_resetForTesting();
    }

    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<LineRecorder> console_ = std::make_shared<LineRecorder>();
};

TEST_F(MissingImageLogTest, AMissingPictureIsNamedOnceInAWarning) {
    // With and without the extension it is one picture: three failed lookups under two spellings
    // must leave a single line.
    EXPECT_FALSE(platform::ui::Image::named("no_such_picture_normal.png"));
    EXPECT_FALSE(platform::ui::Image::named("no_such_picture_normal"));
    EXPECT_FALSE(platform::ui::Image::named("no_such_picture_normal.png"));
    const auto lines = console_->linesWith("no_such_picture_normal");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("WARN"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Missing image: no_such_picture_normal"), std::string::npos) << lines[0];

    // Another name is its own warning; the framework bundle's names say their folder.
    auto bundle = R2Ezo::bundle();
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->imageNamed("no_such_picture_pressed.png"));
    const auto framework = console_->linesWith("no_such_picture_pressed");
    // The earlier misses do not use up this name's warning, and the lookup through the bundle
    // object reports the folder and the name with its extension.
    ASSERT_EQ(framework.size(), 1u);
    EXPECT_NE(framework[0].find("R2Ezo.bundle/no_such_picture_pressed.png"), std::string::npos) << framework[0];
}

TEST_F(MissingImageLogTest, ProbesAndPicturesThatAreThereLogNothing) {
    auto bundle = R2Ezo::bundle();
    ASSERT_TRUE(bundle);
    // These lookups fail just as the ones in the other test do, but through a call that expects a
    // picture may be absent, so the miss is not reported.
    EXPECT_FALSE(platform::ui::imageNamedIfPresent("R2Ezo.bundle/no_such_variant_gray.png", platform::Bundle::main()));
    EXPECT_FALSE(platform::ui::imageNamedIfPresent("no_such_variant_blue", platform::Bundle::main()));
    EXPECT_TRUE(platform::ui::Image::named("global_checkbox.png"));
    EXPECT_TRUE(bundle->imageNamed("login_input_btn_clear.png"));
    // Searches for the text common to the warnings and not for one name, so a line about any of
    // the four lookups would fail the test.
    EXPECT_TRUE(console_->linesWith("Missing image").empty());
}

}  // namespace
