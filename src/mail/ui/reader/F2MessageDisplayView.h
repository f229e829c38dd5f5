#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"
#include "src/mail/ui/reader/F2MessageDisplayViewProtocol.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelDelegate.h"

namespace platform::ui {
class Label;
}
class F2AttributedLabel;
class F2UserContext;

// A plain-text message: the header, the sender's greeting line and the body in one scrolling
// view. The text is styled in the message font, with web links, e-mail addresses ("MSGE <address>")
// and valid braced commands as links. A body longer than 2000 characters shows its start at once
// and the whole 0.5 s later, styled and laid out on the queue "com.kestrolan.mobile.everplace.msg".
// Main thread otherwise.
class F2MessageDisplayView : public platform::ui::ScrollView,
                             public platform::ui::ScrollViewDelegate,
                             public F2MessageDisplayViewProtocol,
                             public F2AttributedLabelDelegate,
                             public F2MessageDisplayHeaderViewDelegate,
                             public F2KeyValueStoreDelegate {
public:
    static constexpr std::size_t kSynchronousCharacters = 2000;
    static constexpr double kCompletionDelay = 0.5;
    static constexpr const char* kQueueLabel = "com.kestrolan.mobile.everplace.msg";

    static std::shared_ptr<F2MessageDisplayView> initWithFrame(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    F2MessageDisplayView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageDisplayView() override;

    // The attributed form of a text for the greeting line (msg9) or the body. Main thread.
    platform::ui::AttributedString attributedStringFromText(const std::string& text, bool forMsg9) const;
    // The same with the command links already found (any thread).
    static platform::ui::AttributedString attributedStringFromText(const std::string& text, bool forMsg9,
                                                                   std::vector<platform::ui::TextRun> commands, float bodySize, int style);
    // The text's braced commands that the user's command system takes, as link runs. Main thread.
    std::vector<platform::ui::TextRun> commandLinks(const std::string& text) const;

    // F2MessageDisplayViewProtocol
    std::shared_ptr<platform::ui::View> displayView() override { return std::static_pointer_cast<platform::ui::View>(shared_from_this()); }
    void setMsg9(const std::string& text) override;
    void setStyle(int style) override { m_style = style; }
    using F2MessageDisplayViewProtocol::setBody;
    void setBody(const Text& body, bool allowsTextSelection) override;
    void setBody(const Text& body, bool allowsTextSelection, int style) override;
    void clear() override;
    void showNoMessageAvailableLabel() override;
    void hideNoMessageAvailableLabel() override;
    void viewDidDisappear(bool animated) override;
    void setNoMessagesAvailableText(const std::string& text) override;
    std::shared_ptr<F2MessageDisplayViewDelegate> displayViewDelegate() const override { return m_displayViewDelegate.lock(); }
    void setDisplayViewDelegate(std::weak_ptr<F2MessageDisplayViewDelegate> delegate) override { m_displayViewDelegate = std::move(delegate); }
    std::shared_ptr<F2MessageDisplayHeaderView> headerView() const override { return m_messageDisplayHeaderView; }
    float bodySize() const override { return m_bodySize; }
    void setBodySize(float size) override { m_bodySize = size; }
    platform::ui::Point contentOffset() const override { return ScrollView::contentOffset(); }
    void setContentOffset(platform::ui::Point offset) override { ScrollView::setContentOffset(offset); }
    platform::ui::EdgeInsets contentInset() const override { return ScrollView::contentInset(); }
    void setContentInset(platform::ui::EdgeInsets inset) override { ScrollView::setContentInset(inset); }

    void layoutSubviews() override;
    // A "BodyFontSize" synced from another device (kept to 12–21).
    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    int style() const { return m_style; }
    Text msgBody() const;
    const std::shared_ptr<F2AttributedLabel>& bodyLabel() const { return m_bodyView; }
    const std::shared_ptr<F2AttributedLabel>& msg9Label() const { return m_msg9View; }
    const std::shared_ptr<platform::ui::Label>& noMessageLabel() const { return m_noMessageLabel; }

    // F2AttributedLabelDelegate
    void attributedLabelTextDidChange(F2AttributedLabel& label) override;
    bool implementsOpenLink() const override { return true; }
    void attributedLabelOpenLink(F2AttributedLabel& label, const std::string& link) override;
    void attributedLabelDefineWord(F2AttributedLabel& label, const std::string& text) override;
    // F2MessageDisplayHeaderViewDelegate
    void headerViewDidExpand(F2MessageDisplayHeaderView&) override { layoutSubviews(); }
    void headerViewDidContract(F2MessageDisplayHeaderView&) override { layoutSubviews(); }
    void headerViewDidTapStar(F2MessageDisplayHeaderView& header) override;
    void headerViewDidChangeHeight(F2MessageDisplayHeaderView&, double) override { setNeedsLayout(); }
    void headerViewDidTapPerson(F2MessageDisplayHeaderView& header, const std::shared_ptr<KXAMessagePerson>& person,
                                F2MessageDecoratedPresenceButton& button) override;
    void headerViewDidTapAttachment(F2MessageDisplayHeaderView& header, const std::shared_ptr<KXAMessageAttachment>& attachment) override;
    void headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView& header,
                                                  const std::shared_ptr<F2FileUploadDocument>& document) override;
    // ScrollViewDelegate
    void didScroll(platform::ui::ScrollView&) override;
    void didEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;
    void didEndDecelerating(platform::ui::ScrollView&) override;
    void didEndScrollingAnimation(platform::ui::ScrollView&) override;
    void didScrollToTop(platform::ui::ScrollView&) override;

private:
    // The body last given, shared with the styling queue: the queue compares against it without
    // holding the view, so the view and its labels are only ever released on the main thread.
    struct MsgBodyHolder {
        mutable std::mutex mutex;  // guards body
        Text body;
    };

    void setUp();
    void setFullBody(const Text& body);
    void setMsgBody(Text body);
    void cancelPendingRequests() { ++m_requestGeneration; }

    std::weak_ptr<F2MessageDisplayViewDelegate> m_displayViewDelegate;
    std::shared_ptr<F2MessageDisplayHeaderView> m_messageDisplayHeaderView;
    std::shared_ptr<F2AttributedLabel> m_msg9View;
    std::shared_ptr<F2AttributedLabel> m_bodyView;
    int m_style = 0;
    std::shared_ptr<platform::ui::Label> m_noMessageLabel;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<MsgBodyHolder> m_msgBody = std::make_shared<MsgBodyHolder>();
    float m_bodySize = 13;
    std::uint64_t m_requestGeneration = 0;
};
