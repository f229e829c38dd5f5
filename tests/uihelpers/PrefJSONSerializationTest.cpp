/*
 * Checks how a stored preference's text turns into a JSON value, through a free function and
 * through a static method of the manager. One helper builds the preferences, all under the same
 * name, and results are compared as written JSON text. The two entry points take their arguments
 * in opposite order and part ways on a null dictionary: the function then skips the flag test,
 * while the static method takes the name as not device-specific.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/uihelpers/TarvoPref/F2JSONObjectFromTarvoPrefPreference.h"
#include "src/uihelpers/TarvoPref/KXATarvoPrefManagerJSONSerialization.h"

namespace {

using platform::Value;

std::shared_ptr<const KXATarvoPrefPreference> prefJsonPreference(bool deviceSpecific,
                                                                 std::optional<std::string> text) {
    return std::make_shared<const KXATarvoPrefPreference>(KXATarvoPrefPreferenceKeyPair("view.layout", deviceSpecific),
                                                          std::move(text), "item-1", platform::Date{1000.0},
                                                          "Device", 3);
}

// The word "none" cannot be mistaken for written JSON, where a string would carry quotes.
std::string prefJsonText(const std::optional<Value>& value) {
    return value ? platform::JsonSerialization::write(*value) : "none";
}

TEST(PrefJSONSerializationTest, PreferenceValueIsParsedOnlyForTheKeyDictionarysFlag) {
    const Value deviceSpecific = Value::dictionary({{"view.layout", true}});
    const Value shared = Value::dictionary({{"view.layout", false}});
    // A number can serve as the flag: 1 has to match a device-specific preference just as true
    // does.
    const Value numberFlag = Value::dictionary({{"view.layout", 1}});
    const Value otherName = Value::dictionary({{"view.other", true}});
    struct Case {
        bool deviceSpecific;
        std::optional<std::string> text;
        Value keyDict;
        std::string expected;
    };
    const Case cases[] = {
        {true, R"({"a":1})", deviceSpecific, R"({"a":1})"},
        {false, R"({"a":1})", shared, R"({"a":1})"},
        {false, R"({"a":1})", deviceSpecific, "none"},
        {true, R"({"a":1})", shared, "none"},
        {true, "[1,2]", numberFlag, "[1,2]"},
        // A name the dictionary lacks counts as not device-specific.
        {false, "[true]", otherName, "[true]"},
        {true, "[true]", otherName, "none"},
        // No dictionary: no flag test.
        {true, "[1]", Value(), "[1]"},
        {false, "[2]", Value(), "[2]"},
        // No value, no JSON, or a bare scalar.
        {true, std::nullopt, deviceSpecific, "none"},
        {true, "{not json", deviceSpecific, "none"},
        {true, "", deviceSpecific, "none"},
        {true, "5", deviceSpecific, "none"},
        {true, "\"text\"", deviceSpecific, "none"},
    };
    for (const auto& c : cases) {
        // The trace names the dictionary as well as the text, because several rows share a text
        // and differ only in the flag.
        SCOPED_TRACE(c.text.value_or("<none>") + " " + c.keyDict.description());
        EXPECT_EQ(prefJsonText(F2JSONObjectFromTarvoPrefPreference(prefJsonPreference(c.deviceSpecific, c.text),
                                                                   c.keyDict)),
                  c.expected);
    }
    // A null preference gives an empty result even when the dictionary lists the name.
    EXPECT_FALSE(F2JSONObjectFromTarvoPrefPreference(nullptr, deviceSpecific));
}

TEST(PrefJSONSerializationTest, InPreferenceFormTreatsNoDictionaryAsNotDeviceSpecific) {
    const Value noDictionary;
    EXPECT_EQ(prefJsonText(KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(
                  noDictionary, prefJsonPreference(false, R"({"x":"y"})"))),
              R"({"x":"y"})");
    // The text is valid JSON, so only the flag can stop it: true on the preference against the
    // assumed false. The free function parses this same pairing.
    EXPECT_FALSE(KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(
        noDictionary, prefJsonPreference(true, R"({"x":"y"})")));
    EXPECT_EQ(prefJsonText(KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(
                  Value::dictionary({{"view.layout", true}}), prefJsonPreference(true, "[3]"))),
              "[3]");
}

}  // namespace
