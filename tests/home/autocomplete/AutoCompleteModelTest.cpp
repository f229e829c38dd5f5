// The autocomplete model against the test gateway: normalised texts, what is sent for each search
// context, grouping in first-occurrence order, the parse check, replies to older texts dropped,
// and a failed reply that does not block asking again.

#include <gtest/gtest.h>

#include "tests/home/autocomplete/AutoCompleteTestSupport.h"

namespace {

using autocomplete_test::AutoCompleteScenario;
using autocomplete_test::sectionsOf;
using autocomplete_test::waitFor;

// Covers the normalising of a text and the shortcut for a repeat: "AAPL " trims to the text
// already answered, so no second request leaves.
TEST_F(AutoCompleteScenario, TextsAreTrimmedAndUpperCasedAndARepeatAnswersAtOnce) {
    ASSERT_TRUE(ask("  aapl\n"));
    EXPECT_EQ(model_->searchForText(), "AAPL");
    EXPECT_TRUE(model_->responseIsReady());
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: AAPL US Equity"}));
    EXPECT_EQ(services_->autoCompleteRequests().back(), "1|FN|0||EN|4|AAPL|");

    // The count is compared straight after the call, without waiting, so an answer delivered later
    // would fail the check.
    const int before = delegate_->ready;
    model_->requestAutoCompleteForText("AAPL ");
    EXPECT_EQ(delegate_->ready, before + 1) << "an unchanged text with nothing pending answers synchronously";
    EXPECT_EQ(sent(), 1u);
}

// A blank text arriving while a request is pending must end that request, report ready and leave
// the rows of the last good answer in place.
TEST_F(AutoCompleteScenario, AnEmptyTextCancelsAnswersAtOnceAndKeepsTheRows) {
    ASSERT_TRUE(ask("ABC"));
    ASSERT_EQ(model_->numberOfSections(), 1u);
    // Holding the replies keeps "XYZ" pending for as long as the test needs; otherwise its answer
    // could arrive before the blank text.
    gateway_->setHoldReplies(true);
    model_->requestAutoCompleteForText("XYZ");
    EXPECT_FALSE(model_->responseIsReady());
    // Waits until the gateway has recorded the request. Cancelling earlier would leave it open
    // whether "XYZ" was ever sent, and the later counts rely on 2.
    ASSERT_TRUE(waitFor([&] { return sent() == 2; }));
    const int before = delegate_->ready;
    model_->requestAutoCompleteForText(" \t");
    EXPECT_EQ(delegate_->ready, before + 1);
    EXPECT_TRUE(model_->responseIsReady());
    EXPECT_FALSE(model_->request());
    EXPECT_EQ(sent(), 2u) << "a blank text is never sent";
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: ABC US Equity"})) << "the rows stay";
    gateway_->setHoldReplies(false);
    // A text never asked needs a round trip of its own: the released reply to "XYZ" is in by then.
    ASSERT_TRUE(ask("ACME"));
    EXPECT_EQ(sent(), 3u);
    EXPECT_EQ(delegate_->ready, before + 2) << "the cancelled reply is dropped";
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: ACME US Equity"}));
}

// Compares the exact body sent for each context, since the context reaches the service only
// through the FN pair.
TEST_F(AutoCompleteScenario, TheSearchContextDecidesTheFunctionValue) {
    struct Case {
        std::optional<std::string> context;
        bool ignoreFunctions;
        const char* text;
        const char* body;
    };
    // Only "NSE" is passed on as a value; no context and "N" both send an empty FN. Ignoring
    // functions drops the pair altogether, even under "NSE", which the service treats differently
    // from an empty one.
    const Case cases[] = {
        {std::nullopt, false, "we", "1|FN|0||EN|2|WE|"},
        {"N", false, "wo", "1|FN|0||EN|2|WO|"},
        {"NSE", false, "we", "1|FN|3|NSE|EN|2|WE|"},
        {"NSE", true, "we", "1|EN|2|WE|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // A fresh model per case starts without an earlier text or context. It has no delegate
        // yet, and ask() would wait in vain without one.
        model_ = F2AutoCompleteModel::create();
        model_->setDelegate(delegate_);
        model_->setSearchContext(c.context);
        model_->setIgnoreFunctions(c.ignoreFunctions);
        const auto before = sent();
        // Each case's body is new, so nothing is answered from the cache.
        ASSERT_TRUE(ask(c.text));
        ASSERT_EQ(sent(), before + 1);
        EXPECT_EQ(services_->autoCompleteRequests().back(), c.body);
    }
}

// Checks rows from the demo service after both steps, the reply parser and the model, so it shows
// what a list would display and run.
TEST_F(AutoCompleteScenario, NewsSearchListsPeopleByNameAndFunctionsWithTheirCommands) {
    model_->setSearchContext("NSE");
    ASSERT_TRUE(ask("lena"));
    ASSERT_EQ(sectionsOf(*model_), (std::vector<std::string>{"PEOPLE: Lena Ortiz "}));
    // The reply carried name and firm in one description and the command as keyword. By now the
    // name is the keyword, the firm the description with its inner parentheses kept, and the
    // command the run line.
    const auto person = model_->rowAtPath(0, 0);
    EXPECT_EQ(person->userDescription(), "Harbour Bank (Europe)");
    EXPECT_EQ(person->commandLine(), "PEOPLE 1002");

    ASSERT_TRUE(ask("hist"));
    ASSERT_EQ(sectionsOf(*model_), (std::vector<std::string>{"FUNCTIONS: HIST"}));
    EXPECT_EQ(model_->rowAtPath(0, 0)->commandLine(), "CHART HIST");
    EXPECT_EQ(model_->rowAtPath(0, 0)->userDescription(), "Historical Prices");
}

// Uses a canned reply whose headings alternate, so grouping by neighbouring rows only would
// produce too many sections.
TEST_F(AutoCompleteScenario, SectionsKeepTheOrderInWhichTheirHeadingFirstOccurs) {
    // The rows arrive as WEI, W US, Q, NEWS, V US. NEWS joins section 0 and V US joins section 1,
    // although other headings lie between; SEC rows bring their own heading and need no FH pair.
    services_->setAutoCompleteReply(
        "0|FH|9|FUNCTIONS|FK|3|WEI|SEC|4|W US|DES|1|W|FH|5|OTHER|FK|1|Q|FH|9|FUNCTIONS|FK|4|NEWS|SEC|4|V US|");
    ASSERT_TRUE(ask("w"));
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"FUNCTIONS: WEI NEWS", "SECURITIES: W US V US",
                                                             "OTHER: Q"}));
    const auto wei = model_->rowAtPath(0, 0);
    EXPECT_EQ(wei->runLine(), "WEI") << "an empty run command is filled from the keyword";
    EXPECT_EQ(wei->commandLine(), "WEI");
    // The row's title is its description "W", not its keyword "W US".
    EXPECT_EQ(model_->titleForRowAtPath(1, 0), "W");
    // Indexes past the end give null, or a count of 0, and do not throw. There are three sections,
    // so 3 is the first bad one, and section 0 has two rows, so row 2 is the first bad one.
    EXPECT_FALSE(model_->rowAtPath(3, 0));
    EXPECT_FALSE(model_->rowAtPath(0, 2));
    EXPECT_FALSE(model_->titleForRowAtPath(3, 0));
    EXPECT_FALSE(model_->rowsForSectionIndex(3));
    EXPECT_EQ(model_->numberOfRowsInSection(3), 0u);
    ASSERT_TRUE(model_->rowsForSectionIndex(1));
    EXPECT_EQ(model_->rowsForSectionIndex(1)->size(), 2u);
}

