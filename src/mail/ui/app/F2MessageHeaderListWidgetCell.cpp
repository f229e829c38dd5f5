/*
 * Draws one message row from plain values: three labels down the left edge and a run of marks to
 * the right of the date. The subviews are made once and then refilled for each message, so setup
 * and `prepareForReuse` between them must reset whatever an earlier message left behind. The
 * marks' hidden flags double as the row's stored state, read both by the status getters and by
 * layout, which closes the gaps of hidden marks.
 */
#include "src/mail/ui/app/F2MessageHeaderListWidgetCell.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;

// Without a font the label keeps its default one.
std::shared_ptr<Label> makeLabel(std::optional<platform::ui::Font> font, Color color, int lines) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(color);
    label->setHighlightedTextColor(Color::black());
    label->setNumberOfLines(lines);
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<ImageView> makeMark(const char* name, const char* pressed) {
    auto view = ImageView::create(platform::ui::Image::named(name), platform::ui::Image::named(pressed));
    // The size set here is the one `layoutSubviews` later reads from the frame; layout moves the
    // marks but does not size them again.
    view->sizeToFit();
    view->setHidden(true);
    return view;
}

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2MessageHeaderListWidgetCell> F2MessageHeaderListWidgetCell::create() {
    return make<F2MessageHeaderListWidgetCell>(platform::ui::TableViewCellStyle::Default, kReuseIdentifier);
}

F2MessageHeaderListWidgetCell::F2MessageHeaderListWidgetCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableWidgetCell(style, std::move(reuseIdentifier)) {
    userLabel_ = makeLabel(UIFontF2Theme::F2kestrolanUnicodeBBold(14), UIColorF2Theme::F2white(), 1);
    subjectLabel_ = makeLabel(UIFontF2Theme::F2kestrolanUnicodeI(12), UIColorF2Theme::F2amber(), 2);
    messageDateLabel_ = makeLabel(UIFontF2Theme::F2avenirHeavy(11), UIColorF2Theme::F2gray2(), 1);
    readStatusImage_ = makeMark("global_ic_inbox_checkedmsg", "global_ic_inbox_checkedmsg_pressed");
    attachmentStatusImage_ = makeMark("msg_ic_attachment", "msg_ic_attachment_pressed");
    starStatusImage_ = makeMark("msg_ic_inbox_star", "msg_ic_inbox_star_selected");
    repliedStatusImage_ = makeMark("msg_ic_reply", "msg_ic_reply_pressed");
    const auto content = contentView();
    for (const std::shared_ptr<platform::ui::View>& view :
         std::initializer_list<std::shared_ptr<platform::ui::View>>{userLabel_, subjectLabel_, messageDateLabel_, readStatusImage_,
                                                                    attachmentStatusImage_, starStatusImage_, repliedStatusImage_}) {
        content->addSubview(view);
    }
}

// The getters report what is shown, not what was passed in: for a replied message `readStatus()`
// is false even if it was set up as read, because the arrow replaces the tick.
bool F2MessageHeaderListWidgetCell::readStatus() const { return !readStatusImage_->isHidden(); }
bool F2MessageHeaderListWidgetCell::repliedStatus() const { return !repliedStatusImage_->isHidden(); }
bool F2MessageHeaderListWidgetCell::attachmentStatus() const { return !attachmentStatusImage_->isHidden(); }
bool F2MessageHeaderListWidgetCell::starStatus() const { return !starStatusImage_->isHidden(); }

void F2MessageHeaderListWidgetCell::setupCellWithUser(const std::string& user, const std::string& subject, const std::string& messageDate,
                                                      bool read, bool attachment, bool star, bool replied, int style, Color tint) {
    userLabel_->setText(user);
    subjectLabel_->setText(subject);
    messageDateLabel_->setText(messageDate);
    readStatusImage_->setHidden(!read);
    // Unread subjects are amber and read ones grey, in a different grey on the pad. This follows
    // `read` alone, so a replied and read message keeps the grey although its tick is hidden
    // below.
    subjectLabel_->setTextColor(read ? (isPad() ? UIColorF2Theme::F2gray8() : UIColorF2Theme::F2gray2()) : UIColorF2Theme::F2amber());
    attachmentStatusImage_->setHidden(!attachment);
    starStatusImage_->setHidden(!star);
    repliedStatusImage_->setHidden(!replied);
    // Must come after the tick was set from `read`, or the tick and the arrow would be drawn over
    // each other, as both are placed right after the date.
    if (replied) readStatusImage_->setHidden(true);
    tintColoringStyle_ = style;
    tintColor_ = tint;
    applyColoring();
    setNeedsLayout();
}

