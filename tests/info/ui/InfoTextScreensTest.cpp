#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/info/ui/F2InfoLegalViewController.h"
#include "src/info/ui/F2InfoRootViewController.h"
#include "src/info/ui/F2InfoTextResources.h"
#include "src/info/ui/F2InfoVersionViewController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

// The legal page is the bundle's, loaded with the bundle as its base so that what it names
// relative to it (its style sheet) resolves there.
TEST(InfoTextScreensTest, LegalPageComesFromTheBundle) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        auto context = F2UserContext::create({});
        auto legal = F2InfoLegalViewController::initWithUserContext(context);
        EXPECT_EQ(legal->title(), "Legal");
        ASSERT_TRUE(legal->legalText());
        EXPECT_NE(legal->legalText()->find("F2InfoLegal.css"), std::string::npos);
        harness.show(platform::ui::NavigationController::create(legal));
        auto web = legal->webView();
        ASSERT_TRUE(web);
        ASSERT_TRUE(web->baseUrl());
        EXPECT_EQ(web->baseUrl()->string(), platform::Url::fileUrl(platform::Bundle::main().path()).string());
        EXPECT_TRUE(platform::Bundle::main().pathForResource("F2InfoLegal", "css"));
        // The web view is the screen's view, so it fills the space the navigation leaves it.
        EXPECT_EQ(legal->view(), web);
        ASSERT_TRUE(web->superview());
        EXPECT_EQ(web->frame(), web->superview()->bounds());
        EXPECT_EQ(web->backgroundColor(), UIColorF2Theme::F2gray1());
        EXPECT_FALSE(web->isOpaque());
        harness.savePng(pad ? "info-legal-pad" : "info-legal-phone");
    }
}

// The version page: icon, "<name> for iPhone", "version <build>", and the local page, whose
// background turns black once loaded.
TEST(InfoTextScreensTest, VersionPageShowsNameAndBuild) {
    ScreenHarness harness;
    auto context = F2UserContext::create({});
    auto page = F2InfoVersionViewController::initWithUserContext(context);
    harness.show(platform::ui::NavigationController::create(page));
    harness.pump();
    ASSERT_TRUE(page->versionLabel());
    EXPECT_EQ(page->versionLabel()->text(), "version " + F2Utils::appVersionFromBundle());
    EXPECT_NE(page->nameLabel()->text().find(" for iPhone"), std::string::npos);
    EXPECT_TRUE(page->iconView()->image());
    EXPECT_EQ(page->webView()->backgroundColor(), UIColorF2Theme::F2black());
    EXPECT_TRUE(page->webView()->isOpaque());
    EXPECT_EQ(page->title(), F2InfoTextResources::applicationName());
    // Icon, name and version beside it, the page below.
    EXPECT_EQ(page->iconView()->frame(), (platform::ui::Rect{20, 10, 50, 50}));
    EXPECT_EQ(page->nameLabel()->frame(), (platform::ui::Rect{80, 18, 300, 18}));
    EXPECT_EQ(page->versionLabel()->frame(), (platform::ui::Rect{80, 37, 300, 15}));
    EXPECT_EQ(page->webView()->frame(), (platform::ui::Rect{0, 70, page->view()->bounds().width(), 270}));
    EXPECT_EQ(page->nameLabel()->textColor(), UIColorF2Theme::F2white());
    EXPECT_EQ(page->versionLabel()->textColor(), UIColorF2Theme::F2gray3());
    EXPECT_EQ(page->nameLabel()->backgroundColor(), UIColorF2Theme::F2black());
    harness.savePng("info-version-phone");
}

// On the pad the Info screen comes as a form sheet with "Cancel", which closes it.
TEST(InfoTextScreensTest, PadInfoIsAFormSheet) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    auto source = platform::ui::ViewController::create();
    harness.show(source);
    auto segue = F2InfoRootViewController::launchSegue();
    EXPECT_FALSE(segue->requiresAppStack());
    EXPECT_FALSE(segue->requiresDefaultApp());
    segue->setUserContext(context);
    segue->setSource(source);
    segue->perform()(*segue);
    harness.advance(1);
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(source->presentedViewController());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2InfoRootViewController>(navigation->topViewController()));
    harness.savePng("info-pad-form-sheet");
    harness.tap("Cancel");
    harness.advance(1);
    EXPECT_FALSE(source->presentedViewController());
}
