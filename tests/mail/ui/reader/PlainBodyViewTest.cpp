#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/Utf16.h"
#include "src/mail/ui/reader/F2MessageDisplayView.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Text = F2MessageDisplayViewProtocol::Text;

Text text(std::string s) { return std::make_shared<const std::string>(std::move(s)); }

std::string shownBody(const F2MessageDisplayView& view) {
    const auto s = view.bodyLabel()->attributedString();
    return s ? s->text : std::string();
}

class PlainBodyViewTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness{testing_support::ScreenHarness::Options::phone()};
    std::shared_ptr<F2MessageDisplayView> view = F2MessageDisplayView::initWithFrame({0, 0, 320, 480}, nullptr);
    // Pumps the main queue while the styling queue may still be at work.
    void settle(double seconds) {
        harness.advance(seconds);
        harness.runUntil([] { return false; }, 0.2);
    }
};

// 2000 characters are shown whole at once and stay; 2001 show the first 2000, then all of them
// half a second later. A long body replaced within the half second never completes.
TEST_F(PlainBodyViewTest, ALongBodyCompletesHalfASecondLaterUnlessReplaced) {
    view->setBodySize(13);
    const auto exact = text(std::string(2000, 'a'));
    view->setBody(exact);
    EXPECT_EQ(shownBody(*view), *exact);
    settle(0.6);
    EXPECT_EQ(shownBody(*view), *exact);

    const auto longer = text(std::string(2000, 'b') + "c");
    view->setBody(longer);
    EXPECT_EQ(shownBody(*view), std::string(2000, 'b'));
    harness.advance(0.4);
    EXPECT_EQ(shownBody(*view), std::string(2000, 'b'));
    ASSERT_TRUE(harness.advanceUntil([&] {
        harness.runUntil([] { return false; }, 0.01);
        return shownBody(*view) == *longer;
    }, 2));

    const auto replaced = text(std::string(3000, 'd'));
    view->setBody(replaced);
    harness.advance(0.3);
    const auto next = text("short");
    view->setBody(next);
    settle(1.0);
    EXPECT_EQ(shownBody(*view), "short");
    EXPECT_EQ(view->msgBody(), next);
}

// The very text object given again changes nothing, even with another selection flag; an equal
// but distinct text is shown again with its own flag. `clear` empties both labels.
TEST_F(PlainBodyViewTest, TheSameTextObjectIsShownOnce) {
    const auto body = text("Hello there");
    view->setBody(body, true);
    ASSERT_TRUE(view->bodyLabel()->allowsTextSelection());
    view->setBody(body, false);
    EXPECT_TRUE(view->bodyLabel()->allowsTextSelection());
    view->setBody(text("Hello there"), false);
    EXPECT_FALSE(view->bodyLabel()->allowsTextSelection());
    EXPECT_EQ(shownBody(*view), "Hello there");

    view->setMsg9("Greetings");
    view->clear();
    EXPECT_EQ(shownBody(*view), "");
    EXPECT_FALSE(view->msgBody());
    const auto msg9 = view->msg9Label()->attributedString();
    EXPECT_TRUE(!msg9 || msg9->text.empty());
}

// The greeting line is green and two points smaller than the amber body; within a web link the
// part that is a mail address reports the mail command, the rest the web link; a braced command
// stays plain without a user context to check it.
TEST_F(PlainBodyViewTest, ColoursSizesAndLinkMarks) {
    view->setBodySize(15);
    view->setMsg9("Card line");
    view->setBody(text("See http://example.com/u?to=ann@example.com now {IBM US <GO>}"), true, 1);
    const auto msg9 = view->msg9Label()->attributedString();
    const auto body = view->bodyLabel()->attributedString();
    ASSERT_TRUE(msg9 && body);
    ASSERT_FALSE(msg9->runs.empty());
    ASSERT_FALSE(body->runs.empty());
    EXPECT_EQ(msg9->runs.front().attributes.color, UIColorF2Theme::F2green2());
    ASSERT_TRUE(msg9->runs.front().attributes.font && body->runs.front().attributes.font);
    EXPECT_DOUBLE_EQ(msg9->runs.front().attributes.font->size, 13);
    EXPECT_EQ(body->runs.front().attributes.color, UIColorF2Theme::F2amber());
    EXPECT_DOUBLE_EQ(body->runs.front().attributes.font->size, 15);

    // The value each character reports is that of the last run over it.
    const auto linkAt = [&](const std::string& part) {
        const auto at = platform::text::utf16Length(body->text.substr(0, body->text.find(part)));
        std::string link;
        for (const auto& run : body->runs)
            if (at >= run.range.location && at < run.range.location + run.range.length && !run.attributes.link.empty())
                link = run.attributes.link;
        return link;
    };
    EXPECT_EQ(linkAt("example.com/u"), "http://example.com/u?to=ann@example.com");
    EXPECT_EQ(linkAt("ann@"), "MSGE ann@example.com");
    EXPECT_EQ(linkAt("IBM US"), "");
}

}  // namespace
