/*
 * Builds and lays out a person's name pill with an optional status icon on its left and an
 * optional "+" on its right. The factories construct the view and then run setUp, which creates
 * the icon and the pill that the other methods use without a null test. Changes of person go
 * through setPerson, which drops the cached short name and then lets setIsTruncated choose the
 * title and refit the frame. setStatus moves the pill beside or over the icon slot and refits the
 * width, so the view's size follows from the pill's frame. A tap on the pill travels through
 * didTapButton to the weakly held delegate.
 */
#include "src/mail/ui/reader/F2MessageDecoratedPresenceButton.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageDecoratedPresenceButton> F2MessageDecoratedPresenceButton::button() { return initWithFrame({0, 0, 100, 21}); }

std::shared_ptr<F2MessageDecoratedPresenceButton> F2MessageDecoratedPresenceButton::initWithFrame(const Rect& frame) {
    auto made = std::make_shared<F2MessageDecoratedPresenceButton>(frame);
    // Has to follow make_shared: setUp calls shared_from_this(), which throws while no shared_ptr
    // owns the view.
    made->setUp();
    return made;
}

F2MessageDecoratedPresenceButton::F2MessageDecoratedPresenceButton(const Rect& frame) : View(frame) {}

void F2MessageDecoratedPresenceButton::setUp() {
    const auto checked = Image::named("global_ic_detail_checkedmsg.png");
    m_statusImageView = ImageView::create(checked);
    // The slot keeps this size for the view's life: setStatus swaps the image but not the icon's
    // frame. If the image can't be loaded, a 16 by 16 slot stands in; in a frame 21 high its y is
    // floor((21 - 16) / 2) = 2.
    const Size slot = checked ? checked->size() : Size{16, 16};
    m_statusImageView->setFrame({0, std::floor((frame().size.height - slot.height) / 2), slot.width, slot.height});
    addSubview(m_statusImageView);
    m_presenceButton = F2MessagePresenceButton::presenceButtonWithTitle("");
    auto pill = m_presenceButton->frame();
    pill.origin.x = m_statusImageView->frame().maxX();
    pill.origin.y = 0;
    m_presenceButton->setFrame(pill);
    // The pill is owned by this view and keeps the action, so a strong capture would make a cycle
    // and neither would be freed.
    std::weak_ptr<F2MessageDecoratedPresenceButton> weak = std::static_pointer_cast<F2MessageDecoratedPresenceButton>(shared_from_this());
    m_presenceButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->didTapButton();
    });
    addSubview(m_presenceButton);
    // Replaces the frame given to initWithFrame, origin included; until here its height served to
    // centre the icon. The width set here is replaced in turn by setStatus(0) below, while the
    // height stays.
    setFrame({0, 0, m_presenceButton->suggestedSizeConstrainedToSize({}).width, m_presenceButton->suggestedSizeConstrainedToSize({}).height});
    setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    // Comes last because setStatus reads the frames of both the icon and the pill. It hides the
    // icon and moves the pill to x = 0.
    setStatus(0);
}

// Leaves this view's frame alone; the next setIsTruncated or setStatus refits it. With a person
// set, setIsTruncated also replaces this title.
void F2MessageDecoratedPresenceButton::setButtonTitle(const std::string& title) { m_presenceButton->setTitle(title); }

std::shared_ptr<KXAMessagePerson> F2MessageDecoratedPresenceButton::person() const { return m_presenceButton->person(); }

void F2MessageDecoratedPresenceButton::setPerson(std::shared_ptr<KXAMessagePerson> person) {
    // The cached short name belongs to the previous person and would otherwise be shown for the
    // new one.
    m_truncatedName.reset();
    const auto& current = m_presenceButton->person();
    const auto uuidOf = [](const std::shared_ptr<KXAMessagePerson>& p) { return p ? p->uuid().value : 0; };
    // A missing person counts as uuid 0. A new object with the same uuid keeps its presence, while
    // another person starts from 0 and not from the last one's state. The comparison comes before
    // setPerson below, as current may refer to the pill's own pointer.
    if (uuidOf(current) != uuidOf(person)) m_presenceButton->setPresence(0);
    m_presenceButton->setPerson(std::move(person));
    setIsTruncated(false);
}

