/*
 * Runs one link text of several kinds through the link processor and compares three answers:
 * whether the link counts as supported, whether it was handled, and what the delegate was asked to
 * open. The delegate handles views and URLs and notes the last one; there is no command manager.
 * Dropping the delegate at the end must turn a handled link into an unhandled one.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Url.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/uihelpers/Utility/F2LinkProcessor.h"

namespace {

// Handles views and URLs only; says which URL it was given.
struct Opener : F2LinkProcessorDelegate {
    std::string opened;
    std::optional<bool> handleViewLink(const std::shared_ptr<Link>& link) override {
        opened = "view " + link->target();
        return true;
    }
    std::optional<bool> handleURL(const platform::Url& url) override {
        opened = "url " + url.string();
        return true;
    }
    std::optional<bool> canHandleURL(const platform::Url&) override { return true; }
};

}  // namespace

TEST(F2LinkProcessor, RoutesByKindAndAnswersNoForMissingHandlers) {
    auto opener = std::make_shared<Opener>();
    F2LinkProcessor processor(opener, nullptr);
    const struct {
        // Kept apart from handled because the two can differ: the security link is supported, yet
        // handling it returns false.
        const char* text;
        bool supported;
        bool handled;
        const char* opened;
    } cases[] = {
        {"view:NEWS;1", true, true, "view NEWS"},
        {"security:IBM US Equity;1", true, false, ""},  // the delegate has no security handler
        {"cmd:TOP;1", false, false, ""},                 // no command manager
        {"url:https://example.com/a;1", true, true, "url https://example.com/a"},
        {"other;1", false, false, ""},
    };
    for (const auto& c : cases) {
        // The delegate is shared by the cases; without clearing, an unhandled link would show the
        // text left by the case before it.
        opener->opened.clear();
        auto link = Link::createLink(c.text, 1);
        EXPECT_EQ(processor.isLinkSupported(link), c.supported) << c.text;
        EXPECT_EQ(processor.handleLink(link), c.handled) << c.text;
        EXPECT_EQ(opener->opened, c.opened) << c.text;
    }
    // Releases the test's reference. The processor does not keep the delegate alive, so the view
    // link that worked above now gets false.
    opener.reset();
    EXPECT_FALSE(processor.handleLink(Link::createLink("view:NEWS;1", 1)));
}
