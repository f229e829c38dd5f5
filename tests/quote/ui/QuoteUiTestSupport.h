/*
 * Gives the quote tests their data and their surroundings. JSON text from value and demoLine
 * becomes a line model through lineModel. filledModel sets the plain fields by key and then calls
 * answerQuote, which runs a raw reply through a real request and response into the model.
 * QuoteUiFixture builds the context first, then the parser, the app and its stack, since the later
 * ones depend on it.
 */
#pragma once

// The quote line and summary views on the device harness: models from JSON and quote replies,
// a user context whose command system knows a fake "Q" parser, and pictures for people.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/quote/API/QuoteRequest.h"
#include "src/quote/API/QuoteResponse.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/foundation/Utility/Security.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace quote_ui_test {

// Answers the commands of its mnemonics and records each command it makes a segue for.
class FakeParser : public F2CommandParser {
public:
    using F2CommandParser::F2CommandParser;
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic(supportedMnemonics()); }
    // A command with other mnemonics gets null and is not recorded, so performed holds just the
    // accepted texts, in call order. The segue names "Security", the name the fixture's app is
    // created with.
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override {
        if (!canParseCommand(*command)) return nullptr;
        performed.push_back(command->text());
        return F2Segue::segueWithApp("Security");
    }
    std::vector<std::string> performed;
};

inline std::shared_ptr<F2QuoteLineDataModel> lineModel(const std::string& json) {
    const auto body = platform::JsonSerialization::tryParse(json);
    // EXPECT rather than ASSERT, because gtest's ASSERT returns without a value and cannot stand
    // in a function that returns one. A text that does not parse marks the test failed and goes on
    // with a null body.
    EXPECT_TRUE(body) << json;
    return F2QuoteLineDataModel::create(body ? &*body : nullptr);
}

// value("Px", "NUMERIC", "1") gives {"name":"Px","typeName":"NUMERIC","textValue":"1"}; a null
// name leaves the name key out. Nothing is escaped, so the arguments must hold no quotes or
// backslashes.
inline std::string value(const char* name, const char* type, const std::string& text) {
    std::string out = "{";
    if (name) out += std::string(R"("name":")") + name + "\",";
    return out + R"("typeName":")" + type + R"(","textValue":")" + text + "\"}";
}

// The demo service's composed line, with or without the ancillary section.
inline std::string demoLine(bool ancillary, const std::string& price = "123.45") {
    // The outer object stays open until the return, so that the ancillary section can be added as
    // one more key. The primary groups hold 3, 2 and 4 items, and only the primary price varies
    // with the argument.
    std::string json = R"({"rcode":0,"primaryValue":)" + value("Px", "NUMERIC", price) + R"(,"secondaryValues":[)" +
                       value("Chg", "CHANGE", "+1.23") + "," + value("%Chg", "CHANGE", "+1.01%") +
                       R"(],"primaryMetaValues":[)" + value("Currency", "TEXT", "USD") + "," +
                       value("Time", "DATETIME", "14:35:02") + "," + value("Source", "TEXT", "Composite") +
                       R"(],"primaryGroups":[{"items":[)" + value("Open", "NUMERIC", "122.10") + "," +
                       value("High", "NUMERIC", "124.00") + "," + value("Low", "NUMERIC", "121.75") +
                       R"(]},{"items":[)" + value("Volume", "NUMERIC", "12,345,678") + "," +
                       value("Avg Vol", "NUMERIC", "10,987,654") + R"(]},{"items":[)" +
                       value("52w High", "NUMERIC", "150.20") + "," + value("52w Low", "NUMERIC", "98.40") + "," +
                       value("P/E", "NUMERIC", "18.40") + "," + value("Yield Chg", "INVERSE_CHANGE", "-0.05") +
                       R"(]}],"generalValues":[{"items":[)" + value("Status", "TEXT", "Open") + "," +
                       value("News", "NEWS_HEAT", "3") + "]}]";
    if (ancillary)
        json += R"(,"ancillarySection":{"primaryValue":)" + value("DEF LN", "NUMERIC", "97.52") +
                R"(,"secondaryValues":[)" + value("Chg", "CHANGE", "-0.40") + "," + value("%Chg", "CHANGE", "-0.41%") +
                R"(],"link":{"typeName":"","command":"DEF LN Equity Q"}})";
    return json + "}";
}

// The out-of-session quote transaction's reply for the period, as the model gets it: the model
// takes the session texts and tells its observers.
inline void answerQuote(QuoteSecurityModel& model, const std::string& period) {
    auto security = Security::create("ABC US Equity");
    security->setIsKestrolanTicker(true);
    auto request = QuoteRequest::createQuoteRequest(security);
    auto response = std::static_pointer_cast<QuoteResponse>(request->createResponse());
    // After the leading 0 come pairs of field and value. The pre-market and the post-market quote
    // are both sent whatever the period, so PR287 alone decides what a summary shows: 122.80 and
    // -0.53% for PRE, 124.10 and 0.53% for POST, neither for TRAD.
    const std::string payload = "0|PR287|" + period +
                                "|PR122|122.80|PX025|-0.65|PX030|-0.53|PR123|124.10|PX026|+0.65|PX029|0.53|PX184|08:15:02|";
    response->initWithPayload(payload.data(), payload.size(), "TrSv");
    model.applyQuoteResponse(*response);
}

// A quote model without a gateway, filled as the quote view and the quote transaction would.
inline std::shared_ptr<QuoteSecurityModel> filledModel(const std::string& period) {
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    // The volume is the bare number, which the phone summary shortens to 12.35MLN, while the
    // market cap is already in its shown form.
    const std::pair<const char*, const char*> texts[] = {
        {"lastPrice", "123.45"},     {"absoluteChange", "+1.23"}, {"percentageChange", "+1.01%"},
        {"todaysHigh", "124.00"},    {"todaysLow", "121.75"},     {"todaysVolume", "12345678"},
        {"lastUpdate", "14:35:02"},  {"price2Earnings", "18.40"}, {"marketCap", "12.35B"},
        {"securityName", "Example Corp"}};
    for (const auto& [key, text] : texts) model->setValueForKey(key, text);
    // Comes after the fields because it is the step that tells observers. A test that later
    // changes a field under a view calls answerQuote again to have it shown.
    answerQuote(*model, period);
    return model;
}

class QuoteUiFixture : public ::testing::Test {
protected:
    explicit QuoteUiFixture(testing_support::ScreenHarness::Options options = {}) : harness_(std::move(options)) {}

    // A derived fixture with its own SetUp has to call this one first, or the context, app and
    // stack stay null.
    void SetUp() override {
        context_ = F2UserContext::create({});
        parser_ = std::make_shared<FakeParser>(context_, std::vector<std::string>{"Q"});
        context_->commandSystem()->registerParser(parser_);
        app_ = std::make_shared<shell_frame_test::TestApp>(context_, "Security");
        stack_ = app_->appStack();  // the app holds its stack weakly
    }

    // Declared first and so destroyed last, after the stack, app, parser and context.
    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<FakeParser> parser_;
    std::shared_ptr<shell_frame_test::TestApp> app_;
    std::shared_ptr<F2AppStackController> stack_;
};

}  // namespace quote_ui_test
