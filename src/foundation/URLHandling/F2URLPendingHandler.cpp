#include "src/foundation/URLHandling/F2URLPendingHandler.h"

std::shared_ptr<F2URLPendingHandler> F2URLPendingHandler::create() { return std::make_shared<F2URLPendingHandler>(); }

bool F2URLPendingHandler::handleURL(const platform::Url& url) {
    pendingURL_ = url;
    const PendingURLResult result = handlePendingURL();
    return result == PendingURLHandled || result == PendingURLKept;
}

PendingURLResult F2URLPendingHandler::handlePendingURL() {
    if (!pendingURL_) return PendingURLNone;
    if (!handler_) return PendingURLKept;
    // Taken out before the handler runs: a URL that arrives while it runs is kept, not cleared
    // with this one, and the handler may detach itself.
    const platform::Url url = std::move(*pendingURL_);
    pendingURL_.reset();
    const std::shared_ptr<F2URLHandler> handler = handler_;
    return handler->handleURL(url) ? PendingURLHandled : PendingURLDeclined;
}
