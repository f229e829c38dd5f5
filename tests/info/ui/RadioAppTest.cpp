/*
 * Runs the radio app's launch segue once with its scheme openable and once without, and checks the
 * hit sent and the address opened. A sender set by the test records each request's id, so the hits
 * can be compared as a list and a second one would fail the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/Url.h"
#include "src/info/Radio/RadioMetricTrakRequest.h"
#include "src/info/ui/F2RadioApp.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

// One tap, one hit: with the radio app installed its id says so and the radio app opens; without
// it the store page opens. On the pad the app is not offered.
TEST(RadioAppTest, HandOverSendsOneHitAndOpensTheRadioAppOrItsStorePage) {
    struct Case {
        bool installed;
        std::string id, opened;
    };
    for (const Case& c : {Case{true, "TRAK_766914", "sonavox://referral/kxg"}, Case{false, "TRAK_766912", "https://store.kestrolan.invalid/radio/phone"}}) {
        ScreenHarness harness;
        auto& application = platform::Application::shared();
        if (c.installed) application.setOpenableSchemes({"http", "https", "mailto", "tel", "sms", "sonavox"});
        auto context = F2UserContext::create({});
        auto app = std::make_shared<F2RadioApp>(context);
        EXPECT_TRUE(app->isEnabled());
        std::vector<std::string> hits;
        app->setHitSender([&hits](std::shared_ptr<RadioMetricTrakRequest> request) { hits.push_back(request->id()); });
        // The list of opened addresses belongs to the shared application, so the test counts from
        // here instead of assuming it is empty.
        const auto before = application.openedUrls().size();
        auto segue = app->launchSegue();
        EXPECT_FALSE(segue->requiresAppStack());
        segue->perform()(*segue);
        EXPECT_EQ(hits, std::vector<std::string>{c.id});
        const auto opened = application.openedUrls();
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.back().string(), c.opened);
        // The schemes are shared state and the second case sets none of its own, so "sonavox" is
        // taken off the list again before it runs.
        application.setOpenableSchemes({"http", "https", "mailto", "tel", "sms"});
    }
    ScreenHarness pad(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    EXPECT_FALSE(std::make_shared<F2RadioApp>(context)->isEnabled());
}
