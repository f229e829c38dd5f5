/*
 * Keeps an ordered handler list and passes a URL along it until one handler answers true.
 */
#include "src/foundation/URLHandling/F2CompositeURLHandler.h"

#include <algorithm>

std::shared_ptr<F2CompositeURLHandler> F2CompositeURLHandler::create() { return std::make_shared<F2CompositeURLHandler>(); }

void F2CompositeURLHandler::addURLHandler(std::shared_ptr<F2URLHandler> handler) {
    // Null is refused here because handleURL calls through every entry without checking.
    if (handler) m_handlers.push_back(std::move(handler));
}

void F2CompositeURLHandler::removeURLHandler(const std::shared_ptr<F2URLHandler>& handler) {
    std::erase(m_handlers, handler);
}

bool F2CompositeURLHandler::handleURL(const platform::Url& url) {
    // A copy: a handler may add or remove handlers while it runs.
    const auto handlers = m_handlers;
    // The copy also owns its handlers, so one removed midway stays alive and is still asked.
    return std::any_of(handlers.begin(), handlers.end(),
                       [&url](const std::shared_ptr<F2URLHandler>& handler) { return handler->handleURL(url); });
}
