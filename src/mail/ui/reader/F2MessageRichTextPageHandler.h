#pragma once

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/WebPageHandler.h"

typedef struct _xmlNode xmlNode;

namespace platform::ui {
class WebPageDocument;
}

// The native side of the rich-text page ("msgweb/mobile_rich_text"): every function the page offers
// through "msg_rte.RTE_FUNC_SAFE_CALL" is one entry of a table, and events go back to the bridge
// as "rteapp://" navigations the page starts itself. The read form registers its functions at
// creation; another form (the editor) adds its own with `registerFunction`.
//
// Nothing of a message runs: its HTML is rebuilt from an allow-list of elements and attributes
// (no scripts, no styles, no `on…`, no frames or forms); links keep http, https, mailto and the
// command addresses, point at the page's own "rtelink:" addresses and are reported by index when
// tapped; pictures keep "cid:" and, as data only, http and https sources. Main thread.
//
// The page is built as a document while the message is rebuilt (the message is parsed once) and
// handed to the web view whole; what changes afterwards (valid links, the third-party text,
// pictures allowed) is changed in that document, without loading the page again.
class F2MessageRichTextPageHandler : public platform::ui::WebPageHandler,
                                     public std::enable_shared_from_this<F2MessageRichTextPageHandler> {
public:
    static constexpr const char* kEntryPoint = "msg_rte.RTE_FUNC_SAFE_CALL";
    // A function takes the call's argument array and answers its result; it throws
    // std::runtime_error with the text the page reports for a failure.
    using Function = std::function<Json::Value(platform::ui::WebView& webView, const Json::Value& arguments)>;

    struct Link {
        std::string type;  // "COMMAND" or "WEB"
        std::string value;
        std::string text;
        std::string id;  // the anchor's id ("msgbd_3") or the page's own
    };
    struct Picture {
        std::string source;  // "cid:…" or an http(s) address
        bool external = false;
    };

    static std::shared_ptr<F2MessageRichTextPageHandler> create();
    F2MessageRichTextPageHandler();
    ~F2MessageRichTextPageHandler() override;

    void registerFunction(const std::string& name, Function function);
    // The message's HTML rebuilt for the page: kept links and pictures are collected.
    std::string sanitize(const std::string& html, std::vector<Link>& links, std::vector<Picture>& pictures) const;
    // The same, the rebuild also made as the last content of the page's element `id` (the page
    // not changed when it has none).
    std::string sanitize(const std::string& html, std::vector<Link>& links, std::vector<Picture>& pictures,
                         platform::ui::WebPageDocument& page, std::string_view id) const;

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    bool linkTapped(platform::ui::WebView& webView, const platform::Url& url) override;
    void pageLoaded(platform::ui::WebView& webView, const std::string& html, const std::optional<platform::Url>& url) override;

    const std::vector<Link>& links() const { return links_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<std::string>& validLinkIds() const { return validLinkIds_; }
    bool selectionEnabled() const { return selectionEnabled_; }
    bool externalPicturesAllowed() const { return externalPicturesAllowed_; }
    const std::map<std::string, std::string>& imageFiles() const { return imageFiles_; }
    const std::string& bodyHtml() const { return bodyHtml_; }
    double scalingFactor() const { return scalingFactor_; }

protected:
    // Tells the bridge of an event, as the page does: a navigation to "rteapp://…" of its own.
    static void report(platform::ui::WebView& webView, const std::string& event, const std::optional<Json::Value>& data);

private:
    void registerReadFunctions();
    // The rebuild, also made as nodes inside `into` (a page's element) when given.
    std::string sanitize(const std::string& html, std::vector<Link>& links, std::vector<Picture>& pictures, xmlNode* into) const;
    // The page's own text (its file), and a new document of it (none before the page is known).
    std::string pageText(platform::ui::WebView& webView) const;
    std::unique_ptr<platform::ui::WebPageDocument> newPage(platform::ui::WebView& webView) const;
    // Loads the page built.
    void show(platform::ui::WebView& webView, std::unique_ptr<platform::ui::WebPageDocument> page);
    // The page this handler filled, shown or still loading (null: another page).
    platform::ui::WebPageDocument* renderedPage(platform::ui::WebView& webView) const;
    void showValidLinks(platform::ui::WebPageDocument& page) const;
    void showPictures(platform::ui::WebView& webView);
    // Loads the page filled from the held HTML (when the page shown is not one this handler filled).
    void render(platform::ui::WebView& webView);

    std::map<std::string, Function> functions_;
    std::vector<Link> links_;
    std::vector<Picture> pictures_;
    std::vector<std::string> validLinkIds_;
    std::map<std::string, std::string> imageFiles_;  // content id or descriptor → file path
    std::string bodyHtml_, msg9Html_;
    bool selectionEnabled_ = false;
    bool externalPicturesAllowed_ = false;
    bool internet_ = false;
    double scalingFactor_ = 1;
    std::optional<platform::Url> pageUrl_;
    bool rendered_ = false;  // the page shown is one this handler filled
};
