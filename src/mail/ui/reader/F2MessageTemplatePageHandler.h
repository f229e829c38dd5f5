#pragma once

#include <optional>
#include <string>

#include "platform/ui/WebPageHandler.h"

// The native side of the message template page ("message_template.html"): it performs what the
// page offers the reader — `asyncLinkify('<json>')` (anchors "link_<n>" become links to the given
// "kxa://" addresses), `preferedHeight()` (the laid-out height in points) and the assignment of
// `document.body.style.fontSize` — and nothing else: scripts of a message never run. Main thread.
class F2MessageTemplatePageHandler : public platform::ui::WebPageHandler {
public:
    static constexpr const char* kLinkRootId = "link_";

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    // The last font size given ("9.750000pt"), none before one.
    const std::optional<std::string>& fontSize() const { return fontSize_; }
    int linkifiedCount() const { return linkified_; }

private:
    std::optional<std::string> fontSize_;
    int linkified_ = 0;
};
