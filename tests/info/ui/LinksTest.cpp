#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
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
    std::shared_ptr<F2Segue> composeSegueWithRecipient(const std::shared_ptr<KXAMessagePerson>&, const std::string& subject, const std::string& body,
                                                       const std::shared_ptr<KXAMessageAttachment>&) override {
        subjects.push_back(subject);
        bodies.push_back(body);
        auto segue = F2Segue::segueWithApp(kF2AppNameMessage);
        segue->setRequiresAppStack(false);
        segue->setPerform([](F2Segue&) {});
        return segue;
    }
    std::vector<std::string> addresses, subjects, bodies;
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
    // What the parser makes of the text: "links", "web", "tel", "mail <address>" or "-".
    std::string kind(const std::string& text) {
        auto command = F2Command::commandWithString(text);
        if (!command) return "-";
        const auto before = mail->addresses.size();
        auto segue = parser->segueForCommand(command);
        EXPECT_EQ(parser->canParseCommand(*command), segue != nullptr) << text;
        if (!segue) return "-";
        if (mail->addresses.size() > before) return "mail " + mail->addresses.back();
        if (segue->requiresDefaultApp()) return "links";
        return segue->requiresAppStack() ? "?" : (text.size() > 4 && (text[0] == 't' || text[0] == 'T') ? "tel" : "web");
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

    // Shown: the bundle's text in a scroll view; "compose" writes it to nobody.
    auto navigation = platform::ui::NavigationController::create(screen);
    f.harness.show(navigation);
    ASSERT_TRUE(screen->label());
    EXPECT_EQ(screen->title(), "Link Support");
    screen->msgCompose();
    ASSERT_EQ(f.mail->subjects.size(), 1u);
    EXPECT_EQ(f.mail->subjects[0], "Link Support");
    EXPECT_NE(f.mail->bodies[0].find("Link Support"), std::string::npos);
    f.harness.savePng("link-support-phone");
}
