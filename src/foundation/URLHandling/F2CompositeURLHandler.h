#pragma once

#include <memory>
#include <vector>

#include "src/foundation/URLHandling/F2URLHandler.h"

// Offers a URL to its handlers in the order they were added, until one takes it. Holds its
// handlers strongly; the same handler may be added twice. Main thread only; no locks.
class F2CompositeURLHandler : public F2URLHandler {
public:
    static std::shared_ptr<F2CompositeURLHandler> create();

    void addURLHandler(std::shared_ptr<F2URLHandler> handler);
    // Removes every entry of that handler.
    void removeURLHandler(const std::shared_ptr<F2URLHandler>& handler);
    // True at the first handler that takes the URL; false when none does or there are none.
    bool handleURL(const platform::Url& url) override;

private:
    std::vector<std::shared_ptr<F2URLHandler>> m_handlers;
};
