/*
 * Checks that F2TunableUtil builds a preference key from a domain number and a switch name, and
 * returns the caller's default when there is no preference manager or nothing is stored. The
 * domain's string is the middle part of the key, so domain 0 with "PIB" reads "enable.quote.PIB".
 */
#include <gtest/gtest.h>

#include "src/shell/Privileges/F2TunableUtil.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

class TunableTest : public pref_test::PrefGatewayTest {};

TEST_F(TunableTest, SwitchesComeFromThePreferencesOrTheDefault) {
    EXPECT_EQ(F2TunableUtil::stringForDomain(0), "quote");
    EXPECT_EQ(F2TunableUtil::stringForDomain(3), "unknown");
    EXPECT_TRUE(F2TunableUtil::boolValueForDomain(0, "PIB", true, std::shared_ptr<F2UserContext>()));
    EXPECT_FALSE(F2TunableUtil::boolValueForDomain(0, "PIB", false, std::shared_ptr<F2UserContext>()));
    EXPECT_FALSE(F2TunableUtil::boolValueForDomain(0, "PIB", false, std::shared_ptr<KXATarvoPrefManager>()));
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    EXPECT_FALSE(F2TunableUtil::boolValueForDomain(0, "NewQuoteLineIsDisabled", false, prefs_));
    EXPECT_TRUE(F2TunableUtil::boolValueForDomain(0, "PIB", true, prefs_));
    prefs_->setValueForKey({"enable.quote.NewQuoteLineIsDisabled", false}, "YES");
    prefs_->setValueForKey({"enable.quote.PIB", false}, "0");
    // Domain 7 is looked up under "unknown", as domain 3 is, so this "1" would turn the last
    // result true if the flag in the key were ignored.
    prefs_->setValueForKey({"enable.unknown.PIB", true}, "1");
    EXPECT_TRUE(F2TunableUtil::boolValueForDomain(0, "NewQuoteLineIsDisabled", false, prefs_));
    EXPECT_FALSE(F2TunableUtil::boolValueForDomain(0, "PIB", true, prefs_));
    // Only the shared (not device-specific) preference is read.
    EXPECT_FALSE(F2TunableUtil::boolValueForDomain(7, "PIB", false, prefs_));
}

}  // namespace
