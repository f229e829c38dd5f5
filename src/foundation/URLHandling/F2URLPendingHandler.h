#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Url.h"
#include "src/foundation/URLHandling/F2URLHandler.h"

// What `F2URLPendingHandler::handlePendingURL` did.
enum PendingURLResult : unsigned {
    PendingURLNone = 0,      // no URL was pending; nothing happened
    PendingURLHandled = 1,   // the handler took the URL; it is no longer pending
    PendingURLDeclined = 2,  // the handler refused the URL; it is dropped all the same
    PendingURLKept = 3       // no handler is attached; the URL stays pending
};

// Keeps a URL that arrives before anything can act on it (before login, while the user context
// is being built) until a handler is attached. Holds at most one URL: a newer one replaces it.
// Attaching a handler does not deliver: the owner calls `handlePendingURL` right after, and sets
// the handler to null when the handler's context goes away. Main thread only; no locks.
class F2URLPendingHandler : public F2URLHandler {
public:
    static std::shared_ptr<F2URLPendingHandler> create();

    // Keeps the URL, then tries to deliver it: true when the handler took it or it was kept for
    // later, false when the handler refused it.
    bool handleURL(const platform::Url& url) override;
    PendingURLResult handlePendingURL();

    std::shared_ptr<F2URLHandler> handler() const { return handler_; }
    void setHandler(std::shared_ptr<F2URLHandler> handler) { handler_ = std::move(handler); }
    const std::optional<platform::Url>& pendingURL() const { return pendingURL_; }
    void setPendingURL(std::optional<platform::Url> url) { pendingURL_ = std::move(url); }

private:
    std::shared_ptr<F2URLHandler> handler_;
    std::optional<platform::Url> pendingURL_;
};
