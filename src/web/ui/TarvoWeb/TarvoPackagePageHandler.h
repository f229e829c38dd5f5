#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/WebPageHandler.h"

// Plays the pages of the bundled web packages natively: nothing written in a page runs. It reads
// only files inside the bundle's packages folder, takes only the statements the web view writes
// (anything else is refused, answering ""), and gives the pages their behaviour from `data-`
// attributes (docs/web.md):
// - a tapped element with `data-tarvo="service/action"` and `data-param` calls the service
//   bridge and writes the reply into the element named by `data-result`;
// - `data-ruzu="module/action"` with `data-params` calls the module bridge; each answer adds
//   "ok" or "fail" and its result to the `data-result` element;
// - elements "tarvo-ready" (and "tarvo-ready-2" … "tarvo-ready-9") are tapped at device ready;
// - "#tarvo-data", "#tarvo-linked" and "#tarvo-events" show the start data, the linked-from text
//   and each event (appearance, bar taps, pop data, transport replies, connection changes).
// Native texts reach the page as text nodes, never as markup. Main thread.
class TarvoPackagePageHandler : public platform::ui::WebPageHandler {
public:
    static constexpr const char* kCoreLibraryMarker = "// kxa page library: tarvo-core";
    static constexpr const char* kModuleLibraryMarker = "// kxa page library: ruzu";

    static std::shared_ptr<TarvoPackagePageHandler> create();

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    Page fetch(platform::ui::WebView& webView, const platform::Url& url) override;
    bool linkTapped(platform::ui::WebView& webView, const platform::Url& url) override;
    void pageLoaded(platform::ui::WebView& webView, const std::string& html, const std::optional<platform::Url>& url) override;

    // Plays a tap on the element of that id (what a tap on its link does).
    bool tapElement(platform::ui::WebView& webView, const std::string& id);
    const std::vector<std::string>& events() const { return events_; }
    const std::optional<std::string>& pickup() const { return pickup_; }
    std::size_t refusedScripts() const { return refused_; }
    // The first 80 characters of the last statement refused.
    const std::string& lastRefused() const { return lastRefused_; }

private:
    void addEvent(platform::ui::WebView& webView, const std::string& text);
    void show(platform::ui::WebView& webView, const std::string& id, const std::string& text);
    std::string call(platform::ui::WebView& webView, const std::string& name, const std::vector<std::string>& arguments,
                     const std::string& script);
    void deviceReady(platform::ui::WebView& webView, const std::string& script);
    std::string refuse(const std::string& script);

    bool installerSeen_ = false;
    bool coreLibrary_ = false;
    bool moduleLibrary_ = false;
    std::string post_;
    std::string paramsStr_;
    std::optional<std::string> pickup_;
    std::int64_t nextCallback_ = 1;
    std::map<std::string, std::string> callbackResults_;  // callback id → element id
    std::int64_t nextRequest_ = 0;
    std::map<std::int64_t, std::string> requests_;        // request id → request text
    std::map<std::int64_t, std::string> requestResults_;  // request id → element id
    std::vector<std::string> events_;
    std::size_t refused_ = 0;
    std::string lastRefused_;
};
