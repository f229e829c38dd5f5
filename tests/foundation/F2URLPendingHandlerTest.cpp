/*
 * Checks how incoming URLs are stored, delivered and passed along a chain of handlers. A pending
 * handler keeps the latest URL while no handler is attached and gives it out when
 * handlePendingURL() is called; once a handler is attached, URLs go straight to it. A composite
 * handler offers a URL to its members in turn until one takes it. Small recording handlers stand
 * at the receiving end and show what was offered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"
#include "src/foundation/URLHandling/F2CompositeURLHandler.h"
#include "src/foundation/URLHandling/F2URLConstants.h"
#include "src/foundation/URLHandling/F2URLPendingHandler.h"

namespace {

// Records every URL offered and answers as told.
class RecordingURLHandler : public F2URLHandler {
public:
    explicit RecordingURLHandler(bool takes) : takes_(takes) {}
    // The URL is noted before the answer is given, so refused URLs are counted too.
    bool handleURL(const platform::Url& url) override {
        offered.push_back(url.string());
        return takes_;
    }
    std::vector<std::string> offered;

private:
    bool takes_;
};

// The parse result is used without a check, so the text must be a valid URL.
platform::Url urlHandlerTestUrl(const char* text) { return *platform::Url::parse(text); }

TEST(F2URLPendingHandlerTest, AURLIsKeptUntilAHandlerIsAttachedAndDeliveredOnce) {
    auto pending = F2URLPendingHandler::create();
    EXPECT_EQ(pending->handlePendingURL(), PendingURLNone);

    // Without a handler, true means that the URL was kept, not that anyone acted on it.
    EXPECT_TRUE(pending->handleURL(urlHandlerTestUrl("kxg:first")));
    EXPECT_TRUE(pending->handleURL(urlHandlerTestUrl("kxg:second")));  // replaces the first
    // Asking for delivery with no handler attached leaves the URL in place for a later call.
    EXPECT_EQ(pending->handlePendingURL(), PendingURLKept);

    auto handler = std::make_shared<RecordingURLHandler>(true);
    pending->setHandler(handler);
    EXPECT_TRUE(handler->offered.empty()) << "attaching does not deliver";
    EXPECT_EQ(pending->handlePendingURL(), PendingURLHandled);
    EXPECT_EQ(handler->offered, std::vector<std::string>{"kxg:second"});
    // Delivery empties the store, so a second call cannot hand over the same URL again.
    EXPECT_EQ(pending->handlePendingURL(), PendingURLNone);
    EXPECT_FALSE(pending->pendingURL());

    // With a handler attached, a URL goes straight through.
    EXPECT_TRUE(pending->handleURL(urlHandlerTestUrl("kxg:third")));
    EXPECT_EQ(handler->offered.back(), "kxg:third");
    EXPECT_FALSE(pending->pendingURL());
}

TEST(F2URLPendingHandlerTest, ADeclinedURLIsDropped) {
    auto pending = F2URLPendingHandler::create();
    auto refusing = std::make_shared<RecordingURLHandler>(false);
    pending->handleURL(urlHandlerTestUrl("kxg:x"));
    pending->setHandler(refusing);
    // The URL is cleared although it was refused, otherwise each later call would offer it again.
    EXPECT_EQ(pending->handlePendingURL(), PendingURLDeclined);
    EXPECT_FALSE(pending->pendingURL());
    EXPECT_EQ(pending->handlePendingURL(), PendingURLNone);

    // An attached handler's answer is passed on as it is, and a refused URL is not put aside for
    // later.
    EXPECT_FALSE(pending->handleURL(urlHandlerTestUrl("kxg:y")));
    EXPECT_FALSE(pending->pendingURL());

    pending->setHandler(nullptr);  // the context went away: URLs wait again
    EXPECT_TRUE(pending->handleURL(urlHandlerTestUrl("kxg:z")));
    EXPECT_EQ(pending->pendingURL()->string(), "kxg:z");
}

// A handler that, while handling, receives a new URL through the same pending handler.
class ReenteringURLHandler : public F2URLHandler {
public:
    // Weak, so this handler does not keep the pending handler alive.
    std::weak_ptr<F2URLPendingHandler> pending;
    bool handleURL(const platform::Url&) override {
        if (auto owner = pending.lock()) {
            // Detaching comes first so that the new URL is stored. With this handler still
            // attached, the call would come back into this method without end.
            owner->setHandler(nullptr);
            owner->handleURL(*platform::Url::parse("kxg:arrived-meanwhile"));
        }
        return true;
    }
};

TEST(F2URLPendingHandlerTest, AURLArrivingWhileTheHandlerRunsIsKept) {
    auto pending = F2URLPendingHandler::create();
    auto handler = std::make_shared<ReenteringURLHandler>();
    handler->pending = pending;
    pending->setHandler(handler);
    // The store must not be cleared after the handler returns true, since by then it holds the URL
    // that came in during the call.
    EXPECT_TRUE(pending->handleURL(urlHandlerTestUrl("kxg:first")));
    ASSERT_TRUE(pending->pendingURL());
    EXPECT_EQ(pending->pendingURL()->string(), "kxg:arrived-meanwhile");
}

TEST(F2CompositeURLHandlerTest, HandlersAreAskedInOrderUntilOneTakesTheURL) {
    auto composite = F2CompositeURLHandler::create();
    // With no members there is nobody to take the URL, so the answer is false.
    EXPECT_FALSE(composite->handleURL(urlHandlerTestUrl("kxg:a")));

    auto refusing = std::make_shared<RecordingURLHandler>(false);
    auto taking = std::make_shared<RecordingURLHandler>(true);
    auto never = std::make_shared<RecordingURLHandler>(true);
    composite->addURLHandler(refusing);
    composite->addURLHandler(taking);
    composite->addURLHandler(never);
    EXPECT_TRUE(composite->handleURL(urlHandlerTestUrl("kxg:b")));
    EXPECT_EQ(refusing->offered.size(), 1u);
    EXPECT_EQ(taking->offered.size(), 1u);
    // The handler before it took the URL, so this one is not asked.
    EXPECT_TRUE(never->offered.empty());

    // Removing takes out every entry of a handler added twice.
    composite->addURLHandler(taking);
    composite->removeURLHandler(taking);
    // Had one entry of the removed handler stayed, it would have taken this URL before the last
    // handler was asked.
    EXPECT_TRUE(composite->handleURL(urlHandlerTestUrl("kxg:c")));
    EXPECT_EQ(taking->offered.size(), 1u);
    EXPECT_EQ(never->offered.size(), 1u);

    composite->removeURLHandler(never);
    EXPECT_FALSE(composite->handleURL(urlHandlerTestUrl("kxg:d")));
    // It saw b, c and d; the first URL came before it was added.
    EXPECT_EQ(refusing->offered.size(), 3u);
}

TEST(F2URLConstantsTest, TheOwnScheme) { EXPECT_EQ(F2URLConstants::urlScheme(), "kxg"); }

}  // namespace