void F2MessageDecoratedPresenceButton::setPresence(int presence) { m_presenceButton->setPresence(presence); }

// Computed at first use and then cached. The reference points into the cache, so it must not be
// kept across setPerson or setTruncatedName.
const std::string& F2MessageDecoratedPresenceButton::truncatedName() {
    if (!m_truncatedName) {
        const auto p = person();
        m_truncatedName = F2MessagePresenceButton::decorateTitleForButton(p ? p->displayableFrom() : std::string(),
                                                                          m_presenceButton->titleFont(), true);
    }
    return *m_truncatedName;
}

void F2MessageDecoratedPresenceButton::setIsTruncated(bool truncated) {
    if (const auto p = person()) {
        m_isTruncated = truncated;
        m_presenceButton->setNonTruncatedTitle(truncated ? truncatedName() : p->displayableFrom());
    }
    // Read after the title is set, so a pill that resized itself to the new text is measured at
    // its new size. Without a person the title and the flag stay as they were, but the frame is
    // still refitted.
    auto f = frame();
    f.size = {m_presenceButton->frame().maxX(), m_presenceButton->frame().size.height};
    setFrame(f);
}

void F2MessageDecoratedPresenceButton::setPlusSign(bool plus) {
    if (!m_plusLabel) {
        // Ten points wide and five from the right edge: in a frame 100 wide it spans x = 85 to 95.
        // The flexible left margin keeps that distance when the frame is refitted later.
        m_plusLabel = Label::create(Rect{frame().size.width - 5 - 10, 0, 10, frame().size.height});
        m_plusLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
        m_plusLabel->setTextAlignment(TextAlignment::Right);
        m_plusLabel->setFont(UIFontF2Theme::F2avenirBlack(12).value_or(platform::ui::Font::boldSystemFont(12)));
        m_plusLabel->setBackgroundColor(Color::clear());
        m_plusLabel->setTextColor(Color::whiteColor());
        m_plusLabel->setText("+");
        m_plusLabel->setAlpha(0);
        addSubview(m_plusLabel);
    }
    // The alpha is the state itself: hasPlusSign reads it back, so hiding the label by another
    // means would leave that answer unchanged.
    m_plusLabel->setAlpha(plus ? 1 : 0);
    setNeedsLayout();
}

bool F2MessageDecoratedPresenceButton::hasPlusSign() const { return m_plusLabel && m_plusLabel->alpha() > 0; }

// With a slot 16 wide and a pill 80 wide, status 0 puts the pill at x = 0 and makes the view 80
// wide; any other status puts it at 16 and makes the view 96 wide.
void F2MessageDecoratedPresenceButton::setStatus(std::uint32_t status) {
    auto pill = m_presenceButton->frame();
    if (status == 0) {
        m_statusImageView->setHidden(true);
        pill.origin.x = 0;
    } else {
        m_statusImageView->setHidden(false);
        pill.origin.x = m_statusImageView->frame().maxX();
    }
    m_presenceButton->setFrame(pill);
    auto f = frame();
    f.size.width = pill.maxX();
    setFrame(f);
    switch (status) {
        case 0:
        // Status 1 clears the image but keeps the slot visible, so the name lines up with those of
        // pills that do show an icon.
        case 1: m_statusImageView->setImage(nullptr); break;
        case 2: m_statusImageView->setImage(Image::named("global_ic_detail_checkedmsg")); break;
        case 3: m_statusImageView->setImage(Image::named("msg_ic_reply")); break;
        case 4: m_statusImageView->setImage(Image::named("msg_ic_retracted")); break;
        default: break;
    }
    m_status = status;
}

void F2MessageDecoratedPresenceButton::didTapButton() {
    if (auto d = delegate()) d->buttonWasTapped(*this);
}
