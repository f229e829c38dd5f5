/*
 * Shows one attachment as a row: icon, name, size, and at the right end either a chevron or a
 * remove button. setUp creates the subviews once, the setters change their content and visibility,
 * and layoutSubviews then places the columns from the right edge inwards, leaving the rest to the
 * name. Taps on the row and on the remove button reach the weakly held delegate together with the
 * attachment shown at that moment. Being removable and being interactive share one switch for
 * touches, so those two setters have to be read together.
 */
#include "src/mail/ui/reader/F2MessageDisplayAttachmentView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/reader/F2MessageAttachmentSizeFormatter.h"
#include "src/mail/ui/reader/F2LinkButton.h"
#include "src/mail/ui/reader/F2MessageAttachmentViewLook.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

namespace {
const Rect kFrame{0, 0, 160, 32};
}

std::shared_ptr<F2MessageDisplayAttachmentView> F2MessageDisplayAttachmentView::attachmentView() {
    auto made = std::make_shared<F2MessageDisplayAttachmentView>();
    // setUp needs shared_from_this(), which works once make_shared has returned, so it can't move
    // into the constructor.
    made->setUp();
    return made;
}

F2MessageDisplayAttachmentView::F2MessageDisplayAttachmentView() : View(kFrame) {}

void F2MessageDisplayAttachmentView::setUp() {
    const auto background = UIColorF2Theme::F2tableViewCellBackgroundColor();
    const auto font = F2MessageAttachmentViewLook::font();
    const auto h = bounds().size.height, w = bounds().size.width;
    // Has to come first: the name label and the chevron take their starting positions from this
    // image view's frame.
    m_attachmentImageView = F2MessageAttachmentViewLook::applyTo(*this);

    // A starting frame only; layoutSubviews sets the final x and width.
    m_attachmentNameLink = Label::create(Rect{m_attachmentImageView->frame().maxX() + 5, 0, w, h});
    m_attachmentNameLink->setFont(font);
    // Cutting in the middle keeps both the start of a long name and its file extension readable.
    m_attachmentNameLink->setLineBreakMode(LineBreakMode::TruncateMiddle);
    m_attachmentNameLink->setBackgroundColor(background);
    m_attachmentNameLink->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin |
                                              AutoresizingMask::FlexibleBottomMargin);
    addSubview(m_attachmentNameLink);

    // The width of 40 is lasting: layoutSubviews moves this label but keeps its width as the size
    // column.
    m_attachmentSizeLabel = Label::create(Rect{0, 0, 40, 32});
    m_attachmentSizeLabel->setFont(font);
    m_attachmentSizeLabel->setTextColor(UIColorF2Theme::F2gray2());
    m_attachmentSizeLabel->setBackgroundColor(background);
    m_attachmentSizeLabel->setTextAlignment(TextAlignment::Right);
    m_attachmentSizeLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                               AutoresizingMask::FlexibleBottomMargin);
    addSubview(m_attachmentSizeLabel);

    m_chevronImageView = ImageView::create(Image::named("global_chevron"));
    const auto chevron = m_chevronImageView->image() ? m_chevronImageView->image()->size() : Size{8, 12};
    // Five points from the right edge: with the fallback width of 8 in a row 160 wide, x = 160 - 5
    // - 8 = 147. layoutSubviews does not place the chevron, so the flexible left margin is what
    // keeps it at the edge when the row widens.
    m_chevronImageView->setFrame({w - 5 - chevron.width, m_attachmentImageView->frame().origin.y, chevron.width, chevron.height});
    m_chevronImageView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                            AutoresizingMask::FlexibleBottomMargin);
    addSubview(m_chevronImageView);

    // Both buttons are owned by this view and keep their actions; a weak pointer in the actions
    // avoids a cycle.
    std::weak_ptr<F2MessageDisplayAttachmentView> weak = std::static_pointer_cast<F2MessageDisplayAttachmentView>(shared_from_this());
    // Clear and as large as the row, it lies over the labels so that a tap on the name, size or
    // chevron counts as a tap on the attachment. The remove button is added after it and so lies
    // on top, taking its own taps.
    m_button = F2LinkButton::initWithFrame(bounds());
    m_button->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_button->setBackgroundColor(Color::clear());
    m_button->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        // The attachment is read at tap time, so a row given another one reports the current one;
        // it is null if none was set.
        if (auto d = self->delegate()) d->attachmentViewDidTapAttachment(*self, self->m_attachment);
    });
    addSubview(m_button);

    m_removeButton = F2MessageAttachmentViewLook::button("msg_ic_attachment_remove_normal.png");
    m_removeButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->attachmentViewDidTapRemoveAttachment(*self, self->m_attachment);
    });
    m_removeButton->setHidden(true);
    addSubview(m_removeButton);
}