// One canned reply with a security and two functions is filtered three ways. With the check on and
// securities assumed parseable, only the two functions are asked about, and ALRT is rejected.
// Without that assumption the security is asked about too, and refused. With the check off nobody
// is asked and all three rows stay.
TEST_F(AutoCompleteScenario, TheParseCheckAsksTheDelegateAboutRowsItMayNotRun) {
    struct Case {
        bool checkEnabled;
        bool assumeSecurities;
        std::vector<std::string> asked;
        std::vector<std::string> sections;
    };
    // The demo answers "HIST" with one security-free function block; "AB" with securities.
    const Case cases[] = {
        {true, true, {"CHART HIST", "ALRT"}, {"SECURITIES: ABC US Equity", "FUNCTIONS: HIST"}},
        {true, false, {"ABC US Equity", "CHART HIST", "ALRT"}, {"FUNCTIONS: HIST"}},
        {false, false, {}, {"SECURITIES: ABC US Equity", "FUNCTIONS: HIST", "FUNCTIONS: ALRT"}},
    };
    services_->setAutoCompleteReply(
        "0|SEC|13|ABC US Equity|FH|9|FUNCTIONS|FK|4|HIST|FR|10|CHART HIST|FH|9|FUNCTIONS|FK|4|ALRT|");
    // Gives T1, T2 and T3. A repeated text would be answered without a new reply, and the filter
    // settings just changed might not be applied.
    int text = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.checkEnabled << c.assumeSecurities);
        delegate_->asked.clear();
        // Refuses ALRT and anything containing "Equity", so both a function and a security can be
        // rejected.
        delegate_->judge = [](const std::string& line) { return line != "ALRT" && line.find("Equity") == std::string::npos; };
        model_->setParsingCheckEnabled(c.checkEnabled);
        model_->setAssumeAllSecuritiesAreParseable(c.assumeSecurities);
        ASSERT_TRUE(ask("T" + std::to_string(++text)));
        EXPECT_EQ(delegate_->asked, c.asked) << "a function without a run command is judged by its keyword";
        // One entry per row with its heading repeated, which makes the order across sections
        // visible in a single comparison.
        std::vector<std::string> flat;
        for (std::size_t s = 0; s < model_->numberOfSections(); ++s) {
            for (std::size_t r = 0; r < model_->numberOfRowsInSection(s); ++r)
                flat.push_back(model_->titleForSection(s) + ": " + model_->rowAtPath(s, r)->keyword());
        }
        EXPECT_EQ(flat, c.sections);
    }
    // A delegate that does not judge accepts everything.
    delegate_->judge = nullptr;
    // With no judge the delegate returns no verdict. Both functions, ALRT included, stay in
    // section 1.
    model_->setParsingCheckEnabled(true);
    ASSERT_TRUE(ask("T9"));
    EXPECT_EQ(model_->numberOfRowsInSection(1), 2u);
}

