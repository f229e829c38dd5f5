/*
 * Declares the block above a message body and the interface through which it reports to its owner.
 * Content comes in through the set and add methods, which fill labels and one vector of buttons
 * per recipient row, and the clear methods empty them again. Taps on buttons and attachment views
 * arrive through the delegate interfaces the view itself implements, and those meant for the owner
 * leave through F2MessageDisplayHeaderViewDelegate. The view holds both its delegate and its user
 * context weakly, so either may be gone when an event arrives.
 */
#pragma once

#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"
#include "src/mail/ui/reader/F2MessageDecoratedPresenceButton.h"
#include "src/mail/ui/reader/F2MessageDisplayAttachmentView.h"
#include "src/mail/ui/reader/F2MessageUploadingAttachmentView.h"

namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui
class F2FileUploadDocument;
class F2LinkButton;
class F2MessageFileAttachmentView;
// Declared ahead of its definition because the delegate interface comes first and takes the header
// by reference. The neighbouring types appear here just as references or behind smart pointers, so
// a source file that creates or dereferences one has to include its full header.
class F2MessageDisplayHeaderView;
class F2UserContext;
class KXAMessageAttachment;
class KXAMessagePerson;

// The pure virtual callbacks must be implemented by each concrete delegate, while the ones with an
// empty body are optional. Callbacks pass the sending view by reference, so one delegate can serve
// several headers; the reference doesn't extend the view's life.
class F2MessageDisplayHeaderViewDelegate {
public:
    virtual ~F2MessageDisplayHeaderViewDelegate() = default;
    virtual void headerViewDidExpand(F2MessageDisplayHeaderView& header) = 0;
    virtual void headerViewDidContract(F2MessageDisplayHeaderView& header) = 0;
    virtual void headerViewDidTapStar(F2MessageDisplayHeaderView& header) = 0;
    virtual void headerViewDidChangeHeight(F2MessageDisplayHeaderView& header, double height) = 0;
    // `person` is null for the "..." button.
    virtual void headerViewDidTapPerson(F2MessageDisplayHeaderView& header, const std::shared_ptr<KXAMessagePerson>& person,
                                        F2MessageDecoratedPresenceButton& button) = 0;
    virtual void headerViewDidTapAttachment(F2MessageDisplayHeaderView& header, const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
    virtual void headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView& header,
                                                          const std::shared_ptr<F2FileUploadDocument>& document) = 0;
    // The casts to void keep the unused parameters from raising warnings while leaving their names
    // readable for whoever overrides this.
    virtual void headerViewWillChangeToHeight(F2MessageDisplayHeaderView& header, double height) {
        (void)header;
        (void)height;
    }
    // A view over a sideways-scrolling body moves to keep in sight (the header never sends it;
    // a body view that hosts the header above its page does, for the header and its neighbours).
    virtual void viewWillChangeToPosition(platform::ui::View& view, double position, double initialOffset) {
        (void)view;
        (void)position;
        (void)initialOffset;
    }
};

