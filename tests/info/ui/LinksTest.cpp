#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/datagrid/links/F2LinkSupportInterface.h"
#include "src/info/ui/F2LinksApp.h"
#include "src/info/ui/F2LinksViewController.h"
#include "src/info/ui/F2PrivacyNoticeApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::input::ViewQuery;
using testing_support::ScreenHarness;

namespace {

class LinksMail : public F2MessageAppInterface {
public:
    std::shared_ptr<KXAMessagePerson> personWithUUID(std::uint32_t, const std::string&) override { return nullptr; }
    std::shared_ptr<KXAMessagePerson> personWithEmail(const std::string& email, const std::string&) override {
        addresses.push_back(email);
        return nullptr;
    }
    std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient, const std::string& subject,
                                                       const std::string& body, const std::shared_ptr<KXAMessageAttachment>&) override {
        recipients.push_back(recipient);
        subjects.push_back(subject);
        bodies.push_back(body);
        auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
        segue->setRequiresAppStack(false);
        segue->setPerform([this](F2Segue&) { ++composed; });
        return segue;
    }
    std::vector<std::string> addresses, subjects, bodies;
    std::vector<std::shared_ptr<KXAMessagePerson>> recipients;
    int composed = 0;  // compose segues performed
};

struct LinksFixture {
    explicit LinksFixture(std::int64_t firm) {
        platform::UserDefaults::standard().set("firmIdKey", platform::Value(firm));
        context = F2UserContext::create({});
        mail = std::make_shared<LinksMail>();
        context->interfaceManager()->registerProvider<F2MessageAppInterface>(mail);
        app = std::make_shared<F2LinksApp>(context);
        app->setup();
        parser = std::make_shared<F2LinksParser>(context);
    }
    // What the parser makes of the text: "links", "mail <address>", "-", or what its segue does
    // when performed: "tel" (asks "Call: ..."), "web" (opens the URL); "?" for anything else.
    std::string kind(const std::string& text) {
        auto command = F2Command::commandWithString(text);
        if (!command) return "-";
        const auto before = mail->addresses.size();
        auto segue = parser->segueForCommand(command);
        EXPECT_EQ(parser->canParseCommand(*command), segue != nullptr) << text;
        if (!segue) return "-";
        if (mail->addresses.size() > before) return "mail " + mail->addresses.back();
        if (segue->requiresDefaultApp()) return "links";
        if (segue->requiresAppStack()) return "?";
        auto& application = platform::Application::shared();
        const auto opened = application.openedUrls().size();
        segue->perform()(*segue);
        harness.pump();
        if (harness.find(ViewQuery::textContaining("Call: "))) {
            harness.tapAlertButton("Cancel");
            return application.openedUrls().size() == opened ? "tel" : "?";
        }
        const auto urls = application.openedUrls();
        const auto lower = [](std::string t) {
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return t;
        };
        return urls.size() == opened + 1 && lower(urls.back().string()) == lower(text) ? "web" : "?";
    }

    ScreenHarness harness;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<LinksMail> mail;
    std::shared_ptr<F2LinksApp> app;
    std::shared_ptr<F2LinksParser> parser;
};

}  // namespace

// What the catch-all parser takes, for the internal firm and another.
TEST(LinksTest, ParserTable) {
    struct Case {
        std::string text;
        std::string internal, other;
    };
    const std::vector<Case> cases = {
        {"/LINKS", "links", "-"},
        {"/links", "links", "-"},
        {"https://www.kestrolan.example/mobile", "web", "web"},
        {"HTTPS://WWW.KESTROLAN.EXAMPLE/", "web", "web"},
        {"http://www.kestrolan.example/", "web", "web"},
        {"tel:+15550100100", "tel", "tel"},
        {"TEL:+15550100100", "tel", "tel"},
        {"tel:555 0100", "-", "-"},                      // no URL with a blank in it
        {"kxg://news", "-", "-"},                        // the device does not open its own scheme here
        {"write to ann@desk.example.com please", "mail ann@desk.example.com", "mail ann@desk.example.com"},
        {"bob@kestrolan.example", "mail bob@kestrolan.exam", "mail bob@kestrolan.exam"},  // four letters at most
        {"cara@host.x", "-", "-"},                       // one letter is no top-level part
        {"first a@b.io then c@d.io", "mail a@b.io", "mail a@b.io"},
        {"IBM US Equity", "-", "-"},
    };
    {
        LinksFixture internal(9001);
        for (const Case& c : cases) EXPECT_EQ(internal.kind(c.text), c.internal) << c.text;
    }
    LinksFixture other(7);
    for (const Case& c : cases) EXPECT_EQ(other.kind(c.text), c.other) << c.text;
}

