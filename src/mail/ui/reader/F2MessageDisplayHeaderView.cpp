/*
 * Lays out the head of a message: sender, recipients by kind, subject, time, originator, folder
 * names and attachments, with a star and a button that folds the recipient rows. The setters and
 * add calls fill views and mark the layout stale; layoutSubviews then stacks everything from the
 * top down, sets the view's own height and tells the delegate when that changes. Folding removes
 * no view: an opaque cover, lying above the recipient rows but below the other labels, starts at
 * the subject's top and hides what runs under it. Having no sender is a layout of its own
 * (m_variant 1), where recipients take the top row and carry a status. Person buttons and
 * attachment views go back to caches on clearing, and clearAll must come before another message is
 * filled in, because the add calls append.
 */
#include "src/mail/ui/reader/F2MessageDisplayHeaderView.h"

#include <algorithm>
#include <cmath>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimation.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Falls back to the system font of the same size when the theme font can't be had, so callers get
// a usable font either way.
Font italic(double size) { return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(Font::italicSystemFont(size)); }
Font bold(double size) { return UIFontF2Theme::F2kestrolanUnicodeBBold(size).value_or(Font::boldSystemFont(size)); }

void setTop(View& view, double y) {
    auto f = view.frame();
    f.origin.y = y;
    view.setFrame(f);
}
void setOrigin(View& view, Point p) {
    auto f = view.frame();
    f.origin = p;
    view.setFrame(f);
}
void setHeight(View& view, double h) {
    auto f = view.frame();
    f.size.height = h;
    view.setFrame(f);
}
// Strict comparisons: rectangles that only share an edge do not overlap. positionCollection's
// wrapping relies on this, see there.
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

// Views must be made here and not by the constructor alone: setUp calls shared_from_this, which
// works only once a shared_ptr owns the object.
std::shared_ptr<F2MessageDisplayHeaderView> F2MessageDisplayHeaderView::initWithFrame(const Rect& frame,
                                                                                     const std::shared_ptr<F2UserContext>& userContext) {
    auto made = std::make_shared<F2MessageDisplayHeaderView>(frame, userContext);
    made->setUp();
    return made;
}

F2MessageDisplayHeaderView::F2MessageDisplayHeaderView(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext)
    : View(frame), userContext_(userContext) {}

F2MessageDisplayHeaderView::~F2MessageDisplayHeaderView() {
    // Covers a header destroyed while still subscribed. The service is asked by raw pointer, since
    // shared_from_this no longer works in a destructor.
    if (const auto context = userContext(); context && context->peoplePresenceService() && subscribed_)
        context->peoplePresenceService()->unsubscribe(this);
}

// Needs m_backgroundView to exist already. The label ends up just as wide as its text, because the
// first button of a row is placed 2 points after the caption's right edge.
std::shared_ptr<Label> F2MessageDisplayHeaderView::caption(const std::string& text) const {
    auto label = Label::create(Rect{5, 6, m_backgroundView->bounds().size.width, 16});
    label->setFont(italic(12));
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    label->setText(text);
    auto f = label->frame();
    f.size.width = measureText(text, label->font()).width;
    label->setFrame(f);
    return label;
}

// Empty text gets height 0 explicitly, so that an absent subject or originator takes no room and
// the lines below move up. The label's current width decides the wrapping, so it must be set
// first.
void F2MessageDisplayHeaderView::fitHeight(Label& label) const {
    const auto fitted = label.sizeThatFits({label.frame().size.width, 1e6});
    setHeight(label, label.text().empty() ? 0 : fitted.height);
}

