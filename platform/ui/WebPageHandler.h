#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

namespace platform::ui {

class WebView;
class WebPageEditor;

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
