/*
 * Fetches a web view's scroll view, turning a std::exception on the way into a log entry and a
 * null result.
 */
#include "src/uihelpers/kxuilib/UIWebViewKXCategory.h"

#include <exception>

#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<platform::ui::ScrollView> UIWebViewKXCategory::f2ScrollView(const std::shared_ptr<platform::ui::WebView>& webView) {
    if (!webView) return nullptr;
    // Only exceptions derived from std::exception are absorbed; others reach the caller.
    try {
        return webView->scrollView();
    } catch (const std::exception& e) {
        kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::FRAMEWORK, LogLevelType::ERROR, 1,
                              "Ignoring exception %@", std::string(e.what()));
        return nullptr;
    }
}
