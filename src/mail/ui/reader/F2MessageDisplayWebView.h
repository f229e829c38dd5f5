#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayViewProtocol.h"
#include "src/shell/Links/F2DelayedLinkCreator.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui
class F2LinkParser;
class F2MessageTemplatePageHandler;
class F2ThemeWebView;
class F2UserContext;

// The pad's body for messages not shown as rich text: the plain body escaped into the bundle's
// message template, in a web view whose scroll view carries the header and the greeting line above
// the page. Braced commands become links 1.5 s after the body is set, once validated. A tapped
// command goes to the reader, a mail address to compose ("MSGE"), http and https open outside,
// "kxg" goes to the application's own URL handling; any other address is refused. Main thread.
class F2MessageDisplayWebView : public platform::ui::View,
                                public platform::ui::WebViewDelegate,
                                public F2DelayedLinkCreatorDelegate,
                                public F2MessageDisplayViewProtocol,
                                public F2MessageDisplayHeaderViewDelegate,
                             public F2KeyValueStoreDelegate {
public:
    static constexpr double kLinkDelay = 1.5;
    static constexpr const char* kNoSelectionStyle =
        "<style type=\"text/css\"> *{ -webkit-touch-callout: none; -webkit-user-select: none; } </style>";

    static std::shared_ptr<F2MessageDisplayWebView> initWithFrame(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    F2MessageDisplayWebView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageDisplayWebView() override;

    // The page of a body: escaped, in "<pre>" (style 1) or one paragraph a line, in the template.
    std::string pageForBody(const std::string& body, bool allowsTextSelection, int style);
    std::string templateString(const std::string& bodyHtml);
    double bodyHeight();

    // F2MessageDisplayViewProtocol
    std::shared_ptr<platform::ui::View> displayView() override { return std::static_pointer_cast<platform::ui::View>(shared_from_this()); }
    void setMsg9(const std::string& text) override;
    void setStyle(int style) override { m_style = style; }
    // A new body stops what the page was still loading first.
    void setBody(const Text& body) override;
    void setBody(const Text& body, bool allowsTextSelection) override { setBody(body, allowsTextSelection, m_style); }
    void setBody(const Text& body, bool allowsTextSelection, int style) override;
    void clear() override;
    void showNoMessageAvailableLabel() override;
    void hideNoMessageAvailableLabel() override;
    void viewDidDisappear(bool) override {}
    void setNoMessagesAvailableText(const std::string& text) override;
    std::shared_ptr<F2MessageDisplayViewDelegate> displayViewDelegate() const override { return m_displayViewDelegate.lock(); }
    void setDisplayViewDelegate(std::weak_ptr<F2MessageDisplayViewDelegate> delegate) override { m_displayViewDelegate = std::move(delegate); }
    std::shared_ptr<F2MessageDisplayHeaderView> headerView() const override { return m_headerView; }
    float bodySize() const override { return m_bodySize; }
    void setBodySize(float size) override;
    platform::ui::Point contentOffset() const override;
    void setContentOffset(platform::ui::Point) override {}
    platform::ui::EdgeInsets contentInset() const override { return {}; }
    void setContentInset(platform::ui::EdgeInsets) override {}

    void layoutSubviews() override;
    // A "BodyFontSize" synced from another device (kept to 12–21).
    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    // WebViewDelegate
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    // F2DelayedLinkCreatorDelegate
    void setValidLinks(const std::map<std::string, std::string>& validLinks, const std::string& linkRootId) override;
    // F2MessageDisplayHeaderViewDelegate
    void headerViewDidExpand(F2MessageDisplayHeaderView&) override {}
    void headerViewDidContract(F2MessageDisplayHeaderView&) override {}
    void headerViewDidTapStar(F2MessageDisplayHeaderView& header) override;
    void headerViewDidChangeHeight(F2MessageDisplayHeaderView&, double) override {}
    void headerViewDidTapPerson(F2MessageDisplayHeaderView& header, const std::shared_ptr<KXAMessagePerson>& person,
                                F2MessageDecoratedPresenceButton& button) override;
    void headerViewDidTapAttachment(F2MessageDisplayHeaderView& header, const std::shared_ptr<KXAMessageAttachment>& attachment) override;
    void headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView& header,
                                                  const std::shared_ptr<F2FileUploadDocument>& document) override;
    void headerViewWillChangeToHeight(F2MessageDisplayHeaderView& header, double height) override;

    const std::shared_ptr<F2ThemeWebView>& webView() const { return m_body; }
    const std::shared_ptr<F2MessageTemplatePageHandler>& pageHandler() const { return m_pageHandler; }
    const std::shared_ptr<platform::ui::Label>& msg9Label() const { return m_msg9Label; }
    const std::shared_ptr<platform::ui::View>& noMessageView() const { return m_noMessageView; }
    const std::shared_ptr<F2DelayedLinkCreator>& delayedLinkCreator() const { return m_delayedLinkCreator; }

private:
    void setUp();
    std::string fontSizeScript() const;

    std::shared_ptr<F2ThemeWebView> m_body;
    std::shared_ptr<F2MessageTemplatePageHandler> m_pageHandler;
    std::shared_ptr<platform::ui::Label> m_msg9Label;
    std::shared_ptr<platform::ui::View> m_noMessageView;
    std::shared_ptr<platform::ui::ImageView> m_noMessageIcon;
    std::shared_ptr<platform::ui::Label> m_noMessageLabel;
    std::string m_template;
    int m_style = 0;
    std::shared_ptr<F2DelayedLinkCreator> m_delayedLinkCreator;
    std::shared_ptr<F2LinkParser> m_linkParser;
    std::weak_ptr<F2UserContext> m_userContext;
    std::weak_ptr<F2MessageDisplayViewDelegate> m_displayViewDelegate;
    std::shared_ptr<F2MessageDisplayHeaderView> m_headerView;
    float m_bodySize = 0;
};