// The device's answer decides: the application's own scheme once it can be opened, and a
// telephone or web link it cannot open falls to the address search.
TEST(LinksTest, WhatTheDeviceCanOpen) {
    auto& application = platform::Application::shared();
    LinksFixture fixture(9001);
    application.setOpenableSchemes({"http", "https", "kxg"});
    EXPECT_EQ(fixture.kind("kxg://news"), "web");
    EXPECT_EQ(fixture.kind("KXG://news"), "web");
    EXPECT_EQ(fixture.kind("tel:+15550100100"), "-");
    EXPECT_EQ(fixture.kind("tel:ann@desk.example.com"), "mail ann@desk.example.com");
    application.setOpenableSchemes({"tel"});
    EXPECT_EQ(fixture.kind("https://www.kestrolan.example/"), "-");
    EXPECT_EQ(fixture.kind("tel:+15550100100"), "tel");
    application.setOpenableSchemes({"http", "https", "mailto", "tel", "sms"});
}

// A search field runs the typed text in capitals; the address it hands to compose keeps the case
// it was typed in, and a typed text that is not the command's own is not taken.
TEST(LinksTest, AnAddressRunFromASearchFieldKeepsItsCase) {
    LinksFixture fixture(9001);
    const auto run = [&](const std::string& line, const std::string& typed) {
        auto command = F2Command::commandWithString(line, F2CommandTypedText::metadataWithTypedText({}, typed));
        EXPECT_TRUE(command && fixture.parser->segueForCommand(command)) << line;
        return fixture.mail->addresses.empty() ? std::string() : fixture.mail->addresses.back();
    };
    EXPECT_EQ(run("SOMEONE@EXAMPLE.COM", "Someone@Example.com "), "Someone@Example.com");
    EXPECT_EQ(run("WRITE TO ANN@DESK.EXAMPLE.COM", "write to Ann@Desk.example.com"), "Ann@Desk.example.com");
    EXPECT_EQ(run("BOB@KESTROLAN.EXAMPLE.COM", "someone@else.example.com"), "BOB@KESTROLAN.EXAMPLE.COM");
}

// The app's setup offers the link segues to other features.
TEST(LinksTest, SetupOffersTheLinkSegues) {
    LinksFixture f(9001);
    auto provider = f.context->interfaceManager()->providerForInterface<F2LinkSupportInterface>();
    ASSERT_TRUE(provider);
    EXPECT_TRUE(provider->segueWithTelephoneUrl(*platform::Url::parse("tel:+15550100100")));
    EXPECT_FALSE(provider->segueWithTelephoneUrl(*platform::Url::parse("https://www.kestrolan.example/")));
    EXPECT_TRUE(provider->segueWithHttpUrl(*platform::Url::parse("https://www.kestrolan.example/")));
    EXPECT_FALSE(f.app->isEnabled());
}

// "/LINKS" shows the screen once: a stack already set up keeps what it shows.
TEST(LinksTest, TheLaunchSegueSetsUpTheStackOnce) {
    LinksFixture f(9001);
    auto stack = f.app->appStack();
    f.harness.show(stack);
    for (int i = 0; i < 2; ++i) {
        stack->performSegue(f.parser->segueForCommand(F2Command::commandWithString("/LINKS")), false);
        f.harness.pump();
    }
    const auto screens = stack->viewControllersForContext(F2AppStackContextDetail);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2LinksViewController>(screens[0]));
}

