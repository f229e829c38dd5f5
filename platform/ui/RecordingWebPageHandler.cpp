/*
 * Logs each call a web view makes and then answers it from what was set up beforehand.
 */
#include "platform/ui/RecordingWebPageHandler.h"

namespace platform::ui {

std::shared_ptr<RecordingWebPageHandler> RecordingWebPageHandler::create() {
    return std::make_shared<RecordingWebPageHandler>();
}

std::string RecordingWebPageHandler::evaluate(WebView&, const std::string& script) {
    scripts_.push_back(script);
    // An exact answer wins over the responder. The script is already logged by now, answered or
    // not.
    if (auto it = answers_.find(script); it != answers_.end()) return it->second;
    return responder_ ? responder_(script) : std::string();
}

WebPageHandler::Page RecordingWebPageHandler::fetch(WebView&, const Url& url) {
    fetches_.push_back(url);
    // The whole address string must match the one given to setPage() or setFailure().
    if (auto it = pages_.find(url.string()); it != pages_.end()) return it->second;
    return {};
}

void RecordingWebPageHandler::pageLoaded(WebView&, const std::string& html, const std::optional<Url>& url) {
    loads_.push_back({html, url});
}

// Empties the logs only; answers, responder and pages stay set.
void RecordingWebPageHandler::clear() {
    scripts_.clear();
    loads_.clear();
    fetches_.clear();
}

}  // namespace platform::ui
