// The quote-line reply turned into typed values: one table of bodies and what the model keeps.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"

namespace {

// "name=text" for each value, or "-" for none.
std::string describe(const std::shared_ptr<F2QuoteLineDataValue>& value) {
    // A null value prints as "-", which can't be mistaken for a value: even one with no name and
    // an empty text still prints "=".
    if (!value) return "-";
    return value->name().value_or("") + "=" + value->textValue();
}
// The test on out places the commas: each entry prints at least "-" or "=", so out is empty only
// before the first one. Two values give "[a=1,b=2]" and an empty list gives "[]".
std::string describe(const F2QuoteLineDataModel::Values& values) {
    std::string out;
    for (const auto& value : values) out += (out.empty() ? "" : ",") + describe(value);
    return "[" + out + "]";
}
// Groups follow each other with no separator, so no groups at all print as "" while one group
// without items prints as "[]".
std::string describe(const std::vector<F2QuoteLineDataModel::Values>& groups) {
    std::string out;
    for (const auto& group : groups) out += describe(group);
    return out;
}

TEST(QuoteLineDataModel, RepliesParseAsTheyAreLaidOut) {
    struct Case {
        const char* name;
        const char* body;  // JSON, or nullptr for no body
        // Only an rcode of 0, as a number or as the text "0", makes a row valid. An rcode of 1, a
        // garbled or absent one, and no body at all do not.
        bool valid;
        // Validity does not gate the values: the "rcode 1" row is invalid, yet its primary value
        // is still read as "=1".
        const char* primary;
        // An entry needs both a typeName and a textValue, each a string. Of the five in "dropped
        // values", one lacks its text, two are no dictionaries and one has the number 1 as its
        // type, which leaves "[=-2]".
        const char* secondary;
        // A primary group without items keeps its place as "[]", whereas the same {} among the
        // general values leaves nothing behind.
        const char* groups;
        const char* general;
        // Tells only whether the section is there; the next test reads what is in it.
        bool ancillary;
    };
    const Case cases[] = {
        {"no body", nullptr, false, "-", "[]", "", "", false},
        {"minimal", R"({"rcode":0,"primaryValue":{"name":"Px","typeName":"NUMERIC","textValue":"1.00"},
                        "secondaryValues":[{"typeName":"CHANGE","textValue":"+1"}]})",
         true, "Px=1.00", "[=+1]", "", "", false},
        {"rcode 1", R"({"rcode":1,"primaryValue":{"typeName":"NUMERIC","textValue":"1"}})", false, "=1", "[]", "", "", false},
        {"rcode as text", R"({"rcode":"0"})", true, "-", "[]", "", "", false},
        {"rcode garbled", R"({"rcode":"zero"})", false, "-", "[]", "", "", false},
        {"no rcode", R"({"primaryValue":{"typeName":"T","textValue":"x"}})", false, "=x", "[]", "", "", false},
        {"groups with and without items", R"({"rcode":0,
            "primaryGroups":[{"items":[{"name":"Open","typeName":"NUMERIC","textValue":"1"}]},{}],
            "generalValues":[{"items":[{"name":"Status","typeName":"TEXT","textValue":"Open"}]},{}]})",
         true, "-", "[]", "[Open=1][]", "[Status=Open]", false},
        {"dropped values", R"({"rcode":0,"primaryValue":{"textValue":"1"},
            "secondaryValues":[{"typeName":"CHANGE"},{"typeName":"CHANGE","textValue":"-2"},7,"x",{"typeName":1,"textValue":"3"}]})",
         true, "-", "[=-2]", "", "", false},
        {"ancillary", R"({"rcode":0,"ancillarySection":{"primaryValue":{"name":"DEF LN","typeName":"NUMERIC","textValue":"9"},
            "link":{"typeName":"","command":"DEF LN Equity Q"}}})",
         true, "-", "[]", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<platform::Value> body;
        if (c.body) {
            body = platform::JsonSerialization::tryParse(c.body);
            // A literal that does not parse has to stop the test here, since the empty optional
            // would go on as nullptr and pass for the "no body" row.
            ASSERT_TRUE(body);
        }
        auto model = F2QuoteLineDataModel::create(body ? &*body : nullptr);
        EXPECT_EQ(model->isValid(), c.valid);
        EXPECT_EQ(describe(model->primaryValue()), c.primary);
        EXPECT_EQ(describe(model->secondaryValues()), c.secondary);
        EXPECT_EQ(describe(model->primaryGroups()), c.groups);
        EXPECT_EQ(describe(model->generalValues()), c.general);
        EXPECT_EQ(model->ancillarySection().has_value(), c.ancillary);
        // No row carries a securityIdentity, so the type stays 0 throughout.
        EXPECT_EQ(model->quotelineSecurityType(), 0);
    }
}

