#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/mail/ui/reader/F2Dwnld.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayViewProtocol.h"
#include "src/mail/ui/reader/F2MenuItemUIWebView.h"
#include "src/mail/ui/reader/F2MessageWebViewAdapter.h"
#include "src/shell/Links/F2DelayedLinkCreator.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace platform::ui
class F2LinkButton;
class F2LinkParser;
class F2MessageDisplayControllerDataSource;
class F2MessageRichTextPageHandler;
class F2ThemeWebView;
class F2UserContext;

// The rich-text body: the mail rich-text page in a web view driven through the page bridge, the
// header native above the page in the same scroll view, "Show Pictures" while the body has
// pictures not yet allowed. Plain bodies go in escaped and flagged with their style (the short
// style's broken web addresses joined). Link taps: commands to the reader, "mailto" to compose,
// http and https outside (asking "Visiting External Site" when the text shows another address),
// "kxg" to the application; any other address is refused. Main thread.
class F2MessageDisplayWebViewV2 : public platform::ui::View,
                                  public F2MessageWebViewAdapterDelegate,
                                  public F2DelayedLinkCreatorDelegate,
                                  public F2MessageDisplayViewProtocol,
                                  public F2MessageDisplayHeaderViewDelegate,
                                  public F2MenuItemUIWebViewDelegate,
                                  public F2KeyValueStoreDelegate,
                                  public F2DwnldDelegate,
                                  public platform::ui::GestureRecognizerDelegate,
                                  public platform::ui::ScrollViewDelegate {
public:
    static constexpr float kDefaultFontSize = 13.0f;
    static constexpr double kLinkDelay = 1.5;

    static std::shared_ptr<F2MessageDisplayWebViewV2> initWithFrame(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::weak_ptr<F2MessageDisplayControllerDataSource> dataSource);
    F2MessageDisplayWebViewV2(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext,
                              std::weak_ptr<F2MessageDisplayControllerDataSource> dataSource);
    ~F2MessageDisplayWebViewV2() override;

    // F2MessageDisplayViewProtocol
    std::shared_ptr<platform::ui::View> displayView() override { return std::static_pointer_cast<platform::ui::View>(shared_from_this()); }
    void setMsg9(const std::string& text) override;
    void setStyle(int style) override { m_style = style; }
    using F2MessageDisplayViewProtocol::setBody;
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
    float bodySize() const override { return m_textFontSizeSetting; }
    void setBodySize(float size) override;
    platform::ui::Point contentOffset() const override { return m_contentOffset; }
    void setContentOffset(platform::ui::Point offset) override { m_contentOffset = offset; }
    platform::ui::EdgeInsets contentInset() const override { return m_contentInset; }
    void setContentInset(platform::ui::EdgeInsets inset) override { m_contentInset = inset; }
    bool respondsToSetBodyHtml() const override { return true; }
    void setBodyHtml(const Text& html, bool allowsTextSelection, bool isFromInternet, bool showPictures,
                     const std::vector<std::shared_ptr<KXAMessageAttachment>>& hiddenAttachments) override;
    bool respondsToClearMsg9AndBody() const override { return true; }
    void clearMsg9AndBody() override;
    bool respondsToShowMessageContentError() const override { return true; }
    void showMessageContentError() override { showNoMessageAvailableLabel(); }

    // F2MenuItemUIWebViewDelegate: the page selects its text; the menu shows over the web view.
    void selectAll() override;
    bool selectionAllowed() const override;
    std::string selectedPageHtml() const override;
    void layoutSubviews() override;
    // A "BodyFontSize" synced from another device (kept to 12–21).
    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    void didTapShowPictures();
    bool isShowPictureButtonPresent() const;
    // Downloads the kept attachments whose descriptor or content id is among the ids (every match,
    // each call anew) and shows each in the page as it arrives.
    void downloadAndShowImages(const std::vector<std::string>& ids);
    // The hidden attachments of the body on show; the downloads of the previous body are withdrawn.
    void setAttachments(const std::vector<std::shared_ptr<KXAMessageAttachment>>& attachments);
    const std::vector<std::shared_ptr<F2Dwnld>>& imageDownloads() const { return m_imageDownloads; }
    // The phone's toolbar: a single tap shows it half a second later (a second tap within that
    // time cancels it), a drag of the page hides it.
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer& recognizer, platform::ui::GestureRecognizer& other) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void handleSingleTap();
    void didTapMessageDisplayView();
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& tapRecognizer() const { return m_tapRecognizer; }
    // F2DwnldDelegate
    void downloadComplete(const std::string& filePath, const std::string& descriptor, const std::string& imageContentId) override;

    // F2MessageWebViewAdapterDelegate
    void handleKxaCommandLinkSelected(const std::string& value, const std::string& text) override;
    void handleWebCommandLinkSelected(const std::string& href, const std::string& text) override;
    void handleMsgContentInfo(bool hasExternalImages, const std::optional<std::vector<std::string>>& internalImages,
                              const std::optional<std::string>& msgContent, bool showPictures) override;
    void handleOnScroll(double x) override;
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
    // Keeps a view over the page in sight while the page scrolls sideways: its left edge at
    // position + offset − 5.
    void viewWillChangeToPosition(platform::ui::View& view, double position, double initialOffset) override;
    // After Copy the web view hands the keys back to the body.
    bool canBecomeFirstResponder() const override { return true; }

    const std::shared_ptr<F2MenuItemUIWebView>& webView() const { return m_webView; }
    const std::shared_ptr<F2MessageWebViewAdapter>& webViewAdapter() const { return m_webViewAdapter; }
    const std::shared_ptr<F2MessageRichTextPageHandler>& pageHandler() const { return m_pageHandler; }
    const std::shared_ptr<F2LinkButton>& showPicturesButton() const { return m_showPicturesButton; }

