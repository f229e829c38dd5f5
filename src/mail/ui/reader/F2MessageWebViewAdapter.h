#pragma once

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/WebViewDelegate.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class WebView;
}
class F2MessageDisplayViewProtocol;

// What the rich-text page reports through the bridge. Main thread.
class F2MessageWebViewAdapterDelegate {
public:
    virtual ~F2MessageWebViewAdapterDelegate() = default;
    // A tapped link of type "COMMAND" in the page.
    virtual void handleKxaCommandLinkSelected(const std::string& value, const std::string& text) = 0;
    // Any other link the user tapped in the page (value and text of the link).
    virtual void handleWebCommandLinkSelected(const std::string& value, const std::string& text) = 0;
    virtual void handleMsgContentInfo(bool hasExternalImages, const std::optional<std::vector<std::string>>& internalImages,
                                      const std::optional<std::string>& msgContent, bool showPictures) = 0;
    virtual void handleFocusGained() {}
    virtual void handleKeyUp() {}
    virtual void notifyWebviewOfCursorPosition(const Json::Value& data) { (void)data; }
    virtual void handleOnScroll(double x) { (void)x; }
};

// The native half of the rich-text page: it loads the page (read view or editor) into the web view
// it is given on first need, keeps what arrives before the page is ready and hands it over at the
// ready event, calls the page's functions through "msg_rte.RTE_FUNC_SAFE_CALL" and decodes their
// replies, and turns the page's "rteapp://" events into delegate calls.
//
// Only navigations the page starts itself (type Other) are decoded as events: a link in a message
// that points at "rteapp://" is a link tap like any other, never an event. Link taps reach
// `handleWebCommandLinkSelected`; any other load the page did not start is refused and logged.
// Main thread.
class F2MessageWebViewAdapter : public platform::ui::WebViewDelegate, public std::enable_shared_from_this<F2MessageWebViewAdapter> {
public:
    enum F2MessageWebPageState : unsigned {
        F2MessageWebPageStateNotLoaded = 0,
        F2MessageWebPageStateLoading = 1,
        F2MessageWebPageStateReady = 2,
        F2MessageWebPageStateMessageSet = 3,
    };
    static constexpr double kLoadTimeout = 4.0;

    static std::shared_ptr<F2MessageWebViewAdapter> initWithWebView(std::shared_ptr<platform::ui::WebView> webView, bool isEditable = false);
    F2MessageWebViewAdapter(std::shared_ptr<platform::ui::WebView> webView, bool isEditable);
    ~F2MessageWebViewAdapter() override;
    std::string description() const;

    // The bundle's page files ("msgweb/mobile_rich_text/<name>.html").
    static std::optional<platform::Url> msgHtmlUrl(const std::string& name);
    static std::optional<platform::Url> msgViewHtmlUrl() { return msgHtmlUrl("mobile_rich_text"); }
    static std::optional<platform::Url> msgEditHtmlUrl() { return msgHtmlUrl("mobile_rich_text_edit"); }

    void setDelegate(std::weak_ptr<F2MessageWebViewAdapterDelegate> delegate) { delegate_ = std::move(delegate); }
    void setDisplayViewDelegate(std::weak_ptr<F2MessageDisplayViewProtocol> view) { displayViewDelegate_ = std::move(view); }
    unsigned webPageState() const { return webPageState_; }
    bool isWebPageLoaded() const { return webPageState_ == F2MessageWebPageStateReady || webPageState_ == F2MessageWebPageStateMessageSet; }
    bool showPicturesSet() const { return showPicturesSet_; }
    void setShowPicturesSet(bool value) { showPicturesSet_ = value; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }

    void setViewMessageHtml(const std::optional<std::string>& html, bool isSelectionAllowed, unsigned msgFlags,
                            std::optional<double> headerHeight, bool showPictures, std::optional<double> zoomFactor);
    void setEditMessageHtml(const std::optional<std::string>& html, std::optional<double> headerHeight, std::optional<double> zoomFactor);
    void setEditOrigMessageHtml(const Json::Value& originalMessage, std::optional<double> headerHeight, std::optional<double> zoomFactor);
    void setMsg9Html(const std::string& html, double zoomFactor);
    void clearContents();
    void reloadMessage();

    std::optional<std::string> messageHtml();
    bool selectAll();
    void setZoom(double zoom);
    void setHeaderHeight(double height);
    // Makes the page's anchors of those ids tappable; the ids of every list given since
    // clearContents are kept (the body's and the MSG9 line's) and go again with the message.
    void setValidLinks(const std::vector<std::string>& ids);
    void setImageDescriptor(const std::string& descriptor, const std::string& filePath, const std::string& imageContentId);
    void showPictures();
    void becomeFirstResponderAndFocus();
    void scrollToTop();
    void setWebPageHeight(double height);

    // A page function's result; none when the page is not loaded or the call failed (logged).
    std::optional<Json::Value> executeJavaScript(const std::string& function, const Json::Value& arguments = Json::Value(Json::arrayValue));

    // WebViewDelegate
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;

    // Tests: the event road without a page.
    void timeoutLoadingHtmlPage();

private:
    void startLoadingHtmlForRte();
    void startWebPageLoadingTimer();
    void stopWebPageLoadingTimer();
    void setMessageSettings(Json::Value settings);
    void handleOnReady();
    void setMessageBody();
    void sendValidLinks(const std::vector<std::string>& ids);
    void evaluateMsgRteCallBack(const std::string& name, const Json::Value& data);
    void handleOnUserSelectLink(const Json::Value& data);
    std::shared_ptr<F2MessageWebViewAdapterDelegate> delegate() const { return delegate_.lock(); }

    std::shared_ptr<platform::ui::WebView> webView_;
    std::weak_ptr<F2MessageWebViewAdapterDelegate> delegate_;
    std::weak_ptr<F2MessageDisplayViewProtocol> displayViewDelegate_;
    unsigned webPageState_ = F2MessageWebPageStateNotLoaded;
    std::shared_ptr<platform::Timer> htmlLoadingTimer_;
    std::optional<platform::Url> webPageUrl_;
    std::optional<Json::Value> msgBodySettingsToLoad_;
    std::vector<std::string> validLinkIds_;
    std::optional<double> zoomFactor_, zoomFactorToLoad_, headerHeightToLoad_;
    std::optional<std::string> msg9_;
    std::optional<double> msg9ZoomFactor_;
    bool msg9ToLoad_ = false;
    bool showPicturesSet_ = false;
    platform::KeyValueObservation offsetObservation_;
};
