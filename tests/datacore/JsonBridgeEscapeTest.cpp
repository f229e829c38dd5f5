// Escapes that spell no UTF-8 (lone low surrogates; JsonCpp itself refuses a lone high one) are
// repaired like broken bytes, in strings and keys, whether the bridge reads text or a JsonCpp
// tree; what it hands out writes and reads back unchanged.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/Json/F2JSONSerialization.h"

namespace {

using platform::Value;

// A lone surrogate's three bytes are three broken sequences, as they would be in the text itself.
const std::string kReplacement = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";

TEST(JsonBridgeEscapeTest, LoneSurrogateEscapesBecomeReplacementCharacters) {
    const std::string text = R"({"low":"a\udd32b","list":["\udfff"],"\udc00":1,"pair":"\ud83d\ude00"})";
    const Value expected = Value::dictionary({{"low", "a" + kReplacement + "b"},
                                              {"list", Value::array({kReplacement})},
                                              {kReplacement, 1},
                                              {"pair", "\xF0\x9F\x98\x80"}});
    platform::Error error;
    const auto fromText = F2JSONSerialization::JSONObjectWithData(text, 0, &error);
    ASSERT_TRUE(fromText) << error.domain;
    EXPECT_EQ(*fromText, expected);

    const auto tree = platform::JsonSerialization::tryParseJsonCpp(text);
    ASSERT_TRUE(tree);
    EXPECT_EQ(F2JSONSerialization::JSONObjectWithJsonValue(*tree, 0, &error), expected);

    const auto written = F2JSONSerialization::stdStringWithJSONObject(*fromText, 0, &error);
    ASSERT_TRUE(written);
    EXPECT_EQ(F2JSONSerialization::JSONObjectWithData(*written, 0, &error), expected);
}

}  // namespace