void F2MessageHeaderListWidgetCell::applyColoring() {
    const auto content = contentView();
    // The name takes the tint in both the Name and the Line style; Line adds the outline to it.
    userLabel_->setTextColor(tintColoringStyle_ == None ? UIColorF2Theme::F2white() : tintColor_);
    if (tintColoringStyle_ == Line) {
        content->layer()->setBorderWidth(1);
        content->layer()->setBorderColor(tintColor_);
    } else {
        // The border is cleared explicitly because the cell may have shown an outlined message
        // before.
        content->layer()->setBorderWidth(0);
        content->layer()->setBorderColor(Color::clear());
    }
}

// Brings the cell back to an empty, uncoloured row. It is also where the stored background colour
// reaches the content view, since `setContentViewBackgroundColor` only remembers it. The old
// `tintColor_` may stay, as the None style does not use it.
void F2MessageHeaderListWidgetCell::prepareForReuse() {
    F2TableWidgetCell::prepareForReuse();
    userLabel_->setText("");
    subjectLabel_->setText("");
    messageDateLabel_->setText("");
    for (const auto& mark : {readStatusImage_, attachmentStatusImage_, starStatusImage_, repliedStatusImage_}) mark->setHidden(true);
    contentView()->setBackgroundColor(contentViewBackgroundColor_);
    tintColoringStyle_ = None;
    applyColoring();
}

void F2MessageHeaderListWidgetCell::layoutSubviews() {
    F2TableWidgetCell::layoutSubviews();
    const auto content = contentView();
    // In the strip layout the base turns the content view; only the column layout insets it here.
    if (widgetLayout() == 0) content->setFrame(bounds().insetBy(2, 2));
    const double w = content->bounds().width();
    const double h = content->bounds().height();
    // Sizing to fit is only for the height; the width is then stretched to the row less 10 on each
    // side.
    userLabel_->sizeToFit();
    userLabel_->setFrame(Rect{10, 10, w - 20, userLabel_->frame().height()});
    // The huge height leaves the width as the only limit on the measurement, so the subject gets
    // the height its text needs there.
    const double subjectHeight = subjectLabel_->sizeThatFits({w - 20, 1e6}).height;
    subjectLabel_->setFrame(Rect{10, userLabel_->frame().maxY() + 3, w - 20, subjectHeight});
    messageDateLabel_->sizeToFit();
    const auto dateSize = messageDateLabel_->frame().size;
    messageDateLabel_->setFrame(Rect{10, h - 10 - dateSize.height, dateSize.width, dateSize.height});
    const double top = messageDateLabel_->frame().minY();
    // Puts a mark 10 to the right of `after` and returns its right edge, which is where the next
    // mark starts from. A hidden mark is parked to end at `after` and returns it unchanged, so it
    // takes no room. With the date ending at 60 and a visible tick 12 wide, the tick sits at 70
    // and 82 is returned; if it is hidden, 60 is returned.
    const auto place = [top](const std::shared_ptr<ImageView>& mark, double after, double raise) {
        const auto size = mark->frame().size;
        if (mark->isHidden()) {
            mark->setFrame(Rect{after - size.width, top - raise, size.width, size.height});
            return after;
        }
        mark->setFrame(Rect{after + 10, top - raise, size.width, size.height});
        return after + 10 + size.width;
    };
    const double dateRight = messageDateLabel_->frame().maxX();
    const double readRight = place(readStatusImage_, dateRight, 0);
    const double repliedRight = place(repliedStatusImage_, dateRight, 0);
    // The tick and the arrow share one place and at most one of them is visible, so the larger
    // edge is that of the visible one, or the date's own edge when both are hidden.
    const double attachmentRight = place(attachmentStatusImage_, std::max(readRight, repliedRight), 0);
    // The star sits 3 higher than the other marks.
    place(starStatusImage_, attachmentRight, 3);
}
