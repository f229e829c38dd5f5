#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

using Log = std::vector<std::string>;

// A parser that records each question and answers by a rule of the test.
class RecordingParser : public F2CommandParser {
public:
    RecordingParser(std::string name, std::vector<std::string> mnemonics, Log& log,
                    std::function<bool(const F2Command&)> rule)
        : F2CommandParser({}, std::move(mnemonics)), name_(std::move(name)), log_(log), rule_(std::move(rule)) {}
    bool canParseCommand(const F2Command& command) override {
        log_.push_back(name_ + "?" + command.mnemonic());
        return rule_(command);
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    Log& log_;
    std::function<bool(const F2Command&)> rule_;
};

std::function<bool(const F2Command&)> yes() {
    return [](const F2Command&) { return true; };
}

class F2CommandManagerTest : public testing::Test {
protected:
    std::shared_ptr<RecordingParser> add(std::string name, std::vector<std::string> mnemonics,
                                         std::function<bool(const F2Command&)> rule) {
        auto parser = std::make_shared<RecordingParser>(std::move(name), std::move(mnemonics), log, std::move(rule));
        manager->registerParser(parser);
        return parser;
    }
    std::string chosen(const char* text) {
        log.clear();
        auto command = manager->commandWithString(text);
        auto parser = command ? manager->parserForCommand(*command) : nullptr;
        return parser ? std::static_pointer_cast<RecordingParser>(parser)->name() : "-";
    }

    Log log;
    std::shared_ptr<F2CommandManager> manager = F2CommandManager::create({});
};

TEST_F(F2CommandManagerTest, FirstRegisteredParserForTheExactMnemonicWins) {
    bool firstTakes = true;
    add("first", {"DES"}, [&](const F2Command&) { return firstTakes; });
    add("second", {"DES", "GP"}, yes());
    add("any", {}, yes());
    EXPECT_EQ(chosen("IBM US Equity DES"), "first");
    EXPECT_EQ(log, Log{"first?DES"});
    firstTakes = false;
    EXPECT_EQ(chosen("DES"), "second");
    EXPECT_EQ(log, (Log{"first?DES", "second?DES"}));
    // A mnemonic no parser registered with exactly these characters goes to every parser in order.
    EXPECT_EQ(chosen("des"), "second");
    EXPECT_EQ(log, (Log{"first?des", "second?des"}));
    EXPECT_EQ(chosen("XYZ 1"), "second");
}

TEST_F(F2CommandManagerTest, ParsersOutsideTheMnemonicListAreNotAsked) {
    add("des", {"DES"}, [](const F2Command&) { return false; });
    add("any", {}, yes());
    EXPECT_EQ(chosen("DES"), "-");
    EXPECT_EQ(log, Log{"des?DES"});
    EXPECT_FALSE(manager->canParseCommandString("DES"));
    EXPECT_TRUE(manager->canParseCommandString("anything"));
    EXPECT_FALSE(manager->canParseCommandString("   "));
    EXPECT_FALSE(manager->canParseCommand(nullptr));
    // Securities alone have the mnemonic "Q".
    auto quote = add("quote", {"Q"}, yes());
    EXPECT_EQ(chosen("VOD LN Equity"), "quote");
}

TEST_F(F2CommandManagerTest, RegisteringTwiceKeepsOneEntryAndCommandsKnowTheMnemonics) {
    auto parser = add("p", {"NSE", "N"}, yes());
    manager->registerParser(parser);
    add("q", {"N"}, yes());
    EXPECT_EQ(manager->parsers().size(), 2u);
    EXPECT_EQ(manager->possibleParsersForCommand(*F2Command::commandWithString("N")).size(), 2u);
    EXPECT_EQ(manager->possibleParsersForCommand(*F2Command::commandWithString("NSE")).size(), 1u);
    auto command = manager->commandWithString("NSE <GO>", platform::Value::dictionary({{"autoCompleteRow", 3}}));
    EXPECT_EQ(command->supportedMnemonics(), (std::vector<std::string>{"NSE", "N"}));
    EXPECT_EQ(command->metadata()["autoCompleteRow"].intValue(), 3);
    EXPECT_FALSE(command->isFromNotification());
    EXPECT_TRUE(manager->commandWithNotificationString("MSG1 /ID 12")->isFromNotification());
    EXPECT_EQ(manager->commandWithNotificationString(" "), nullptr);
    manager->unregisterAllParsers();
    EXPECT_TRUE(manager->parsers().empty());
    EXPECT_TRUE(manager->supportedMnemonics().empty());
    EXPECT_EQ(chosen("NSE"), "-");
}

// Builds a segue for its app, and a second kind for the soft landing when it offers one.
class SegueParser : public F2CommandParser {
public:
    SegueParser(std::vector<std::string> mnemonics, bool softForm)
        : F2CommandParser({}, std::move(mnemonics)), softForm_(softForm) {}
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic(supportedMnemonics()); }
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>&) override {
        return F2Segue::segueWithApp("Full");
    }
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                        std::uint32_t landingMode) override {
        if (softForm_ && landingMode == kLandingModeSoft) return F2Segue::segueWithApp("Soft");
        return F2CommandParser::segueForCommandLandingMode(command, landingMode);
    }

private:
    bool softForm_;
};

// A parser that would build a segue for every command it is asked about: what decides is whether
// the command has text and whether any parser takes its mnemonic.
TEST_F(F2CommandManagerTest, NoSegueWithoutTextOrParser) {
    manager->registerParser(std::make_shared<SegueParser>(std::vector<std::string>{"DES"}, true));
    EXPECT_EQ(manager->segueForCommand(nullptr), nullptr);
    ASSERT_NE(manager->segueForCommand(F2Command::commandWithString("DES")), nullptr);
    EXPECT_EQ(manager->segueForCommand(F2Command::commandWithString("GP")), nullptr) << "no parser takes GP";
    EXPECT_EQ(manager->segueForCommandLandingMode(F2Command::commandWithString("GP"), F2CommandParser::kLandingModeSoft),
              nullptr);
    auto textless = F2Command::commandWithString("DES");
    textless->setText("");
    EXPECT_EQ(manager->segueForCommand(textless), nullptr) << "a command without text";
    EXPECT_EQ(manager->segueForCommandLandingMode(textless, F2CommandParser::kLandingModeSoft), nullptr);
}

TEST_F(F2CommandManagerTest, SeguesCarryTheVeryCommandTheyRun) {
    manager->registerParser(std::make_shared<SegueParser>(std::vector<std::string>{"DES"}, false));
    manager->registerParser(std::make_shared<SegueParser>(std::vector<std::string>{"CN"}, true));
    auto command = manager->commandWithString("IBM US Equity DES");
    auto segue = manager->segueForCommand(command);
    ASSERT_NE(segue, nullptr);
    EXPECT_EQ(segue->command(), command);
    EXPECT_EQ(segue->defaultApp(), "Full");
    // Without a soft form of its own a parser gives its usual segue for every landing mode.
    auto soft = manager->segueForCommandLandingMode(command, F2CommandParser::kLandingModeSoft);
    EXPECT_EQ(soft->defaultApp(), "Full");
    EXPECT_EQ(soft->command(), command);
    auto news = manager->commandWithString("CN");
    EXPECT_EQ(manager->segueForCommandLandingMode(news, F2CommandParser::kLandingModeSoft)->defaultApp(), "Soft");
    EXPECT_EQ(manager->segueForCommandLandingMode(news, F2CommandParser::kLandingModeNormal)->defaultApp(), "Full");
}

}  // namespace
