// The autocomplete row: fields from a reply row or a security, the heading healed to
// "SECURITIES", equality by heading, keyword and description, the stored form and run stamps.

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "src/foundation/Utility/Security.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"

namespace {

// Fills the four fields these tests vary; country, type and industry keep their defaults unless a
// test sets them afterwards.
AutoCompleteRow replyRow(const char* heading, const char* keyword, const char* description, const char* runCmd = "") {
    AutoCompleteRow row;
    row.heading = heading;
    row.keyword = keyword;
    row.description = description;
    row.runCmd = runCmd;
    return row;
}

// The singular word is replaced in any letter case, which brings all securities under one heading.
// Other headings pass through unchanged: "Securities" is not upper-cased and an empty heading
// stays empty.
TEST(AutoCompleteRowObject, HeadingsNamingASecurityBecomeSecurities) {
    struct Case {
        const char* heading;
        const char* expected;
    };
    const Case cases[] = {{"Security", "SECURITIES"}, {"security", "SECURITIES"}, {"SECURITY", "SECURITIES"},
                          {"Securities", "Securities"}, {"FUNCTIONS", "FUNCTIONS"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(F2AutoCompleteRow::create(replyRow(c.heading, "K", "D"))->sectionHeading(), c.expected) << c.heading;
    }
}

// Equality rests on a hash taken when the row is created, so it describes the row as it was made
// and not as it is now.
TEST(AutoCompleteRowObject, RowsAreEqualByHeadingKeywordAndDescriptionAsMade) {
    // a and b differ only in their run command, a and c in their description.
    const auto a = F2AutoCompleteRow::create(replyRow("FUNCTIONS", "HIST", "Historical Prices", "CHART HIST"));
    const auto b = F2AutoCompleteRow::create(replyRow("FUNCTIONS", "HIST", "Historical Prices", "HIST"));
    const auto c = F2AutoCompleteRow::create(replyRow("FUNCTIONS", "HIST", "Historical"));
    EXPECT_TRUE(a->isEqual(*b)) << "run lines do not count";
    EXPECT_FALSE(a->isEqual(*c));
    // Changing the keyword leaves b equal to a. Code that edits a row cannot use isEqual to detect
    // the edit.
    b->setKeyword("OTHER");
    EXPECT_TRUE(a->isEqual(*b)) << "setters keep the hash of the initialiser";
    EXPECT_EQ(a->commandLine(), "CHART HIST");
    // c was made without a run command, so its command line falls back to the keyword.
    EXPECT_EQ(c->commandLine(), "HIST");
}

// The security's name serves as both keyword and run line. The description is the text passed in
// beside it, not the shorter "Acme" held by the security.
TEST(AutoCompleteRowObject, ASecurityGivesASecuritiesRow) {
    const auto security = Security::create("ACME US Equity", std::string("Acme"), std::string("US"), 1, std::string("Tools"));
    const auto row = F2AutoCompleteRow::createWithSecurity(*security, "Acme Widget Works Inc");
    EXPECT_EQ(row->sectionHeading(), "SECURITIES");
    EXPECT_EQ(row->keyword(), "ACME US Equity");
    EXPECT_EQ(row->runLine(), "ACME US Equity");
    EXPECT_EQ(row->userDescription(), "Acme Widget Works Inc");
    EXPECT_EQ(row->country(), "US");
    EXPECT_EQ(row->industry(), "Tools");
}

// Writes a row out, reads it back and compares both the stored form and equality, then reads a
// damaged form.
TEST(AutoCompleteRowObject, TheStoredFormRoundTripsAndForgivesMissingMembers) {
    // Freezes the clock so that the run stamp below can be compared exactly. The setting is global
    // and is undone at the end of the test.
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    auto reply = replyRow("Security", "NOVA LN Equity", "Nova Energy PLC", "NOVA LN Equity");
    reply.country = "GB";
    reply.type = "Kestrolan";
    reply.industry = "Energy";
    const auto row = F2AutoCompleteRow::create(reply);
    // Two runs raise the count to 2, while the stamp is the same for both because the clock stands
    // still.
    row->updateLastRun();
    row->updateLastRun();
    // The heading is stored in its replaced form, "SECURITIES", although the reply said
    // "Security".
    const platform::Value stored = row->toValue();
    EXPECT_EQ(stored, platform::Value::dictionary({{"sectionHeading", "SECURITIES"},
                                                   {"keyword", "NOVA LN Equity"},
                                                   {"userDescription", "Nova Energy PLC"},
                                                   {"country", "GB"},
                                                   {"type", "Kestrolan"},
                                                   {"industry", "Energy"},
                                                   {"runLine", "NOVA LN Equity"},
                                                   {"runCount", 2},
                                                   {"lastRun", 1'700'000'000.0}}));
    const auto back = F2AutoCompleteRow::createFromValue(stored);
    EXPECT_EQ(back->toValue(), stored);
    EXPECT_TRUE(back->isEqual(*row));

    // Reading repairs what it can: the heading is replaced here as well, a number as keyword
    // becomes empty text, a count of -3 becomes 0, and a missing stamp reads as 0.
    const auto sparse = F2AutoCompleteRow::createFromValue(
        platform::Value::dictionary({{"sectionHeading", "security"}, {"keyword", 5}, {"runCount", -3}}));
    EXPECT_EQ(sparse->sectionHeading(), "SECURITIES");
    EXPECT_EQ(sparse->keyword(), "");
    EXPECT_EQ(sparse->runCount(), 0u);
    EXPECT_EQ(sparse->lastRunTimeStamp(), 0);
    // Clock state outlives the test; left virtual, it would give later tests in the same process
    // the frozen time.
    platform::Clock::useReal();
}

// The run line prints empty although a keyword exists, so the text shows the stored field and not
// the fallback that commandLine applies. Searching for a part leaves whatever stands before the
// brace open.
TEST(AutoCompleteRowObject, DescriptionListsTheSevenTexts) {
    const auto row = F2AutoCompleteRow::create(replyRow("FUNCTIONS", "WEI", "World Equity Indices"));
    const std::string text = row->description();
    EXPECT_NE(text.find(" { heading: FUNCTIONS | keyword: WEI | desc: World Equity Indices | country:  | type:  | "
                        "industry:  | runline: }"),
              std::string::npos)
        << text;
}

}  // namespace
