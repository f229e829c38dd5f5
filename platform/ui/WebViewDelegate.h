#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

namespace platform::ui {

class WebView;

// How a navigation of a web view began (the platform's numbers).
enum class WebViewNavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, FormResubmitted = 4, Other = 5 };

// What a web view asks and tells its delegate; every operation is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // Before every load (loads started by code are Other); no: nothing is loaded.
    virtual bool shouldStartLoad(WebView& webView, const Url& url, WebViewNavigationType navigationType) {
        (void)webView;
        (void)url;
        (void)navigationType;
        return true;
    }
    virtual void didStartLoad(WebView& webView) { (void)webView; }
    virtual void didFinishLoad(WebView& webView) { (void)webView; }
    virtual void didFailLoad(WebView& webView, const Error& error) {
        (void)webView;
        (void)error;
    }
};

}  // namespace platform::ui