// Sends two texts while replies are held, then releases both; only the answer to the newer text
// may change the model.
TEST_F(AutoCompleteScenario, RepliesToOlderTextsAreDropped) {
    gateway_->setHoldReplies(true);
    model_->requestAutoCompleteForText("A");
    // Each request must be recorded before the next step, so that two requests are really
    // outstanding when the replies are released.
    ASSERT_TRUE(waitFor([&] { return sent() == 1; }));
    model_->requestAutoCompleteForText("AB");
    ASSERT_TRUE(waitFor([&] { return sent() == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(waitFor([&] { return delegate_->ready >= 1; }));
    // "A" would also have matched AAPL US Equity, so this single row can only come from the reply
    // to "AB".
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: ABC US Equity"}));
    // One more round trip: the reply to "A", answered before it, has been handed over by then.
    ASSERT_TRUE(ask("ACME"));
    EXPECT_EQ(delegate_->ready, 2) << "the reply to the older text never reached the delegate";
}

// After an error reply the old rows stay and the delegate hears nothing, yet the model is ready
// again.
TEST_F(AutoCompleteScenario, AFailedReplyKeepsTheRowsAndTheSameTextCanBeAskedAgain) {
    ASSERT_TRUE(ask("ACME"));
    services_->setAutoCompleteReply("5|Service busy|");
    // Called directly and not through ask(), which waits for a delegate call that a failure never
    // makes. Readiness of the model is the sign to wait for.
    model_->requestAutoCompleteForText("XYZ");
    ASSERT_TRUE(waitFor([&] { return model_->responseIsReady(); }));
    EXPECT_EQ(delegate_->ready, 1) << "a failure is not reported as results";
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: ACME US Equity"}));
    // The cleared text is what makes a retry possible: if "XYZ" were still stored, asking for it
    // again would count as a repeat and send nothing.
    EXPECT_EQ(model_->searchForText(), "");

    // Without a canned reply the service goes back to its own demo answers.
    services_->setAutoCompleteReply(std::nullopt);
    ASSERT_TRUE(ask("XYZ"));
    EXPECT_EQ(sent(), 3u) << "the text that failed is sent again";
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: XYZ US Equity"}));
}

// "KRON" in between changes the current text, so the second "NOVA" cannot use the shortcut for an
// unchanged text and has to come from the cache. The delegate is still called, or ask() would
// fail.
TEST_F(AutoCompleteScenario, AnAnsweredTextIsServedFromTheCache) {
    ASSERT_TRUE(ask("NOVA"));
    ASSERT_TRUE(ask("KRON"));
    ASSERT_TRUE(ask("NOVA"));
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(sectionsOf(*model_), (std::vector<std::string>{"SECURITIES: NOVA LN Equity"}));
}

}  // namespace
