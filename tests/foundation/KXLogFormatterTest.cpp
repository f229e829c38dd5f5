#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXLogFormatter.h"

namespace {

struct KXLogFormatterDescribed {
    std::string description() const { return "<described>"; }
};

template <typename... Args>
std::string kxLogFormatterTestFormat(const char* format, const Args&... args) {
    const KXLogArgument arguments[sizeof...(Args) + 1] = {KXLogArgument::from(args)..., KXLogArgument()};
    return KXLogFormatter::format(format, std::span<const KXLogArgument>(arguments, sizeof...(Args)));
}

}  // namespace

TEST(KXLogFormatterTest, PrintfConversions) {
    EXPECT_EQ(kxLogFormatterTestFormat("%d items", 5), "5 items");
    EXPECT_EQ(kxLogFormatterTestFormat("[%5.2f|%-4s|%x|%X|%o|%c|%%]", 3.14159, "ab", 255, 255, 8, 'z'),
              "[ 3.14|ab  |ff|FF|10|z|%]");
    EXPECT_EQ(kxLogFormatterTestFormat("%x %lx", -1, -1L), "ffffffff ffffffffffffffff");
    EXPECT_EQ(kxLogFormatterTestFormat("%lld %llu", LLONG_MIN, ULLONG_MAX), "-9223372036854775808 18446744073709551615");
    EXPECT_EQ(kxLogFormatterTestFormat("%*d|%-*d|%.*s", 5, 42, 4, 7, 3, "abcdef"), "   42|7   |abc");
    EXPECT_EQ(kxLogFormatterTestFormat("%05d %+d %.3e", 42, 7, 1234.5), "00042 +7 1.234e+03");
    EXPECT_EQ(kxLogFormatterTestFormat("%zu %u", std::size_t{12}, 3u), "12 3");
}

TEST(KXLogFormatterTest, ObjectConversionPrintsDescriptions) {
    const platform::Value list = platform::Value::array({1, "two"});
    const KXLogFormatterDescribed object;
    const auto shared = std::make_shared<KXLogFormatterDescribed>();
    const std::shared_ptr<KXLogFormatterDescribed> none;
    const std::string text = "plain";
    EXPECT_EQ(kxLogFormatterTestFormat("%@", list), list.description());
    EXPECT_EQ(kxLogFormatterTestFormat("%@ %@ %@ %@", object, shared, none, text), "<described> <described> (null) plain");
    EXPECT_EQ(kxLogFormatterTestFormat("%@ %@ %@", 42, 0.5, "c"), "42 0.5 c");
    EXPECT_EQ(kxLogFormatterTestFormat("%s", object), "<described>") << "%s takes an object's description too";
}

TEST(KXLogFormatterTest, OddFormatsNeverReadPastTheArguments) {
    const char* null = nullptr;
    EXPECT_EQ(kxLogFormatterTestFormat("%s|%@", null, null), "(null)|(null)");
    EXPECT_EQ(kxLogFormatterTestFormat("a %d b %s c %@"), "a 0 b  c (null)");
    EXPECT_EQ(kxLogFormatterTestFormat("x%ny", 1), "xy");
    EXPECT_EQ(kxLogFormatterTestFormat("%y and %"), "%y and %");
    EXPECT_EQ(kxLogFormatterTestFormat("%99999d", 1).size(), 4096u) << "widths are bounded";
}