// The order in which subviews are added is their depth order, and folding depends on it: captions
// first, then the cover, then the labels and buttons that must stay visible.
void F2MessageDisplayHeaderView::setUp() {
    const auto boxColor = UIColorF2Theme::F2tableViewCellBackgroundColor();
    const auto w = bounds().size.width, h = bounds().size.height;
    m_backgroundView = View::create(bounds());
    m_backgroundView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_backgroundView->layer()->setCornerRadius(5);
    m_backgroundView->setBackgroundColor(boxColor);
    m_backgroundView->setClipsToBounds(true);
    addSubview(m_backgroundView);

    m_fromTitle = caption("From:");
    m_toTitle = caption("To:");
    m_ccTitle = caption("CC:");
    m_bccTitle = caption("Bcc:");
    for (const auto& c : {m_fromTitle, m_toTitle, m_ccTitle, m_bccTitle}) m_backgroundView->addSubview(c);

    // Has the same colour as the box, so what it covers looks like empty background. addRecipient
    // inserts its buttons below this view for that reason.
    m_coverView = View::create(Rect{5, 0, w - 10, h});
    m_coverView->setBackgroundColor(boxColor);
    m_coverView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_backgroundView->addSubview(m_coverView);

    m_subject = Label::create(Rect{5, 6, w - 10, 0});
    m_subject->setFont(bold(14));
    m_subject->setTextColor(UIColorF2Theme::F2white());
    m_subject->setLineBreakMode(LineBreakMode::TruncateTail);
    m_subject->setNumberOfLines(3);
    m_subject->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_timestamp = Label::create(Rect{5, 6, w - 45, 24});
    m_timestamp->setFont(italic(12));
    m_timestamp->setTextColor(UIColorF2Theme::F2gray3());
    m_timestamp->setText("Timestamp");
    m_timestampFormatter = platform::text::DateFormatter::create();
    // A fixed locale keeps month names and the pattern's result the same whatever the device's
    // region is.
    m_timestampFormatter->setLocale(platform::text::Locale("en_US"));
    m_timestampFormatter->setDateFormat(kTimestampFormat);
    m_originator = Label::create(Rect{5, 6, w - 45, 0});
    m_originator->setFont(italic(10));
    m_originator->setTextColor(UIColorF2Theme::F2amber());
    m_originator->setLineBreakMode(LineBreakMode::WordWrap);
    m_originator->setNumberOfLines(0);
    // The title is measured once so that the folder names can start right at its right edge;
    // layoutSubviews uses that edge again for their width.
    const auto tagsSize = measureText("Folders: ", italic(10));
    m_tagsTitle = Label::create(Rect{5, 6, tagsSize.width, tagsSize.height});
    m_tagsTitle->setFont(italic(10));
    m_tagsTitle->setTextColor(UIColorF2Theme::F2amber());
    m_tagsTitle->setText("Folders: ");
    m_tagsView = Label::create(Rect{m_tagsTitle->frame().maxX(), 6, w - m_tagsTitle->frame().maxX(), tagsSize.height});
    m_tagsView->setFont(italic(10));
    m_tagsView->setTextColor(UIColorF2Theme::F2gray3());
    m_tagsView->setNumberOfLines(0);
    for (const auto& l : {m_subject, m_timestamp, m_originator, m_tagsTitle, m_tagsView}) {
        l->setBackgroundColor(boxColor);
        m_backgroundView->addSubview(l);
    }
    // The header owns the buttons and they own these closures, so a strong pointer here would keep
    // the header alive for good.
    std::weak_ptr<F2MessageDisplayHeaderView> weak = std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this());
    m_expandContractButton = F2LinkButton::initWithFrame({w - 60, 0, 60, 30});
    m_expandContractButton->setTitleColor(UIColorF2Theme::F2blue());
    m_expandContractButton->titleLabel()->setFont(italic(10));
    m_expandContractButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->setExpanded(!self->m_isExpanded, true);
    });
    // Placed above the subject, and so above the cover as well; under the cover it could not be
    // seen while the rows are folded.
    m_backgroundView->insertSubviewAbove(m_expandContractButton, m_subject.get());

    // The origin is only a starting value; layoutSubviews puts the star at the right edge beside
    // the time stamp.
    m_starredIcon = Button::create(ButtonType::Custom, {-18, -18, 36, 36});
    m_starredIcon->setImage(Image::named("msg_ic_inbox_star_hollow"));
    m_starredIcon->setAdjustsImageWhenDisabled(false);
    m_starredIcon->setAdjustsImageWhenHighlighted(false);
    m_starredIcon->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    // The header's own colour (none, so clear): the star's square reaches into the subject's last
    // line above the time stamp, and a painted square would hide that line's end.
    m_starredIcon->setBackgroundColor(backgroundColor());
    m_starredIcon->setAccessibilityLabel("Star");
    // A tap changes nothing here. The delegate decides, and the icon changes only when setStarred
    // is called.
    m_starredIcon->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->headerViewDidTapStar(*self);
    });
    m_backgroundView->addSubview(m_starredIcon);
    // Must come last: it goes through the setters, which use the labels, the formatter and the
    // star made above. It also replaces the "Timestamp" text.
    clearAll();
    setClipsToBounds(true);
}

