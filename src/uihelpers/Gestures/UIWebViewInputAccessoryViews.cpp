/*
 * Passes the hide flag straight to the web view and reads it back from there, keeping no state of
 * its own.
 */
#include "src/uihelpers/Gestures/UIWebViewInputAccessoryViews.h"

#include "platform/ui/WebView.h"

void UIWebViewInputAccessoryViews::setHideInputAccessoryView(platform::ui::WebView& webView, bool hide) {
    webView.setInputAccessoryBarHidden(hide);
}

bool UIWebViewInputAccessoryViews::hideInputAccessoryView(const platform::ui::WebView& webView) {
    return webView.isInputAccessoryBarHidden();
}