TEST(QuoteLineDataModel, AncillaryKeysChangeCaseAndIdentityIsReadByKey) {
    const auto body = platform::JsonSerialization::tryParse(R"({"rcode":0,
        "securityIdentity":{"parseKey":"DEF US Equity","securityType":2,"kxidCompany":77},
        "ancillarySection":{"primaryValue":{"name":"DEF LN","typeName":"NUMERIC","textValue":"9.10"},
                            "secondaryValues":[{"typeName":"CHANGE","textValue":"+0.10"}],
                            "link":{"typeName":"","command":"DEF LN Equity Q"}}})");
    ASSERT_TRUE(body);
    auto model = F2QuoteLineDataModel::create(&*body);
    EXPECT_EQ(describe(model->ancillarySectionPrimaryValue()), "DEF LN=9.10");
    EXPECT_EQ(describe(model->ancillarySectionSecondaryValues()), "[=+0.10]");
    EXPECT_EQ(model->ancillarySectionLinkCommand(), std::optional<std::string>("DEF LN Equity Q"));
    // An empty typeName is kept as an empty string, distinct from the absent optional that a
    // section without a link gives for its command below.
    EXPECT_EQ(model->ancillarySectionLinkTypeName(), std::optional<std::string>(""));
    ASSERT_TRUE(model->ancillarySectionLink());
    EXPECT_TRUE(model->ancillarySectionLink()->contains("command"));
    EXPECT_EQ(model->quotelineSecurityType(), 2);

    // An empty section still counts as present, and its accessors then answer with null, an empty
    // list or no command.
    const auto noLink = platform::JsonSerialization::tryParse(R"({"rcode":0,"ancillarySection":{}})");
    auto bare = F2QuoteLineDataModel::create(&*noLink);
    ASSERT_TRUE(bare->ancillarySection());
    EXPECT_FALSE(bare->ancillarySectionPrimaryValue());
    EXPECT_TRUE(bare->ancillarySectionSecondaryValues().empty());
    EXPECT_FALSE(bare->ancillarySectionLinkCommand());
}

// Each kind is exactly one of the three (an inverse change is not a change), compared as written.
TEST(QuoteLineDataModel, ValueKindsAreComparedExactly) {
    struct Case {
        const char* typeName;
        bool change, inverse, heat;
    };
    const Case cases[] = {
        {"CHANGE", true, false, false},        {"INVERSE_CHANGE", false, true, false}, {"NEWS_HEAT", false, false, true},
        {"change", false, false, false},       {"NUMERIC", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        // The text is the same for every row, so the type name alone can decide the kind.
        const auto value = F2QuoteLineDataValue::create(c.typeName, "+1");
        EXPECT_EQ(value->isChange(), c.change);
        EXPECT_EQ(value->isInverseChange(), c.inverse);
        EXPECT_EQ(value->isNewsHeat(), c.heat);
    }
}

// The meta values under the primary value keep their order; entries that are no values are left out.
TEST(QuoteLineDataModel, PrimaryMetaValuesInTheirOrder) {
    // The "Time" entry has a name but neither type nor text, so it drops out and its neighbours
    // close up.
    const auto body = platform::JsonSerialization::tryParse(R"({"rcode":0,"primaryMetaValues":[
        {"name":"Currency","typeName":"TEXT","textValue":"USD"},{"name":"Time"},
        {"name":"Source","typeName":"TEXT","textValue":"Composite"}]})");
    ASSERT_TRUE(body);
    EXPECT_EQ(describe(F2QuoteLineDataModel::create(&*body)->primaryMetaValues()), "[Currency=USD,Source=Composite]");
    // A reply without the list reads as an empty one.
    const auto none = platform::JsonSerialization::tryParse(R"({"rcode":0})");
    EXPECT_TRUE(F2QuoteLineDataModel::create(&*none)->primaryMetaValues().empty());
}

}  // namespace
