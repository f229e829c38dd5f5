#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/WebPageHandler.h"

namespace platform {
class HttpCookieStorage;
}

namespace platform::ui {

// The page handler for web views that show real https sites (a login form, an information page):
// install it with `WebView::setPageHandler(HttpsWebPageHandler::create(configuration))`, then
// `loadRequest` an address or a `WebRequest` (method, body, header fields); links the person
// follows load the same way.
//
// Each load is one asynchronous fetch over the URL session: https only (any other scheme, `file:`
// included, fails at once with UrlErrorUnsupportedURL), the server verified against
// `caFile`, at most `timeout` seconds without progress, at most `maxBytes` of body
// (kTooLargeError beyond), HTML replies only ("text/html" or "application/xhtml+xml", else
// kNotHtmlError). Redirects are followed (at most `maxRedirects`, https only; 301, 302 and 303
// turn a POST into a GET). The cookie store gets every reply's "Set-Cookie" fields and gives each
// request its "Cookie" field. A new load or `stopLoading` cancels the fetch under way.
//
// Nothing of the page runs; the one script answered is "document.title", the text of the page's
// <title>. Everything else answers "". Main thread.
class HttpsWebPageHandler : public WebPageHandler, public std::enable_shared_from_this<HttpsWebPageHandler> {
public:
    static constexpr std::int64_t kTooLargeError = -1103;
    static constexpr std::int64_t kNotHtmlError = -1016;
    static constexpr std::int64_t kTooManyRedirectsError = -1007;

    struct Configuration {
        std::string caFile;  // PEM authorities the server's chain must lead to; empty: the system's
        double timeout = 60;
        std::size_t maxBytes = 2 * 1024 * 1024;
        int maxRedirects = 5;
        std::shared_ptr<HttpCookieStorage> cookies;  // null: HttpCookieStorage::shared()
        std::string userAgent;                       // sent when set
    };

    static std::shared_ptr<HttpsWebPageHandler> create(Configuration configuration);
    explicit HttpsWebPageHandler(Configuration configuration);
    ~HttpsWebPageHandler() override;

    std::string evaluate(WebView& webView, const std::string& script) override;
    bool startFetch(WebView& webView, const WebRequest& request, PageCompletion done) override;
    void cancelFetch(WebView& webView) override;
    // Only reached when startFetch declined, which it never does.
    Page fetch(WebView& webView, const Url& url) override;

    // The last page's address after redirects and its HTTP status (0 before any).
    const std::string& lastUrl() const { return lastUrl_; }
    int lastStatus() const { return lastStatus_; }
    // The text of a page's <title>, entities of the five XML names decoded, blanks collapsed.
    static std::string titleOf(const std::string& html);

    struct Fetch;

private:
    void hop(const std::shared_ptr<Fetch>& fetch, WebRequest request);
    void finished(const std::shared_ptr<Fetch>& fetch);
    void stop();

    Configuration configuration_;
    std::shared_ptr<Fetch> current_;
    std::string lastUrl_;
    int lastStatus_ = 0;
};

}  // namespace platform::ui