std::optional<std::string> F2MessageDisplayAttachmentView::byteStringFromAttachement(const KXAMessageAttachment& attachment) {
    const auto& type = attachment.mimeType();
    // For these three types no size is given, and setAttachment then shows an empty size label.
    if (type == "application/x-kestrolan-zq" || type == "application/x-kestrolan-function" || type == "application/x-kestrolan-nlrt-alert")
        return std::nullopt;
    return F2MessageAttachmentSizeFormatter::stringByFormattingSize(static_cast<std::int64_t>(attachment.size()));
}

void F2MessageDisplayAttachmentView::setAttachment(std::shared_ptr<KXAMessageAttachment> attachment) {
    // Compares pointers, not content: an attachment object changed in place and set again is not
    // read again. Null is accepted and clears both texts.
    if (attachment == m_attachment) return;
    m_attachment = std::move(attachment);
    // A name can carry direction overrides that make "exe.pdf" read as a PDF: shown escaped.
    m_attachmentNameLink->setText(m_attachment ? SafeDisplayText::sanitize(m_attachment->displayableName()) : std::string());
    m_attachmentSizeLabel->setText(m_attachment ? byteStringFromAttachement(*m_attachment).value_or("") : std::string());
    setNeedsLayout();
}

void F2MessageDisplayAttachmentView::setIsInteractive(bool interactive) {
    m_isInteractive = interactive;
    // A removable row has to keep receiving touches or its remove button would go dead, so there
    // this setter changes just the colour and the chevron.
    if (!_isRemovable) setUserInteractionEnabled(interactive);
    m_attachmentNameLink->setTextColor(interactive ? UIColorF2Theme::F2blue() : UIColorF2Theme::F2gray2());
    m_chevronImageView->setHidden(!interactive);
    setNeedsLayout();
}

void F2MessageDisplayAttachmentView::setIsRemovable(bool removable) {
    _isRemovable = removable;
    // Sets the switch outright, whatever setIsInteractive chose before; on a row that is not
    // removable, the later of the two calls decides whether it takes touches.
    setUserInteractionEnabled(removable);
    m_removeButton->setHidden(!removable);
    setNeedsLayout();
}

void F2MessageDisplayAttachmentView::setShowSize(bool show) {
    m_showSize = show;
    // No new layout is requested because hiding changes no frame: layoutSubviews reserves the size
    // column whether or not the label is visible.
    m_attachmentSizeLabel->setHidden(!show);
}

void F2MessageDisplayAttachmentView::layoutSubviews() {
    View::layoutSubviews();
    const auto w = bounds().size.width;
    auto remove = m_removeButton->frame();
    remove.origin.x = w - 32;
    m_removeButton->setFrame(remove);
    auto name = m_attachmentNameLink->frame();
    name.origin.x = 20;
    auto size = m_attachmentSizeLabel->frame();
    // The chevron's frame is used even while it is hidden. In a row 160 wide with a chevron 8
    // wide, right = 147 - 10 = 137, the size starts at 97 and the name gets 97 - 20 - 5 = 72. When
    // removable, the button starts at 128, so right = 118, the size starts at 78 and the name gets
    // 53.
    const double right = (_isRemovable ? remove.origin.x : m_chevronImageView->frame().origin.x) - 10;
    size.origin.x = right - size.size.width;
    m_attachmentSizeLabel->setFrame(size);
    name.size.width = size.origin.x - name.origin.x - 5;
    m_attachmentNameLink->setFrame(name);
}
