/*
 * Builds the row that stands for one attached server document and keeps its parts placed. The
 * factory makes the view from a JSON record, then setUp reads the record once to fill the labels,
 * so a later change to the record would not show. Layout runs from the right edge inwards, and a
 * tap on the button goes to the delegate, which decides what removal means.
 */
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"

#include <cstdint>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/mail/reader/F2MessageAttachmentSizeFormatter.h"
#include "src/mail/ui/reader/F2MessageAttachmentViewLook.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

namespace {

// The record is stored draft data: a size that is no number, or one no signed 64-bit count can
// hold (1e19, a very large unsigned value), is no size rather than an error.
std::optional<std::int64_t> totalSize(const Json::Value& value) {
    if (value.isInt64()) return value.asInt64();
    // isDouble also holds for unsigned integers too large for isInt64, so these reach the range
    // check below.
    if (!value.isDouble()) return std::nullopt;
    const double size = value.asDouble();
    constexpr double kBound = 9223372036854775808.0;  // 2^63
    // Written as a negated range so that NaN, which fails both comparisons, is turned away too.
    // The cast below is undefined outside this range; inside it drops the fraction, so 2.7 gives
    // 2.
    if (!(size >= -kBound && size < kBound)) return std::nullopt;
    return static_cast<std::int64_t>(size);
}

}  // namespace

std::shared_ptr<F2MessageFileAttachmentView> F2MessageFileAttachmentView::viewWithFileAttachment(const Json::Value& attachment) {
    // setUp calls shared_from_this, which needs a shared_ptr owner, so it cannot run in the
    // constructor.
    auto made = std::make_shared<F2MessageFileAttachmentView>(attachment);
    made->setUp();
    return made;
}

F2MessageFileAttachmentView::F2MessageFileAttachmentView(Json::Value attachment) : View(Rect{0, 0, 160, 32}), _attachment(std::move(attachment)) {}

void F2MessageFileAttachmentView::setUp() {
    const auto font = F2MessageAttachmentViewLook::font();
    const auto background = UIColorF2Theme::F2tableViewCellBackgroundColor();
    _icon = F2MessageAttachmentViewLook::applyTo(*this);
    const double left = _icon->frame().maxX() + 5;
    _nameLabel = Label::create(Rect{left, 0, 160 - left - 5, 32});
    _nameLabel->setFont(font);
    _nameLabel->setTextColor(UIColorF2Theme::F2gray2());
    _nameLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    _nameLabel->setBackgroundColor(background);
    const auto& name = _attachment["displayableName"];
    _nameLabel->setText(name.isString() ? SafeDisplayText::sanitize(name.asString()) : std::string());
    addSubview(_nameLabel);
    _sizeLabel = Label::create(Rect{0, 0, 40, 32});
    _sizeLabel->setFont(font);
    _sizeLabel->setTextColor(UIColorF2Theme::F2gray2());
    _sizeLabel->setTextAlignment(TextAlignment::Right);
    _sizeLabel->setBackgroundColor(background);
    // A missing, unusable, zero or negative size leaves the label empty.
    if (const auto size = totalSize(_attachment["totalSize"]); size && *size > 0)
        _sizeLabel->setText(F2MessageAttachmentSizeFormatter::stringByFormattingSize(*size));
    addSubview(_sizeLabel);
    _removeButton = F2MessageAttachmentViewLook::button("msg_ic_attachment_remove_normal.png");
    // The view owns the button and the button owns this action; a strong pointer here would keep
    // both alive for good.
    std::weak_ptr<F2MessageFileAttachmentView> weak = std::static_pointer_cast<F2MessageFileAttachmentView>(shared_from_this());
    _removeButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->_delegate.lock()) d->didTapRemoveMessageFileAttachmentView(*self);
    });
    addSubview(_removeButton);
}

void F2MessageFileAttachmentView::layoutSubviews() {
    View::layoutSubviews();
    // At a width of 160 the button starts at 128, the 40 wide size label at 78, and the name takes
    // what lies between its own left edge and 78.
    const double w = bounds().size.width;
    auto remove = _removeButton->frame();
    remove.origin.x = w - 32;
    _removeButton->setFrame(remove);
    auto size = _sizeLabel->frame();
    size.origin.x = remove.origin.x - 10 - size.size.width;
    _sizeLabel->setFrame(size);
    auto name = _nameLabel->frame();
    name.size.width = size.origin.x - name.origin.x;
    _nameLabel->setFrame(name);
}