private:
    void setUp();
    void setHtmlMessageText(const std::string& html, bool selection, unsigned flags, bool showPictures);
    void animateAfterLayoutChange(double height, double duration);
    void resetHeaderScrollPosition();
    void addShowPicturesButton();
    void removeShowPicturesButton(bool animated);
    void openOutside(const std::string& href);
    std::shared_ptr<F2DelayedLinkCreator> linkify(const std::string& escaped, const std::string& rootId, std::string& withLinks);

    std::weak_ptr<F2UserContext> m_userContext;
    std::weak_ptr<F2MessageDisplayControllerDataSource> m_dataSource;
    std::weak_ptr<F2MessageDisplayViewDelegate> m_displayViewDelegate;
    std::shared_ptr<F2MessageDisplayHeaderView> m_headerView;
    std::shared_ptr<F2MenuItemUIWebView> m_webView;
    std::shared_ptr<F2MessageRichTextPageHandler> m_pageHandler;
    std::shared_ptr<F2MessageWebViewAdapter> m_webViewAdapter;
    std::shared_ptr<platform::ui::View> m_noMessageView;
    std::shared_ptr<platform::ui::ImageView> m_noMessageIcon;
    std::shared_ptr<platform::ui::Label> m_noMessageLabel;
    std::shared_ptr<F2LinkButton> m_showPicturesButton;
    double m_showPicturesButtonLeftMargin = 0;
    double m_headerTopMargin = 0;
    double m_currentWebViewWidth = 0;
    float m_textFontSizeSetting = kDefaultFontSize;
    int m_style = 0;
    std::shared_ptr<F2LinkParser> m_linkParser;
    std::shared_ptr<F2DelayedLinkCreator> m_delayedLinkCreator, m_msg9delayedLinkCreator;
    std::vector<std::shared_ptr<KXAMessageAttachment>> m_attachments;
    std::optional<std::vector<std::string>> m_internalImages;
    std::vector<std::shared_ptr<F2Dwnld>> m_imageDownloads;  // holding a download keeps it going
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_tapRecognizer;
    std::shared_ptr<platform::Timer> m_timer;  // the pending single tap
    int m_gestureState = 0;                    // the tap recogniser's last state (3: recognised)
    platform::ui::Point m_contentOffset;
    platform::ui::EdgeInsets m_contentInset;
};
