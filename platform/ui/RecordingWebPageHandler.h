#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WebPageHandler.h"

namespace platform::ui {

// The web view's default page handler: it records every script evaluated and every page
// loaded, answers scripts from answers set in advance (else ""), and gives pages and failures
// set by address (else an empty page).
class RecordingWebPageHandler : public WebPageHandler {
public:
    struct Load {
        std::string html;
        std::optional<Url> url;
    };

    static std::shared_ptr<RecordingWebPageHandler> create();

    std::string evaluate(WebView& webView, const std::string& script) override;
    Page fetch(WebView& webView, const Url& url) override;
    void pageLoaded(WebView& webView, const std::string& html, const std::optional<Url>& url) override;

    // The answer to one exact script.
    void setAnswer(const std::string& script, std::string answer) { answers_[script] = std::move(answer); }
    // Answers every script not answered above (empty: "").
    void setResponder(std::function<std::string(const std::string& script)> responder) { responder_ = std::move(responder); }
    void setPage(const std::string& url, std::string html) { pages_[url] = {std::move(html), std::nullopt}; }
    void setFailure(const std::string& url, Error error) { pages_[url] = {{}, std::move(error)}; }

    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::vector<Load>& loads() const { return loads_; }
    const std::vector<Url>& fetches() const { return fetches_; }
    void clear();

private:
    std::map<std::string, std::string> answers_;
    std::function<std::string(const std::string&)> responder_;
    std::map<std::string, Page> pages_;
    std::vector<std::string> scripts_;
    std::vector<Load> loads_;
    std::vector<Url> fetches_;
};

}  // namespace platform::ui