// ---- filling

std::shared_ptr<F2MessageDecoratedPresenceButton> F2MessageDisplayHeaderView::dequeueOrCreatePersonButton() {
    // A cached button still has the state of its last use, so callers set plus sign, status,
    // visibility, delegate and person again.
    if (!m_personButtonsCache.empty()) {
        auto button = m_personButtonsCache.back();
        m_personButtonsCache.pop_back();
        return button;
    }
    return F2MessageDecoratedPresenceButton::button();
}

// A null sender is a valid state, not only a reset: it switches the header to the layout where
// recipients stand in the top row. This call does not subscribe to the sender's presence;
// setAllRecipientState, an expansion change or entering a window does.
void F2MessageDisplayHeaderView::setSender(std::shared_ptr<KXAMessagePerson> sender) {
    if (sender) {
        if (!m_fromButton) m_fromButton = dequeueOrCreatePersonButton();
        m_fromButton->setPlusSign(false);
        m_fromButton->setStatus(0);
        m_fromButton->setHidden(false);
        m_fromButton->setDelegate(std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this()));
        m_backgroundView->addSubview(m_fromButton);
        m_fromButton->setPerson(std::move(sender));
        m_variant = 0;
    } else {
        if (m_fromButton) {
            m_fromButton->removeFromSuperview();
            m_personButtonsCache.push_back(m_fromButton);
            m_fromButton.reset();
        }
        m_variant = 1;
    }
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::setSubject(const std::optional<std::string>& subject) {
    m_subject->setText(subject.value_or(""));
    // A first height at the present width; layoutSubviews measures again against the box's width.
    fitHeight(*m_subject);
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::setTimestamp(std::optional<platform::Date> date) {
    m_timestamp->setText(date ? m_timestampFormatter->string(*date) : std::string());
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::setStarred(bool starred) {
    starred_ = starred;
    m_starredIcon->setImage(Image::named(starred ? "msg_ic_inbox_star" : "msg_ic_inbox_star_hollow"));
}

void F2MessageDisplayHeaderView::setOriginator(const std::optional<std::string>& originator) {
    m_originator->setText(originator.value_or(""));
    fitHeight(*m_originator);
    setNeedsLayout();
}

// The state is shown on the first recipient's button while rows are folded and there is no sender.
// Presence is subscribed anew here, for the people held at this moment, so call it after the
// sender and recipients are set.
void F2MessageDisplayHeaderView::setAllRecipientState(int state) {
    m_allRecipientState = state;
    getPresenceIndicators();
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::addRecipient(std::shared_ptr<KXAMessagePerson> person, Buttons& collection) {
    // A row holds up to kMaxRecipientButtons people plus one "..." button. If the limit were 3,
    // the fourth call would add "..." in place of that person and the fifth would do nothing.
    if (collection.size() > kMaxRecipientButtons) return;
    auto button = dequeueOrCreatePersonButton();
    button->setPlusSign(false);
    button->setHidden(false);
    button->setStatus(0);
    button->setDelegate(std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this()));
    button->setPresence(0);
    // The "..." button has no person, so code that walks the rows must expect a null one.
    if (collection.size() == kMaxRecipientButtons) {
        button->setPerson(nullptr);
        button->setButtonTitle("...");
        button->setIsTruncated(false);
    } else {
        button->setPerson(std::move(person));
    }
    collection.push_back(button);
    // Below the cover, so that folding hides the button; a plain addSubview would put it on top
    // and leave it visible.
    m_backgroundView->insertSubviewBelow(button, m_coverView.get());
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::addTag(const std::string& name) {
    m_tags.push_back(name);
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::addAttachment(std::shared_ptr<KXAMessageAttachment> attachment, bool isInteractive, bool showSize) {
    std::shared_ptr<F2MessageDisplayAttachmentView> view;
    if (!m_attachmentViewsCache.empty()) {
        view = m_attachmentViewsCache.back();
        m_attachmentViewsCache.pop_back();
    } else {
        view = F2MessageDisplayAttachmentView::attachmentView();
    }
    // A view from the cache may have the width it had in an earlier layout, so it is set again
    // here. Only the top is set later, by layoutSubviews.
    auto f = view->frame();
    f.size.width = bounds().size.width;
    view->setFrame(f);
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    view->setAttachment(std::move(attachment));
    view->setIsInteractive(isInteractive);
    view->setShowSize(showSize);
    view->setDelegate(std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this()));
    m_attachmentViews.push_back(view);
    // Attachments are children of the header itself, not of the rounded box, because they are
    // stacked beneath it.
    addSubview(view);
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::addFileAttachment(const Json::Value& attachment) {
    auto view = F2MessageFileAttachmentView::viewWithFileAttachment(attachment);
    m_fileAttachmentViews.push_back(view);
    addWholeWidthView(view);
}

void F2MessageDisplayHeaderView::addUploadAttachment(std::shared_ptr<F2FileUploadDocument> document) {
    auto view = F2MessageUploadingAttachmentView::viewWithUploadingAttachment(std::move(document));
    // An upload can be retried from here but not removed; the delegate set next carries the retry
    // tap.
    view->setHideRemoveButton(true);
    view->setDelegate(std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this()));
    m_uploadAttachmentViews.push_back(view);
    addWholeWidthView(view);
}

// Takes the header's width and keeps the view's own height, which layoutSubviews relies on when it
// stacks the views.
void F2MessageDisplayHeaderView::addWholeWidthView(const std::shared_ptr<View>& view) {
    auto f = view->frame();
    f.size.width = bounds().size.width;
    view->setFrame(f);
    addSubview(view);
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::clearTags() {
    m_tags.clear();
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::clearRecipients() {
    for (auto* collection : {&m_toButtons, &m_ccButtons, &m_bccButtons}) {
        while (!collection->empty()) {
            auto button = collection->back();
            collection->pop_back();
            // The delegate is cut before the button goes to the cache, so an unused button no
            // longer points at this header.
            button->setDelegate({});
            button->removeFromSuperview();
            m_personButtonsCache.push_back(button);
        }
    }
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::clearAttachments() {
    // The views of a draft's files and uploads are not reused.
    for (const auto& view : m_fileAttachmentViews) view->removeFromSuperview();
    m_fileAttachmentViews.clear();
    for (const auto& view : m_uploadAttachmentViews) view->removeFromSuperview();
    m_uploadAttachmentViews.clear();
    for (const auto& view : m_attachmentViews) {
        view->removeFromSuperview();
        m_attachmentViewsCache.push_back(view);
    }
    m_attachmentViews.clear();
    setNeedsLayout();
}

void F2MessageDisplayHeaderView::clearAll() {
    // Both fields are written directly: setExpanded would lay out and call the delegate in the
    // middle of clearing, and setAllRecipientState would subscribe for people about to be removed.
    m_isExpanded = false;
    m_allRecipientState = 0;
    setSender(nullptr);
    setSubject(std::nullopt);
    setTimestamp(std::nullopt);
    setStarred(false);
    setOriginator(std::nullopt);
    clearRecipients();
    clearAttachments();
    clearTags();
}

void F2MessageDisplayHeaderView::setExpanded(bool expanded) {
    if (expanded == m_isExpanded) return;
    m_isExpanded = expanded;
    // Laid out at once and not merely marked stale, for two reasons: the frame changes must fall
    // inside the caller's animation block, and the delegate should hear of the expansion after the
    // height has changed.
    layoutSubviews();
    if (auto d = delegate()) {
        if (expanded) {
            d->headerViewDidExpand(*this);
        } else {
            d->headerViewDidContract(*this);
        }
    }
    // Recipients are watched only while expanded, so the set of subscribed ids changes with the
    // state.
    getPresenceIndicators();
}

void F2MessageDisplayHeaderView::setExpanded(bool expanded, bool animated) {
    if (expanded == m_isExpanded) return;
    if (!animated) {
        setExpanded(expanded);
        return;
    }
    std::weak_ptr<F2MessageDisplayHeaderView> weak = std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this());
    // The block calls the one-argument overload, which does the whole change; frames set during
    // its layout are what gets animated. Starting from the current state lets a quick second tap
    // turn round without a jump.
    View::animate(0.3, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::CurveEaseOut, [weak, expanded] {
        if (auto self = weak.lock()) self->setExpanded(expanded);
    });
}

// ---- layout

std::uint32_t F2MessageDisplayHeaderView::buttonStatusForPersonageState(int state) const {
    // With a sender, recipient buttons carry no status. Without one, states 1, 2 and 3 become 2, 3
    // and 4, and anything else, including a button without a person (state 0), becomes 1.
    if (m_variant == 0) return 0;
    switch (state) {
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        default: return 1;
    }
}

bool F2MessageDisplayHeaderView::buttonFitsOnScreen(const F2MessageDecoratedPresenceButton& button) const {
    const auto f = button.frame();
    // The expand button's frame counts even while it is hidden, since its visibility is decided
    // only at the end of the layout. On a 320 wide header with a 100 wide expand button, a button
    // in the top row must end by x 220, while one lower down may reach 320.
    return f.maxX() <= bounds().size.width && !overlaps(f, m_expandContractButton->frame());
}

Point F2MessageDisplayHeaderView::positionCollection(Buttons& collection, Point origin) {
    Point p = origin;
    for (const auto& button : collection) {
        const auto person = button->person();
        button->setStatus(buttonStatusForPersonageState(person ? person->state() : 0));
        setOrigin(*button, p);
        // Tries in order: full width here, truncated here, full width at the start of the next
        // line, truncated there. A wrap from the top row goes from y 4 to y 30, exactly where the
        // expand button (y 0, height 30) ends, so the new line has the full width.
        if (!buttonFitsOnScreen(*button)) {
            button->setIsTruncated(true);
            if (!buttonFitsOnScreen(*button)) {
                button->setIsTruncated(false);
                setOrigin(*button, {5, p.y + 26});
                if (!buttonFitsOnScreen(*button)) button->setIsTruncated(true);
            }
        }
        // The next button follows on the line this one ended up on, so a wrap carries over to the
        // rest of the row.
        p = {button->frame().maxX() + 2, button->frame().origin.y};
    }
    return p;
}

// Gives the point below the last filled row, where the subject starts when expanded. With a sender
// and one line of To buttons: From at y 6, To caption at 36, its buttons at 34, result 34 + 32 =
// 66.
Point F2MessageDisplayHeaderView::layoutPresenceButtons() {
    Point p{5, 6};
    if (m_variant == 1 || !m_fromButton) {
        m_fromTitle->setHidden(true);
        p.y = 6;
    } else {
        m_fromTitle->setHidden(false);
        setOrigin(*m_fromButton, {m_fromTitle->frame().maxX() + 2, m_fromTitle->frame().origin.y - 2});
        if (overlaps(m_fromButton->frame(), m_expandContractButton->frame())) m_fromButton->setIsTruncated(true);
        p = {m_fromTitle->frame().origin.x, m_fromTitle->frame().origin.y + 30};
    }
    const std::pair<Label*, Buttons*> rows[] = {{m_toTitle.get(), &m_toButtons}, {m_ccTitle.get(), &m_ccButtons}, {m_bccTitle.get(), &m_bccButtons}};
    for (const auto& [title, collection] : rows) {
        // The top is set even for an empty row, which is then hidden: without a sender, the folded
        // layout measures the subject's place from the To caption whether it shows or not.
        setTop(*title, p.y);
        if (title == m_toTitle.get()) setOrigin(*title, {5, p.y});
        // An empty row leaves p.y alone, so the next filled one takes its place. With only CC
        // people and no sender, CC stands in the top row.
        if (collection->empty()) {
            title->setHidden(true);
            continue;
        }
        title->setHidden(false);
        positionCollection(*collection, {title->frame().maxX() + 2, title->frame().origin.y - 2});
        // Counted from the last button and not the first, so wrapped lines push the next row down.
        // Buttons that start at y 34 and wrap once end at 60, and the next caption goes to 92.
        p.y = collection->back()->frame().origin.y + 32;
    }
    return p;
}

std::shared_ptr<F2MessageDecoratedPresenceButton> F2MessageDisplayHeaderView::firstRecipientButton() const {
    for (const auto* c : {&m_toButtons, &m_ccButtons, &m_bccButtons})
        if (!c->empty()) return c->front();
    return nullptr;
}

std::shared_ptr<F2MessageDecoratedPresenceButton> F2MessageDisplayHeaderView::lastRecipientButton() const {
    for (const auto* c : {&m_bccButtons, &m_ccButtons, &m_toButtons})
        if (!c->empty()) return c->back();
    return nullptr;
}

// With a sender, a single To recipient is not enough; without a sender this is true even when
// there are no recipients.
bool F2MessageDisplayHeaderView::mightExpand() const {
    return m_variant == 1 || recipientButtonCount() >= 2 || !m_ccButtons.empty() || !m_bccButtons.empty();
}

bool F2MessageDisplayHeaderView::hasSubviewsObscuredByCoverView() const {
    const auto coverTop = m_coverView->frame().origin.y;
    const auto& subviews = m_backgroundView->subviews();
    for (const auto& view : subviews) {
        // Subviews run from back to front, so the loop sees only what lies behind the cover:
        // captions and recipient buttons. Depth order is a precondition here, not just a matter of
        // looks.
        if (view == m_coverView) break;
        if (!view->isHidden() && view->frame().maxY() > coverTop) return true;
    }
    return false;
}

void F2MessageDisplayHeaderView::layoutExpandButtonAndCoverView() {
    // Runs after the subject and the box have their final frames, as the cover spans from the
    // one's top to the other's bottom. When expanded, the subject starts below the last row, so no
    // recipient is covered.
    auto cover = m_coverView->frame();
    cover.origin.y = m_subject->frame().origin.y;
    cover.size.height = std::max(0.0, m_backgroundView->bounds().size.height - cover.origin.y);
    m_coverView->setFrame(cover);
    placeExpandButton();
    // Two or more recipient buttons are needed. When expanded the button then always shows, as the
    // way back; when folded it shows only if something is really hidden.
    if (recipientButtonCount() > 1) {
        m_expandContractButton->setHidden(!m_isExpanded && !(mightExpand() && hasSubviewsObscuredByCoverView()));
    } else {
        m_expandContractButton->setHidden(true);
    }
    if (m_variant == 1) {
        const auto first = firstRecipientButton();
        const auto last = lastRecipientButton();
        if (!first) return;
        if (m_isExpanded) {
            first->setPlusSign(false);
            // Folded with a row out of sight, the first button stands for everybody: it gets the
            // plus sign and the combined state in place of its own status. Expanding takes the
            // plus sign off, and positionCollection has by then restored the person's own status.
            first->statusImageView()->setAlpha(1);
        } else if (last && last->frame().maxY() > cover.origin.y) {
            first->setPlusSign(true);
            first->setStatus(buttonStatusForPersonageState(m_allRecipientState));
        }
    }
}

void F2MessageDisplayHeaderView::placeExpandButton() {
    m_expandContractButton->setTitle(m_isExpanded ? "Hide Recipients" : "Show Recipients");
    auto f = m_expandContractButton->frame();
    // The two titles differ in length, so the width is measured for the current one, with 20
    // points of padding, and the button is moved to keep its right edge on the box's edge.
    f.size.width = measureText(m_expandContractButton->currentTitle(), m_expandContractButton->titleLabel()->font()).width + 20;
    f.origin.x = m_backgroundView->frame().maxX() - f.size.width;
    m_expandContractButton->setFrame(f);
}

void F2MessageDisplayHeaderView::layoutSubviews() {
    // The rows are fitted around the expand button: it takes its place first, so that one pass
    // lays them out against its final frame (and not the one of the previous pass).
    placeExpandButton();
    const auto point = layoutPresenceButtons();
    auto subject = m_subject->frame();
    const auto fitted = m_subject->sizeThatFits({m_backgroundView->bounds().size.width - 10, 500});
    subject.size = {m_backgroundView->bounds().size.width - 10, m_subject->text().empty() ? 0 : fitted.height};
    if (m_isExpanded) {
        subject.origin.y = point.y;
    } else {
        // Folded, the subject sits under the one row left visible: From, or the first recipient
        // row when there is no sender. That caption spans y 6 to 22, so the subject starts at 29.
        const auto& row = m_variant == 0 ? m_fromTitle : m_toTitle;
        subject.origin.y = row->frame().maxY() + 7;
    }
    m_subject->setFrame(subject);
    // The lines below the subject follow the header's own width (a rotated pad widens or narrows it
    // after the header was made).
    const double width = bounds().size.width;
    // Tells whether the width changed, so that the originator is measured again only when its
    // wrapping can differ. Negative widths of a very narrow header are cut to 0.
    const auto widen = [](View& view, double w) {
        auto frame = view.frame();
        if (frame.size.width == w) return false;
        frame.size.width = std::max(0.0, w);
        view.setFrame(frame);
        return true;
    };
    widen(*m_timestamp, width - 45);
    if (widen(*m_originator, width - 45)) fitHeight(*m_originator);
    widen(*m_tagsView, width - m_tagsTitle->frame().maxX());
    setTop(*m_timestamp, m_subject->frame().maxY());
    setTop(*m_originator, m_timestamp->frame().maxY());
    if (m_variant == 1) {
        m_starredIcon->setHidden(true);
    } else {
        m_starredIcon->setHidden(false);
        auto star = m_starredIcon->frame();
        // The star (36) is taller than the time stamp (24), so centring gives floor(-12 * 0.5) =
        // -6: with the time stamp at y 46, the star starts at 40.
        star.origin.y = m_timestamp->frame().origin.y + std::floor((m_timestamp->frame().size.height - star.size.height) * 0.5);
        star.origin.x = bounds().size.width - star.size.width;
        m_starredIcon->setFrame(star);
    }
    std::string joined;
    // Folder names "A" and "B" become "A, B"; with none, the title and the names are hidden and
    // take no room.
    for (const auto& tag : m_tags) joined += (joined.empty() ? "" : ", ") + tag;
    m_tagsView->setText(joined);
    auto tags = m_tagsView->frame();
    tags.size.height = joined.empty() ? 0 : measureText(joined, m_tagsView->font(), tags.size.width).height;
    tags.origin.y = m_originator->frame().maxY();
    m_tagsView->setFrame(tags);
    setTop(*m_tagsTitle, m_originator->frame().maxY());
    m_tagsTitle->setHidden(joined.empty());
    m_tagsView->setHidden(joined.empty());
    auto box = m_backgroundView->frame();
    // Example, folded with a sender: subject at 29 and 17 high, time stamp 46 to 70, empty
    // originator 0 high, no folders. The box is then 76 high and the first attachment goes to y
    // 82.
    box.size.height = 6 + (m_tags.empty() ? m_originator->frame().maxY() : m_tagsTitle->frame().maxY());
    m_backgroundView->setFrame(box);
    double y = box.maxY();
    const auto place = [&](View& view) {
        setTop(view, y + 6);
        y = view.frame().maxY();
    };
    // The order of the stack is fixed: attachments, then files, then uploads, each 6 points below
    // the one before. `y` ends as the bottom of the last, or of the box when there are none.
    for (const auto& view : m_attachmentViews) place(*view);
    for (const auto& view : m_fileAttachmentViews) place(*view);
    for (const auto& view : m_uploadAttachmentViews) place(*view);
    layoutExpandButtonAndCoverView();
    // The comparison ends the cycle: setting the height can bring another layout pass, which finds
    // the height already right and stays quiet. The delegate hears of the new height before and
    // after the frame changes.
    if (y != bounds().size.height) {
        const auto d = delegate();
        if (d) d->headerViewWillChangeToHeight(*this, y);
        setHeight(*this, y);
        if (d) d->headerViewDidChangeHeight(*this, y);
    }
}

// ---- presence and taps

void F2MessageDisplayHeaderView::getPresenceIndicators() {
    const auto context = userContext();
    const auto service = context ? context->peoplePresenceService() : nullptr;
    if (!service) return;
    // The old subscription goes first, also when no ids follow, so people of an earlier message or
    // of folded rows are not watched any longer.
    service->unsubscribe(this);
    subscribed_ = false;
    std::vector<std::uint32_t> uuids;
    // Ids of 0 are left out, here and for the recipients, as are buttons without a person.
    if (m_fromButton && m_fromButton->person() && m_fromButton->person()->uuid().value) uuids.push_back(m_fromButton->person()->uuid().value);
    if (m_isExpanded) {
        for (const auto* c : {&m_toButtons, &m_ccButtons, &m_bccButtons})
            for (const auto& b : *c)
                if (b->person() && b->person()->uuid().value) uuids.push_back(b->person()->uuid().value);
    }
    if (uuids.empty()) return;
    service->subscribe(std::static_pointer_cast<F2MessageDisplayHeaderView>(shared_from_this()), uuids);
    subscribed_ = true;
}

void F2MessageDisplayHeaderView::didMoveToWindow() {
    if (window()) getPresenceIndicators();
}

void F2MessageDisplayHeaderView::willMoveToWindow(Window* newWindow) {
    // Acts only on leaving a window; entering one is handled by didMoveToWindow, which subscribes
    // again. A header off screen therefore gets no presence.
    if (newWindow) return;
    const auto context = userContext();
    if (context && context->peoplePresenceService()) context->peoplePresenceService()->unsubscribe(this);
    subscribed_ = false;
}

void F2MessageDisplayHeaderView::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    const auto apply = [&](const std::shared_ptr<F2MessageDecoratedPresenceButton>& b) {
        const auto person = b ? b->person() : nullptr;
        if (!b) return;
        const auto found = person ? presence.find(person->uuid().value) : presence.end();
        // A person not in the map goes to 0 and does not keep the former value, so each call must
        // carry the presence of everyone watched.
        b->setPresence(found == presence.end() ? 0 : found->second.presence);
    };
    apply(m_fromButton);
    for (const auto* c : {&m_toButtons, &m_ccButtons, &m_bccButtons})
        for (const auto& b : *c) apply(b);
}

void F2MessageDisplayHeaderView::buttonWasTapped(F2MessageDecoratedPresenceButton& button) {
    // The person is null for the "..." button, so the delegate has to be ready for that.
    if (auto d = delegate()) d->headerViewDidTapPerson(*this, button.person(), button);
}

void F2MessageDisplayHeaderView::attachmentViewDidTapAttachment(F2MessageDisplayAttachmentView&,
                                                                const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (auto d = delegate()) d->headerViewDidTapAttachment(*this, attachment);
}

void F2MessageDisplayHeaderView::didTapRetryUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& document) {
    if (auto d = delegate()) d->headerViewDidTapRetryUploadingAttachment(*this, document);
}

void F2MessageDisplayHeaderView::didTapRetryMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) {
    didTapRetryUploadingAttachment(view.attachment());
}
