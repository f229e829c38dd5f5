/*
 * Checks how search text is split into names, how out codes are looked up, and which id each query
 * constructor sets.
 */
#include <gtest/gtest.h>

#include "src/people/Model/F2FonInfo.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/API/F2PeopleSearchQuery.h"

namespace {

TEST(PeopleValuesTest, SearchQuerySplitsNames) {
    const struct {
        const char* text;
        const char* first;
        const char* last;
    } cases[] = {
        {"Stone", "", "Stone"},
        {"Bob Stone", "Bob", "Stone"},
        {"  Mary  Ann   de Vries ", "Mary", "Ann de Vries"},
        {"", "", ""},
        {"   ", "", ""},
    };
    // The first word is a first name only if another follows; the rest is joined with single
    // spaces.
    for (const auto& c : cases) {
        const F2PeopleSearchQuery query(c.text);
        EXPECT_EQ(query.firstName(), c.first) << c.text;
        EXPECT_EQ(query.lastName(), c.last) << c.text;
    }
}

TEST(PeopleValuesTest, OutCodesAndQueries) {
    EXPECT_EQ(F2FonInfo::outCodes().size(), 12u);
    EXPECT_EQ(F2FonInfo::outCodeText("H"), "Holiday");
    EXPECT_EQ(F2FonInfo::outCodeText("W"), "Work From Home");
    // Codes are case-sensitive, and an unknown one gives nullopt.
    EXPECT_EQ(F2FonInfo::outCodeText("h"), std::nullopt);
    // Equal addresses mean one shared table, not a new one per call.
    EXPECT_EQ(&F2FonInfo::outCodes(), &F2FonInfo::outCodes());
    EXPECT_EQ(F2PeopleKxdpQuery::initWithUuid(7).uuid(), 7u);
    EXPECT_EQ(F2PeopleKxdpQuery::initWithUuid(7).peopleId(), 0u);
    EXPECT_EQ(F2PeopleKxdpQuery::initWithPeopleId(9).peopleId(), 9u);
}

}  // namespace
