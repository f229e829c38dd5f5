#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/app/F2MessageCommandParser.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayWebViewV2.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"
#include "src/mail/ui/reader/F2MessageWebViewAdapter.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace rich_text_body_test {

using platform::ui::MenuController;
using testing_support::ScreenHarness;
using testing_support::ViewQuery;

class TapEar : public F2MessageDisplayViewDelegate {
public:
    void messageDisplayViewDidTapHref(F2MessageDisplayViewProtocol&, const std::string& command) override { hrefs.push_back(command); }
    void messageDisplayViewDidTapStar(F2MessageDisplayViewProtocol&) override { ++stars; }
    void messageDisplayViewDidTapPerson(F2MessageDisplayViewProtocol&, const std::shared_ptr<KXAMessagePerson>&,
                                        F2MessageDecoratedPresenceButton&) override {}
    void messageDisplayViewDidTapAttachment(F2MessageDisplayViewProtocol&, const std::shared_ptr<KXAMessageAttachment>&) override {}
    void messageDisplayViewDidTapRetryUploadingAttachment(F2MessageDisplayViewProtocol&, const std::shared_ptr<F2FileUploadDocument>&) override {}
    void messageDisplayViewDidTapDefineWord(F2MessageDisplayViewProtocol&, const std::string&) override {}
    std::vector<std::string> hrefs;
    int stars = 0;
};

// The rich body as the reader holds it: below a bar, in a screen of its own (which turns with the
// device), its page holding a message.
class RichBody {
public:
    RichBody(ScreenHarness& harness, const std::shared_ptr<F2UserContext>& context = nullptr) : harness_(harness) {
        controller_ = platform::ui::ViewController::create();
        const auto bounds = controller_->view()->bounds();
        view = F2MessageDisplayWebViewV2::initWithFrame({0, 64, bounds.width(), bounds.height() - 64}, context, {});
        view->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        controller_->view()->addSubview(view);
        harness.show(controller_);
        view->setDisplayViewDelegate(ear);
    }
    bool showsMessage(const std::string& part) {
        return harness_.runUntil([&] {
            return view->webViewAdapter()->webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet &&
                   !view->webView()->isLoading() && view->pageHandler()->bodyHtml().find(part) != std::string::npos;
        }, 10);
    }
    // Taps the page's link shown for the anchor `id` (its "rtelink:" address); false when the
    // anchor is no live link.
    bool tapLink(const std::string& id) {
        const auto href = view->webView()->document().attribute(id, "href");
        if (!href || href->rfind("rtelink:", 0) != 0) return false;
        const bool followed = view->webView()->followLink(*href);
        harness_.pump();
        return followed;
    }

    std::shared_ptr<F2MessageDisplayWebViewV2> view;
    std::shared_ptr<TapEar> ear = std::make_shared<TapEar>();

private:
    ScreenHarness& harness_;
    std::shared_ptr<platform::ui::ViewController> controller_;
};

std::vector<std::string> menuTitles() { return MenuController::shared().visibleItemTitles(); }

// A press held on the page opens the edit menu with Select All; Select All selects the message
// and offers Copy, which puts its text on the pasteboard and hands the keys back to the body. A
// message that allows no selection offers nothing. Phone and pad.
TEST(RichTextBodyTest, APressOnThePageOffersSelectAllThenCopy) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        MenuController::shared().resetForTesting();
        RichBody body(harness);
        body.view->setBodyHtml(std::make_shared<const std::string>("<p>Rates <b>outlook</b> for the week.</p>"), false, false, false, {});
        ASSERT_TRUE(body.showsMessage("outlook"));
        harness.pressAt(body.view->webView(), {60, 120});
        EXPECT_FALSE(MenuController::shared().isMenuVisible());  // selection not allowed

        body.view->setBodyHtml(std::make_shared<const std::string>("<p>Curve <b>steepens</b> again.</p>"), true, false, false, {});
        ASSERT_TRUE(body.showsMessage("steepens"));
        harness.pressAt(body.view->webView(), {60, 120});
        ASSERT_EQ(menuTitles(), std::vector<std::string>{"Select All"});
        EXPECT_FALSE(platform::ui::Keyboard::isVisible());
        harness.tap("Select All");
        ASSERT_EQ(menuTitles(), std::vector<std::string>{"Copy"});
        ASSERT_TRUE(body.view->webView()->selectionTint());  // the whole message shows selected
        harness.savePng(pad ? "mail_reader_rich_select_all_pad" : "mail_reader_rich_select_all_phone");
        platform::ui::Pasteboard::general()->setString("before");
        harness.tap("Copy");
        EXPECT_EQ(platform::ui::Pasteboard::general()->string().value_or(""), "Curve steepens again.");
        EXPECT_FALSE(MenuController::shared().isMenuVisible());
        EXPECT_TRUE(body.view->isFirstResponder());
        EXPECT_FALSE(body.view->webView()->isFirstResponder());
        EXPECT_FALSE(body.view->webView()->selectionTint());
        MenuController::shared().resetForTesting();
    }
}

