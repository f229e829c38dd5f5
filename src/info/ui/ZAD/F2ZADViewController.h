#pragma once

#include <memory>
#include <string>

#include "platform/ui/WebView.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2ThemeTextView;
class TransactionResult;

// "TRIP<GO>": asks the gateway for the user's travel-site assertion when its view is made, then
// posts it to the site in a web view where the user books, or shows why it could not. Only https
// sites are loaded; the assertion and the body are never logged. "Done" closes the sheet.
class F2ZADViewController : public F2ViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kTitle = "TRIP<GO>";
    static constexpr const char* kGenericError = "Sorry, an error occured while attempting to launch TRIP<GO>.";

    static std::shared_ptr<F2ZADViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext, std::string tail);
    F2ZADViewController(const std::shared_ptr<F2UserContext>& userContext, std::string tail);
    ~F2ZADViewController() override;

    // Sends the request unless one is out; false when it could not be started.
    bool requestSingleSignOnAuthentication();
    void onAuthenticationResult(const std::shared_ptr<CocoaTransactionResult>& result);
    // The reply's work (what the callback hands on), on the main thread.
    void handleAuthenticationResult(const std::shared_ptr<TransactionResult>& result);
    void showErrorMessage(const std::string& message);
    void onDoneClickUp();

    bool isRequesting() const { return m_callback != nullptr; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<F2ThemeTextView>& errorTextView() const { return m_errorTextView; }

    void loadView() override;
    void viewDidLoad() override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    std::string m_tail;
    std::shared_ptr<CocoaTransactionCallback> m_callback;
    std::shared_ptr<platform::ui::WebView> m_webView;
    std::shared_ptr<F2ThemeTextView> m_errorTextView;
};
