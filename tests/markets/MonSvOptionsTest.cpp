/*
 * Exercises the option model on JSON text alone, with no gateway or screen. Text is parsed into a
 * platform value, read into an option or a list of definitions, and then compared, looked up or
 * written back in request form. The definitions turn a chosen list item into an option of the same
 * kind as those read directly, so both routes are held to the same values. The local time zone is
 * the one piece of shared state, and the date test that sets it also clears it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "platform/text/TimeZone.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"

namespace {

using platform::Value;
Value optionJson(const std::string& text) { return platform::JsonSerialization::parse(text); }

// Takes the JSON of a single option as it stands in a reply, which lets each case be written as
// text.
F2MonSvOption option(const std::string& text) { return F2MonSvOption::fromJSON(optionJson(text)); }

// The type comes from the key under "value". A single value and an array both end up in the values
// list, so 5 gives one entry and [1,2] gives two. With boolValue and stringValue both present the
// string is taken although boolValue is written first: the reader's own order of keys decides, not
// the order in the text.
TEST(MonSvOptionsTest, OptionReadersTakeTheFirstTypeKey) {
    struct Case { const char* json; F2MonSvOptionValueType type; std::size_t values; };
    const Case cases[] = {
        {R"({"optionId":"a","value":{"intValue":5}})", F2MonSvOptionValueTypeInt, 1},
        {R"({"optionId":"a","value":{"intValue":[1,2]}})", F2MonSvOptionValueTypeInt, 2},
        {R"({"optionId":"a","value":{"boolValue":[true],"stringValue":"x"}})", F2MonSvOptionValueTypeString, 1},
        {R"({"optionId":"a","value":{"doubleValue":1.5}})", F2MonSvOptionValueTypeDouble, 1},
        {R"({"optionId":"a","value":{}})", F2MonSvOptionValueTypeNone, 0},
        {R"({"optionId":"a"})", F2MonSvOptionValueTypeNone, 0},
    };
    for (const Case& c : cases) {
        auto read = option(c.json);
        EXPECT_EQ(read.optionID, "a") << c.json;
        EXPECT_EQ(read.type, c.type) << c.json;
        EXPECT_EQ(read.values.size(), c.values) << c.json;
    }
    F2MonSvOptionValue value;
    // A number under stringValue still sets the string type, because the key decides it, but the
    // text stays empty instead of becoming "5".
    value.setValuesForKeysWithDictionary(optionJson(R"({"stringValue":5})"));
    EXPECT_EQ(value.type, F2MonSvOptionValueTypeString);
    EXPECT_EQ(value.stringValue, "");
    // Without a value type there is no entry form.
    EXPECT_FALSE(option(R"({"optionId":"a","value":{}})").requestEntry().has_value());
    // A single value read from a reply goes back out as an array with one element.
    EXPECT_EQ(platform::JsonSerialization::write(*option(R"({"optionId":"p","value":{"stringValue":"1W"}})").requestEntry()),
              R"({"optionId":"p","value":{"stringValue":["1W"]}})");
}

// Dates go back as they came, also after noon and at half past midnight.
TEST(MonSvOptionsTest, DatesRoundTripOnTheTwentyFourHourClock) {
    // A fixed zone keeps the results independent of the machine the test runs on.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::named("Europe/Berlin"));
    // The part after the plus sign is the time of day, not an offset from a zone. The texts form
    // pairs twelve hours apart, 02:30 with 14:30 and 00:30 with 12:30, which a twelve-hour reading
    // would confuse.
    for (const char* text : {"2014-03-05+02:30", "2014-03-05+14:30", "2014-03-05+00:30", "2014-03-05+12:30"}) {
        auto read = option(std::string(R"({"optionId":"history","value":{"dateValue":")") + text + "\"}}");
        ASSERT_EQ(read.values.size(), 1u);
        EXPECT_TRUE(read.values[0].isDate()) << text;
        EXPECT_EQ(read.JSONSafeValues()[0].stringValue(), text);

        F2MonSvOptionDefDetailsListItem item;
        item.setValuesForKeysWithDictionary(optionJson(std::string(R"({"itemId":"H","value":{"dateValue":")") + text + "\"}}"));
        F2MonSvOptionDef def("history", "History", "", true, true, std::nullopt);
        // An option made from a definition's item must give the same text as one read from a
        // reply, while the item itself holds the parsed date, as the last check of the loop shows.
        auto chosen = def.optionWithItem(item);
        EXPECT_EQ(chosen.values[0].stringValue(), text);
        EXPECT_TRUE(item.value.isEqual(read.values[0]));
    }
    auto fourteen = option(R"({"optionId":"h","value":{"dateValue":"2014-03-05+14:30"}})");
    auto two = option(R"({"optionId":"h","value":{"dateValue":"2014-03-05+02:30"}})");
    // From 02:30 to 14:30 is 12 * 3600 = 43200 seconds; if the hour were read on a twelve-hour
    // clock the difference would be 0.
    EXPECT_EQ(fourteen.values[0].date()->timeIntervalSince(*two.values[0].date()), 12 * 3600);
    // A text that is no date stays as it came.
    EXPECT_EQ(option(R"({"optionId":"h","value":{"dateValue":"soon"}})").JSONSafeValues()[0].stringValue(), "soon");
    // The zone is process-wide, so it is cleared for the tests that follow.
    platform::text::TimeZone::setLocal(std::nullopt);
}

TEST(MonSvOptionsTest, EqualityAndContainment) {
    auto a1 = option(R"({"optionId":"A","value":{"intValue":1}})");
    auto a2 = option(R"({"optionId":"A","value":{"intValue":2}})");
    auto b2 = option(R"({"optionId":"B","value":{"intValue":2}})");
    auto c1 = option(R"({"optionId":"C","value":{"intValue":1}})");
    EXPECT_TRUE(F2MonSvOption::optionListIsContainedInOptionList({a1}, {a1, b2}));
    EXPECT_FALSE(F2MonSvOption::optionListIsContainedInOptionList({a1}, {a2}));
    // An id missing from the second list does not count against containment: C is not in {A=2}, so
    // nothing contradicts it. Only an id found there with another value makes the answer false, as
    // A=1 against A=2 does above.
    EXPECT_TRUE(F2MonSvOption::optionListIsContainedInOptionList({c1}, {a2}));
    EXPECT_TRUE(F2MonSvOption::optionListIsContainedInOptionList({}, {}));
    EXPECT_FALSE(F2MonSvOption::optionListIsContainedInOptionList({a1}, {a1, a2}));  // the later of equal ids wins
    auto empty = option(R"({"optionId":"A"})");
    // An option without a value equals nothing, not even itself, so isEqual cannot serve as an
    // identity check.
    EXPECT_FALSE(empty.isEqual(empty));
    EXPECT_TRUE(a1.isEqual(F2MonSvOption(a1)));
}

TEST(MonSvOptionsTest, DefinitionsSwitchesAndDefaults) {
    auto defs = F2MonSvOptionDefList::listWithJSON(optionJson(R"({"optionDefs":[
        {"optionId":"movers_mode","name":"Movers","details":{"list":{"items":[
            {"itemId":"0","name":"Off","value":{"boolValue":false},"default":true},{"itemId":"1","name":"On","value":{"boolValue":true}}]}}},
        {"optionId":"same","name":"Same","details":{"list":{"items":[
            {"itemId":"0","value":{"boolValue":true}},{"itemId":"1","value":{"boolValue":true}}]}}},
        {"optionId":"three","name":"Three","details":{"list":{"items":[
            {"itemId":"0","value":{"boolValue":true}},{"itemId":"1","value":{"boolValue":false}},{"itemId":"2","value":{"boolValue":true}}]}}},
        {"optionId":"period","name":"Period","details":{"list":{"items":[
            {"itemId":"1D","value":{"stringValue":"1D"},"default":true},{"itemId":"1W","value":{"stringValue":"1W"}},{"itemId":"1W","value":{"stringValue":"1Wb"}}]}}},
        {"optionId":"range","name":"Range","details":{"range":{"min":{"dateValue":"2014-01-01+00:00"}}}}]})"));
    ASSERT_TRUE(defs);
    // A switch needs exactly two boolean items with different values. "movers_mode" has false and
    // true; "same" has true twice, and "three" has one item too many.
    EXPECT_TRUE(F2MonSvOptionDef::isBooleanSwitchOptionDef(*defs->optionDefWithOptionID("movers_mode")));
    EXPECT_FALSE(F2MonSvOptionDef::isBooleanSwitchOptionDef(*defs->optionDefWithOptionID("same")));
    EXPECT_FALSE(F2MonSvOptionDef::isBooleanSwitchOptionDef(*defs->optionDefWithOptionID("three")));
    const F2MonSvOptionDef& period = *defs->optionDefWithOptionID("period");
    EXPECT_EQ(period.defaultOption()->values[0].stringValue(), "1D");
    EXPECT_EQ(period.optionWithItemID("1W")->values[0].stringValue(), "1Wb");  // the last of equal ids
    // This lookup goes by value, not by id. "1W" is the value of the first item with that id,
    // whereas the lookup by id above ends at the second one and its "1Wb".
    EXPECT_EQ(period.itemWithType(F2MonSvOptionValueTypeString, Value("1W"))->itemId, "1W");
    // One matching value is enough: "x" belongs to no item, and "1D" then finds its own.
    EXPECT_EQ(period.list()->itemMatchingOption(option(R"({"optionId":"period","value":{"stringValue":["x","1D"]}})"))->itemId, "1D");
    // An unknown item id gives an empty list, so callers must check before they take the first
    // element.
    EXPECT_TRUE(defs->optionWithOptionID("period", "nope").empty());
    EXPECT_EQ(defs->optionWithOptionID("movers_mode", "1").at(0).values[0], Value(true));
    // A range limit is kept as the text it came as, not as a parsed date.
    EXPECT_EQ(defs->optionDefWithOptionID("range")->details->range.at("min"), "2014-01-01+00:00");
    EXPECT_FALSE(defs->optionDefWithOptionID("range")->defaultOption().has_value());
    // An empty set of definitions gives a null pointer instead of an empty list, so the result
    // must be tested before use.
    EXPECT_EQ(F2MonSvOptionDefList::listWithJSON(optionJson(R"({"optionDefs":[]})")), nullptr);
}

}  // namespace
