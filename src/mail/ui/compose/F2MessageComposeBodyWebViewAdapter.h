#pragma once

#include <memory>
#include <optional>

#include "src/mail/ui/compose/F2MessageComposeBody.h"
#include "src/mail/ui/reader/F2MessageWebViewAdapter.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2MessageRichTextEditPageHandler;
class F2ThemeWebView;

// The rich-text body editor: the editing page in a themed web view, reached through the message
// bridge. The compose header lies in the page's scroll view above the page's own room for it, so
// header and body scroll as one. The body is the page's HTML (none until the page has loaded);
// links tapped while composing are not followed. Main thread.
class F2MessageComposeBodyWebViewAdapter : public F2MessageComposeBody,
                                           public F2MessageWebViewAdapterDelegate,
                                           public KXKeyboardEventCallbacks,
                                           public std::enable_shared_from_this<F2MessageComposeBodyWebViewAdapter> {
public:
    // The body font size at which the page is shown unscaled.
    static constexpr double kDefaultFontSize = 13.0;

    static std::shared_ptr<F2MessageComposeBodyWebViewAdapter> initWithFrame(const platform::ui::Rect& frame, float fontSize,
                                                                             std::weak_ptr<F2MessageComposeBodyDelegate> delegate);
    F2MessageComposeBodyWebViewAdapter(const platform::ui::Rect& frame, float fontSize,
                                       std::weak_ptr<F2MessageComposeBodyDelegate> delegate);
    ~F2MessageComposeBodyWebViewAdapter() override;

    // F2MessageComposeBody
    void setHeaderSize(platform::ui::Size size) override;
    void setSelectedRange(platform::text::Range range) override { (void)range; }
    std::shared_ptr<platform::ui::View> uiResponder() const override;
    void becomeFirstResponder() override;
    void setHtmlMessageCompose(const platform::Value& original) override;
    std::shared_ptr<platform::ui::View> view() const override;
    std::optional<std::string> text() const override;
    void setText(const std::string& text) override;
    std::shared_ptr<F2MessageComposeBodyDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MessageComposeBodyDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::ui::View> headerView() const override { return header_.lock(); }
    void setHeaderView(const std::shared_ptr<platform::ui::View>& header) override;
    platform::text::Range selectedRange() const override { return {0, 0}; }
    double height() const override;
    void setHeight(double height) override;
    double top() const override;

    // F2MessageWebViewAdapterDelegate
    void handleKxaCommandLinkSelected(const std::string& value, const std::string& text) override;
    void handleWebCommandLinkSelected(const std::string& value, const std::string& text) override;
    void handleMsgContentInfo(bool hasExternalImages, const std::optional<std::vector<std::string>>& internalImages,
                              const std::optional<std::string>& msgContent, bool showPictures) override;
    void handleFocusGained() override;
    void handleKeyUp() override;
    void notifyWebviewOfCursorPosition(const Json::Value& data) override;

    // KXKeyboardEventCallbacks
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    const std::shared_ptr<F2MessageWebViewAdapter>& webViewAdapter() const { return webViewAdapter_; }
    const std::shared_ptr<F2ThemeWebView>& webView() const { return webView_; }
    const std::shared_ptr<F2MessageRichTextEditPageHandler>& page() const { return page_; }
    double zoomFactor() const { return zoomFactor_; }

private:
    double headerHeight() const;

    std::weak_ptr<F2MessageComposeBodyDelegate> delegate_;
    std::shared_ptr<F2ThemeWebView> webView_;
    std::shared_ptr<F2MessageRichTextEditPageHandler> page_;
    std::shared_ptr<F2MessageWebViewAdapter> webViewAdapter_;
    std::weak_ptr<platform::ui::View> header_;
    double zoomFactor_ = 1;
    bool subscribed_ = false;
};
