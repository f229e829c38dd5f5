#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::ui {
class WebView;
}

// One call of a page's "ruzu" module bridge: the page's callback id and the parsed parameter
// object (none when the parameter text did not parse as an object). It may be answered any
// number of times, from any thread; each answer is one "RuzU.handleResponse" statement
// evaluated in the page on the main queue, in the order given. The page held weakly: answers to
// a page that is gone are dropped.
class RuzUAction {
public:
    static std::shared_ptr<RuzUAction> create(std::weak_ptr<platform::ui::WebView> webView, std::string callbackId,
                                              std::optional<platform::Value> arguments);
    RuzUAction(std::weak_ptr<platform::ui::WebView> webView, std::string callbackId, std::optional<platform::Value> arguments);

    const std::string& callbackId() const { return callbackId_; }
    // The parameter object (modules may change it, on the main thread); null when absent.
    platform::Value& arguments() { return arguments_; }
    const platform::Value& arguments() const { return arguments_; }
    bool hasArguments() const { return hasArguments_; }
    // A member of the arguments, or the shared null value.
    const platform::Value& argument(const std::string& key) const { return arguments_[key]; }
    std::shared_ptr<platform::ui::WebView> webView() const { return webView_.lock(); }

    void success(const std::optional<platform::Value>& result = std::nullopt) { handleResponse(true, result); }
    void failure(const std::optional<platform::Value>& result = std::nullopt) { handleResponse(false, result); }
    void handleResponse(bool ok, const std::optional<platform::Value>& result);
    // Failure {"cause": cause}.
    void failWithCause(const std::string& cause);

private:
    std::weak_ptr<platform::ui::WebView> webView_;
    std::string callbackId_;
    platform::Value arguments_;
    bool hasArguments_ = false;
};