// On the pad, a message whose body and greeting both hold command links keeps both live after the
// device turns (the page is set again for its new width), the greeting given after the body too.
TEST(RichTextBodyTest, CommandLinksOfBodyAndGreetingStayLiveAfterATurn) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto context = F2UserContext::create({});
    context->commandSystem()->registerParser(F2MessageCommandParser::initWithUserContext(context));
    RichBody body(harness, context);
    body.view->setBody(std::make_shared<const std::string>("Rates: {MSGS rates outlook <GO>}"), true, 0);
    ASSERT_TRUE(body.showsMessage("Rates"));
    body.view->setMsg9("From the desk {MSGS desk notes <GO>}");
    harness.advance(F2MessageDisplayWebViewV2::kLinkDelay + 0.1);  // both lists validated
    harness.pump();
    const double before = body.view->webView()->frame().width();
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    harness.pump();
    ASSERT_NE(body.view->webView()->frame().width(), before);
    ASSERT_TRUE(harness.runUntil([&] { return !body.view->webView()->isLoading(); }, 10));
    ASSERT_TRUE(body.tapLink("msgbd_0"));
    ASSERT_TRUE(body.tapLink("msg9_0"));
    EXPECT_EQ(body.ear->hrefs, (std::vector<std::string>{"MSGS rates outlook ", "MSGS desk notes "}));  // the text less "<GO>"
    harness.rotate(platform::DeviceOrientation::Portrait);
}

// Link taps in the page: where each may go ("mailto" in any case to compose).
TEST(RichTextBodyTest, AMailLinkInCapitalsGoesToCompose) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    RichBody body(harness);
    body.view->setBodyHtml(std::make_shared<const std::string>("<a href=\"MAILTO:Bob@Stone.test\">Bob</a> "
                                                               "<a href=\"Mailto:ann@stone.test\">Ann</a>"),
                           true, false, false, {});
    ASSERT_TRUE(body.showsMessage("Ann"));
    EXPECT_TRUE(body.view->webView()->followLink("rtelink:0"));
    EXPECT_TRUE(body.view->webView()->followLink("rtelink:1"));
    harness.pump();
    EXPECT_EQ(body.ear->hrefs, (std::vector<std::string>{"MSGE Bob@Stone.test", "MSGE ann@stone.test"}));
}

// "Show Pictures" goes over a second: the header slides up into the button's place rather than
// jumping there, and the page follows at once.
TEST(RichTextBodyTest, ShowPicturesSlidesTheHeaderOverASecond) {
    auto options = ScreenHarness::Options::phone();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    RichBody body(harness);
    auto& view = *body.view;
    view.headerView()->setSender(KXAMessagePerson::personWithUUID(5001, "Bob Stone"));
    view.headerView()->setSubject(std::string("Chart of the day"));
    view.headerView()->layoutSubviews();
    view.setBodyHtml(std::make_shared<const std::string>("<p>Chart:</p><p><img src=\"https://127.0.0.1:1/banner.png\"></p>"), true, false,
                     false, {});
    ASSERT_TRUE(harness.runUntil([&] { return view.isShowPictureButtonPresent(); }, 10));
    harness.pump();
    const auto header = view.headerView();
    const double from = header->layer()->position().y;
    harness.tap(ViewQuery::text("Show Pictures"));
    EXPECT_FALSE(view.isShowPictureButtonPresent());
    const double to = header->layer()->position().y;
    ASSERT_GT(to, from);
    // The header's move is an animation of its layer: a second from where it was to its place.
    const auto slide = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(header->layer()->animationForKey("position"));
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->duration(), 1.0);
    EXPECT_DOUBLE_EQ(std::get<platform::ui::Point>(slide->fromValue()).y, from);
    EXPECT_DOUBLE_EQ(std::get<platform::ui::Point>(slide->toValue()).y, to);
    harness.advance(0.5);
    EXPECT_TRUE(header->layer()->animationForKey("position"));  // still sliding
    harness.advance(0.6);
    EXPECT_FALSE(header->layer()->animationForKey("position"));
}

// Received mail with a subject of three full lines: the star beside the time stamp reaches into
// the subject's last line and leaves its text in sight (its square is not painted); a tap on the
// star reaches the reader. Phone and pad.
TEST(RichTextBodyTest, TheStarLeavesTheSubjectInSight) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        RichBody body(harness);
        const auto header = body.view->headerView();
        header->setSender(KXAMessagePerson::personWithUUID(5001, "Bob Stone"));
        std::string subject;
        while (subject.size() < 600) subject += "gypsy jiggy ";
        header->setSubject(subject);
        header->setTimestamp(platform::Date{1552555800});
        header->layoutSubviews();
        body.view->setBodyHtml(std::make_shared<const std::string>("<p>Body</p>"), true, false, false, {});
        ASSERT_TRUE(body.showsMessage("Body"));
        harness.pump();
        const auto star = header->starButton();
        ASSERT_FALSE(star->isHidden());
        const auto overlap = star->convertRect(star->bounds(), nullptr).intersection(
            header->subjectLabel()->convertRect(header->subjectLabel()->bounds(), nullptr));
        ASSERT_GT(overlap.height(), 2);  // the star's square reaches into the subject
        const auto shot = harness.screenshot();
        int text = 0;
        const auto background = UIColorF2Theme::F2tableViewCellBackgroundColor();
        for (double y = overlap.minY(); y < overlap.maxY(); y += 0.5) {
            for (double x = overlap.minX(); x < overlap.maxX(); x += 0.5) {
                const auto c = shot->pixel(static_cast<int>(x * shot->scale()), static_cast<int>(y * shot->scale()));
                if (std::abs(c.red - background.red) + std::abs(c.green - background.green) + std::abs(c.blue - background.blue) > 0.3) ++text;
            }
        }
        EXPECT_GT(text, 0);  // glyphs of the subject's last line show under the star's square
        harness.savePng(pad ? "mail_reader_rich_star_subject_pad" : "mail_reader_rich_star_subject_phone");
        harness.tap(star);
        EXPECT_EQ(body.ear->stars, 1);
    }
}

}  // namespace rich_text_body_test
