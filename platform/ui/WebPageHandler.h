#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class GraphicsContext;
struct AccessibilityElement;
class WebView;
class WebPageEditor;

// What a load asks for: the address, and for a request a page or a screen sends (a form's
// submission), its method, body and header fields. Back, forward and reload fetch by GET.
struct WebRequest {
    Url url;
    std::string method = "GET";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What stands in for the page engine behind a web view: it answers the scripts the screens
// evaluate, gives the pages of addresses the view is asked to load, and hears every page that
// finished loading. Tests install their own (WebView::setPageHandler, or a default factory)
// to play the page's side.
class WebPageHandler {
public:
    // The outcome of fetching an address: a page, or an error.
    struct Page {
        std::string html;
        std::optional<Error> error;
    };

    virtual ~WebPageHandler() = default;

    // The result of a script statement run in the page, as text ("" when it gives nothing).
    virtual std::string evaluate(WebView& webView, const std::string& script) = 0;
    // The page at `url` (a load by request or a followed link). The default: an empty page.
    virtual Page fetch(WebView& webView, const Url& url) {
        (void)webView;
        (void)url;
        return {};
    }
    // A fetch over the network: a handler that takes the load answers `done` once, later, on the
    // main thread (or at once), and returns true; false lets the view ask `fetch` instead (the
    // default). The view ignores an answer to a load it no longer waits for.
    using PageCompletion = std::function<void(Page)>;
    virtual bool startFetch(WebView& webView, const WebRequest& request, PageCompletion done) {
        (void)webView;
        (void)request;
        (void)done;
        return false;
    }
    // The load whose fetch is under way was stopped or replaced: the handler may stop it.
    virtual void cancelFetch(WebView& webView) { (void)webView; }
    // A person tapped a link of the page: true when the page's own script takes the tap (it may
    // then start a navigation of kind Other itself); false lets the view follow the link.
    virtual bool linkTapped(WebView& webView, const Url& url) {
        (void)webView;
        (void)url;
        return false;
    }
    // A page finished loading: its HTML and its address (the base address for HTML text; none
    // when it had none).
    virtual void pageLoaded(WebView& webView, const std::string& html, const std::optional<Url>& url) {
        (void)webView;
        (void)html;
        (void)url;
    }

    // A page that paints itself (what a page script would draw on a canvas): while the handler
    // says so, the page's area fills at least the view, `drawPage` paints over the page's text in
    // content coordinates, and a tap in the page outside its links comes to `pageTapped` first
    // (true: the page took it). `pageElements` are what assistive reading finds on the painted
    // page (frames in content coordinates). A handler asks for a new painting with
    // WebView::setNeedsPageDisplay.
    virtual bool drawsPage(WebView& webView) {
        (void)webView;
        return false;
    }
    virtual void drawPage(WebView& webView, GraphicsContext& context, const Rect& area) {
        (void)webView;
        (void)context;
        (void)area;
    }
    virtual bool pageTapped(WebView& webView, Point point) {
        (void)webView;
        (void)point;
        return false;
    }
    // Defined with the web view, where the element type is complete.
    virtual std::vector<AccessibilityElement> pageElements(WebView& webView);

    // Editable content. The view takes the keyboard (it can become first responder) while the
    // page says it holds content that takes typing; keys typed then come here, and the page
    // answers whether its content changed. `focusChanged` tells the page that the view became
    // or stopped being first responder (the editable content took or lost the focus).
    virtual bool hasEditableContent(WebView& webView) {
        (void)webView;
        return false;
    }
    virtual void focusChanged(WebView& webView, bool focused) {
        (void)webView;
        (void)focused;
    }
    virtual bool insertText(WebView& webView, const std::string& text) {
        (void)webView;
        (void)text;
        return false;
    }
    virtual bool deleteBackward(WebView& webView) {
        (void)webView;
        return false;
    }
    virtual bool hasText(WebView& webView) {
        (void)webView;
        return false;
    }
    // The editing of the page's editable content, when the page leaves it to the view (keys,
    // caret moves, touches, the edit menu and the caret's drawing then go there instead of the
    // calls above); null when it has none.
    virtual WebPageEditor* editor(WebView& webView) {
        (void)webView;
        return nullptr;
    }
};

}  // namespace platform::ui