// The block above a message body: sender, recipients as pills (at most 50 a row kind, then "..."),
// subject, time, originator, folders, star and attachments. The recipients below the subject hide
// behind a cover until expanded. Form 0 has a sender and a star; form 1 (sent mail, drafts) has
// neither and marks each recipient's read state. Tells its delegate when its height changes. Main thread.
class F2MessageDisplayHeaderView : public platform::ui::View,
                                   public F2MessageDisplayAttachmentViewDelegate,
                                   public F2MessageUploadingAttachmentViewDelegate,
                                   public F2MessageDecoratedPresenceButtonDelegate,
                                   public F2PeoplePresenceSubscriber {
public:
    static constexpr std::size_t kMaxRecipientButtons = 50;
    // A Unicode date pattern: cccc and LLLL are the full weekday and month names in their
    // standalone forms, d has no leading zero and HH is the padded 24-hour clock. Five past seven
    // in the evening on the fourth of a month therefore shows 4 for the day and 19:05 for the
    // time.
    static constexpr const char* kTimestampFormat = "cccc, LLLL d, yyyy HH:mm";

    // F2MessageDisplayView makes its header through this factory, not through the constructor.
    // setUp is private, so outside code that called the constructor directly would have no way to
    // run it afterwards.
    static std::shared_ptr<F2MessageDisplayHeaderView> initWithFrame(const platform::ui::Rect& frame,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    F2MessageDisplayHeaderView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MessageDisplayHeaderView() override;

    void setSender(std::shared_ptr<KXAMessagePerson> sender);
    void setSubject(const std::optional<std::string>& subject);
    void setTimestamp(std::optional<platform::Date> date);
    void setStarred(bool starred);
    void setOriginator(const std::optional<std::string>& originator);
    void setAllRecipientState(int state);
    // The three add methods differ just in the vector they hand to addRecipient by reference, so
    // what changes there changes for To, CC and BCC alike. The vector a button sits in is what
    // records the recipient's kind.
    void addTo(std::shared_ptr<KXAMessagePerson> person) { addRecipient(std::move(person), m_toButtons); }
    void addCC(std::shared_ptr<KXAMessagePerson> person) { addRecipient(std::move(person), m_ccButtons); }
    void addBCC(std::shared_ptr<KXAMessagePerson> person) { addRecipient(std::move(person), m_bccButtons); }
    void addTag(const std::string& name);
    void addAttachment(std::shared_ptr<KXAMessageAttachment> attachment, bool isInteractive, bool showSize);
    // A draft's document of the server files ({"displayableName", "documentId", "totalSize"}).
    void addFileAttachment(const Json::Value& attachment);
    // A draft's document still uploading: shown with its progress, without a remove button;
    // retry reaches the delegate.
    void addUploadAttachment(std::shared_ptr<F2FileUploadDocument> document);
    void clearTags();
    void clearRecipients();
    void clearAttachments();
    void clearAll();
    bool expanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    void setExpanded(bool expanded, bool animated);
    unsigned variant() const { return m_variant; }
    // The weak pointer avoids an ownership cycle: F2MessageDisplayView owns its header and also
    // sets itself as this delegate. An empty weak pointer detaches the delegate.
    void setDelegate(std::weak_ptr<F2MessageDisplayHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Returns null when no delegate was set or when it has been destroyed. Callers should keep the
    // returned pointer for the length of the call they make on it, since it's what holds the
    // delegate alive.
    std::shared_ptr<F2MessageDisplayHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void willMoveToWindow(platform::ui::Window* newWindow) override;
    // Yields no value itself; presence maps enter the view through gotPresence.
    void getPresenceIndicators();
    bool mightExpand() const;

    // F2MessageDecoratedPresenceButtonDelegate, F2MessageDisplayAttachmentViewDelegate, presence
    void buttonWasTapped(F2MessageDecoratedPresenceButton& button) override;
    void attachmentViewDidTapAttachment(F2MessageDisplayAttachmentView&, const std::shared_ptr<KXAMessageAttachment>& attachment) override;
    // The empty body ends a remove tap here. The header's delegate has no callback for removal,
    // and the same holds for uploading attachments below.
    void attachmentViewDidTapRemoveAttachment(F2MessageDisplayAttachmentView&, const std::shared_ptr<KXAMessageAttachment>&) override {}
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;
    void didTapRetryUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& document);
    void didTapRemoveMessageUploadingAttachmentView(F2MessageUploadingAttachmentView&) override {}
    void didTapRetryMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) override;

    // What a person sees, for tests and pictures.
    const std::shared_ptr<platform::ui::Label>& subjectLabel() const { return m_subject; }
    const std::shared_ptr<platform::ui::Label>& timestampLabel() const { return m_timestamp; }
    const std::shared_ptr<platform::ui::Label>& originatorLabel() const { return m_originator; }
    const std::shared_ptr<platform::ui::Label>& tagsLabel() const { return m_tagsView; }
    const std::shared_ptr<platform::ui::Label>& tagsTitle() const { return m_tagsTitle; }
    const std::shared_ptr<platform::ui::Button>& starButton() const { return m_starredIcon; }
    const std::shared_ptr<F2LinkButton>& expandContractButton() const { return m_expandContractButton; }
    const std::shared_ptr<F2MessageDecoratedPresenceButton>& fromButton() const { return m_fromButton; }
    // This is the live row and not a snapshot. Adding or clearing recipients can invalidate
    // iterators into it, so copy the vector before a loop that may change the rows.
    const std::vector<std::shared_ptr<F2MessageDecoratedPresenceButton>>& toButtons() const { return m_toButtons; }
    const std::vector<std::shared_ptr<F2MessageDecoratedPresenceButton>>& ccButtons() const { return m_ccButtons; }
    const std::vector<std::shared_ptr<F2MessageDecoratedPresenceButton>>& bccButtons() const { return m_bccButtons; }
    const std::vector<std::shared_ptr<F2MessageDisplayAttachmentView>>& attachmentViews() const { return m_attachmentViews; }
    const std::vector<std::shared_ptr<F2MessageFileAttachmentView>>& fileAttachmentViews() const { return m_fileAttachmentViews; }
    const std::vector<std::shared_ptr<F2MessageUploadingAttachmentView>>& uploadAttachmentViews() const { return m_uploadAttachmentViews; }
    const std::shared_ptr<platform::ui::View>& coverView() const { return m_coverView; }
    bool starred() const { return starred_; }

private:
    using Buttons = std::vector<std::shared_ptr<F2MessageDecoratedPresenceButton>>;
    void setUp();
    std::shared_ptr<F2MessageDecoratedPresenceButton> dequeueOrCreatePersonButton();
    // Takes the target row as a non-const reference because the new button has to land in the
    // member vector and not in a copy.
    void addRecipient(std::shared_ptr<KXAMessagePerson> person, Buttons& collection);
    platform::ui::Point layoutPresenceButtons();
    platform::ui::Point positionCollection(Buttons& collection, platform::ui::Point origin);
    bool buttonFitsOnScreen(const F2MessageDecoratedPresenceButton& button) const;
    void layoutExpandButtonAndCoverView();
    // The expand button's title and frame, which the person rows must keep clear of.
    void placeExpandButton();
    bool hasSubviewsObscuredByCoverView() const;
    std::uint32_t buttonStatusForPersonageState(int state) const;
    std::shared_ptr<F2MessageDecoratedPresenceButton> firstRecipientButton() const;
    std::shared_ptr<F2MessageDecoratedPresenceButton> lastRecipientButton() const;
    // Counts the buttons in the three recipient rows, leaving out the sender's button and those in
    // m_personButtonsCache. With two To buttons, one CC and no BCC it returns 3, whether or not
    // there is a sender.
    std::size_t recipientButtonCount() const { return m_toButtons.size() + m_ccButtons.size() + m_bccButtons.size(); }
    std::shared_ptr<platform::ui::Label> caption(const std::string& text) const;
    // The const covers just the header's own members; the label comes in by non-const reference
    // and may be changed.
    void fitHeight(platform::ui::Label& label) const;
    void addWholeWidthView(const std::shared_ptr<platform::ui::View>& view);

    std::shared_ptr<platform::ui::Label> m_fromTitle, m_toTitle, m_ccTitle, m_bccTitle;
    std::shared_ptr<platform::ui::Label> m_subject;
    std::shared_ptr<platform::ui::Label> m_timestamp;
    std::shared_ptr<platform::ui::Label> m_originator;
    std::shared_ptr<platform::text::DateFormatter> m_timestampFormatter;
    std::shared_ptr<platform::ui::Button> m_starredIcon;
    std::shared_ptr<platform::ui::Label> m_tagsTitle;
    std::shared_ptr<platform::ui::Label> m_tagsView;
    // The folder names are kept one by one here, while m_tagsView is a single Label for all of
    // them.
    std::vector<std::string> m_tags;
    std::shared_ptr<F2LinkButton> m_expandContractButton;
    std::shared_ptr<platform::ui::View> m_backgroundView;
    std::shared_ptr<platform::ui::View> m_coverView;
    std::shared_ptr<F2MessageDecoratedPresenceButton> m_fromButton;
    Buttons m_toButtons, m_ccButtons, m_bccButtons;
    // Kept apart from the live rows: no accessor exposes this cache, and recipientButtonCount
    // ignores it. m_attachmentViewsCache stands beside m_attachmentViews in the same way.
    Buttons m_personButtonsCache;
    int m_allRecipientState = 0;
    std::vector<std::shared_ptr<F2MessageDisplayAttachmentView>> m_attachmentViews;
    std::vector<std::shared_ptr<F2MessageDisplayAttachmentView>> m_attachmentViewsCache;
    bool m_isExpanded = false;
    // Starts at 1 and can be read through variant(), but has no public setter.
    unsigned m_variant = 1;
    // Server files and running uploads each have their own list beside m_attachmentViews, so code
    // that needs all attachments must go through the three lists.
    std::vector<std::shared_ptr<F2MessageFileAttachmentView>> m_fileAttachmentViews;
    std::vector<std::shared_ptr<F2MessageUploadingAttachmentView>> m_uploadAttachmentViews;
    std::weak_ptr<F2MessageDisplayHeaderViewDelegate> delegate_;
    std::weak_ptr<F2UserContext> userContext_;
    bool starred_ = false;
    bool subscribed_ = false;
};