// The (hidden) app's launcher icon: the base's, over F2gray1 on a tablet.
TEST(LinksTest, TheLaunchIconOnEachIdiom) {
    for (const bool pad : {false, true}) {
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        const auto context = F2UserContext::create({});
        const auto app = std::make_shared<F2LinksApp>(context);
        const auto icon = app->createLaunchIconView();
        ASSERT_TRUE(icon) << pad;
        EXPECT_EQ(icon->defaultBackgroundColor() == UIColorF2Theme::F2gray1(), pad) << pad;
    }
}

// The telephone alert shows the number without its scheme; only "OK" dials.
TEST(LinksTest, TelephoneAlertDialsOnlyOnOK) {
    LinksFixture f(9001);
    auto& application = platform::Application::shared();
    for (const std::string button : {"Cancel", "OK"}) {
        auto segue = F2LinksViewController::segueWithTelephoneUrl(*platform::Url::parse("tel:+15550100100"));
        ASSERT_TRUE(segue);
        const auto before = application.openedUrls().size();
        segue->perform()(*segue);
        f.harness.pump();
        EXPECT_TRUE(f.harness.find(ViewQuery::text("Call: +15550100100")));
        f.harness.tapAlertButton(button);
        EXPECT_EQ(application.openedUrls().size(), before + (button == "OK" ? 1 : 0)) << button;
    }
}

// Web links, e-mail addresses and the braced commands the command system takes turn blue with
// their link values; the rest, unknown commands included, stays amber.
TEST(LinksTest, TextMarksAndTheirValues) {
    LinksFixture f(9001);
    auto notice = std::make_shared<F2PrivacyNoticeApp>(f.context);
    notice->setup();
    auto screen = F2LinksViewController::initWithUserContext(f.context);
    const std::string text = "See https://status.kestrolan.example/m or write to desk@kestrolan.example.com; {PCPN} {NOSUCHFUNCTION}";
    const auto body = screen->attributedBody(text);
    std::vector<std::string> links;
    for (const auto& run : body.runs) {
        if (run.attributes.link.empty()) {
            EXPECT_EQ(run.attributes.color, UIColorF2Theme::F2amber());
        } else {
            EXPECT_EQ(run.attributes.color, UIColorF2Theme::F2blue());
            links.push_back(run.attributes.link);
        }
    }
    EXPECT_EQ(links, (std::vector<std::string>{"https://status.kestrolan.example/m", "MSGE desk@kestrolan.example.com", "PCPN"}));
    // The bundle's own text: its functions that run here are links too.
    links.clear();
    for (const auto& run : screen->attributedBody().runs)
        if (!run.attributes.link.empty()) links.push_back(run.attributes.link);
    EXPECT_NE(std::find(links.begin(), links.end(), "PCPN"), links.end()) << ::testing::PrintToString(links);

    // Shown: the bundle's text in a scroll view; the toolbar's compose item writes it to nobody.
    auto navigation = platform::ui::NavigationController::create(screen);
    f.harness.show(navigation);
    ASSERT_TRUE(screen->label());
    EXPECT_EQ(screen->title(), "Link Support");
    const auto& items = screen->stackItem()->toolbarItems();
    ASSERT_EQ(items.size(), 1u);
    const auto compose = std::dynamic_pointer_cast<platform::ui::Control>(items[0]->customView());
    ASSERT_TRUE(compose);
    compose->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    f.harness.pump();
    ASSERT_EQ(f.mail->subjects.size(), 1u);
    EXPECT_EQ(f.mail->recipients[0], nullptr);
    EXPECT_EQ(f.mail->subjects[0], "Link Support");
    EXPECT_NE(f.mail->bodies[0].find("Link Support"), std::string::npos);
    EXPECT_EQ(f.mail->composed, 1) << "the compose screen is opened";
    f.harness.savePng("link-support-phone");
}
