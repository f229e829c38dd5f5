/*
 * Arranges a title, an optional note and a switch, and passes the switch's changes to onChange.
 * initialize creates the switch at the right edge, and its frame then limits the width of both
 * texts. The note is measured by sizeSubtitle, first to set the height of a new cell and again at
 * each layout. Title and note are placed only after the base class has laid out the row.
 */
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/F2Switch/F2Switch.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

// Top offset that centres a view, on whole pixels: 44 and 31 give 6.5 at scale 2 but 7 at scale 1.
double switchCellCentre(double container, double height) {
    double scale = platform::ui::Screen::main().scale();
    return std::round((container - height) * 0.5 * scale) / scale;
}

}  // namespace

std::shared_ptr<F2TableViewCellSwitch> F2TableViewCellSwitch::create(std::string reuseIdentifier) {
    return make<F2TableViewCellSwitch>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
}

std::shared_ptr<F2TableViewCellSwitch> F2TableViewCellSwitch::createWithSubtitle(const std::string& subtitle) {
    auto cell = make<F2TableViewCellSwitch>(platform::ui::TableViewCellStyle::Subtitle, {});
    auto detail = cell->detailTextLabel();
    detail->setNumberOfLines(0);
    detail->setText(subtitle);
    if (auto font = F2GlobalUIFont::am12()) detail->setFont(*font);
    // Text, font and line limit have to be in place first, as the measurement depends on them. The
    // cell then grows by the result: 44 points and a 30-point note make 74.
    cell->sizeSubtitle();
    Rect f = cell->frame();
    cell->setFrame({f.x(), f.y(), f.width(), f.height() + detail->frame().height()});
    return cell;
}

void F2TableViewCellSwitch::initialize() {
    F2TableViewCell::initialize();
    onOffSwitch_ = F2Switch::f2Switch();
    auto content = contentView();
    Rect cb = content->bounds();
    Rect sf = onOffSwitch_->frame();
    onOffSwitch_->setFrame({cb.width() - 10 - sf.width(), switchCellCentre(cb.height(), sf.height()), sf.width(), sf.height()});
    onOffSwitch_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                      AutoresizingMask::FlexibleBottomMargin);
    // The cell owns the switch and so this action; the weak pointer avoids a cycle.
    std::weak_ptr<F2TableViewCellSwitch> weak = sharedAs<F2TableViewCellSwitch>();
    onOffSwitch_->addAction(platform::ui::ControlEvents::ValueChanged, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->didChange();
    });
    content->addSubview(onOffSwitch_);
    auto title = textLabel();
    title->setAutoresizingMask(title->autoresizingMask() | AutoresizingMask::FlexibleTopMargin);
    title->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
}

void F2TableViewCellSwitch::didChange() {
    if (onChange) onChange(onOffSwitch_->isOn());
}

void F2TableViewCellSwitch::sizeSubtitle() {
    if (!hasDetailTextLabel()) return;
    auto detail = detailTextLabel();
    double inset = F2DeviceSystemMajorVersion() <= 6 ? 40 : 20;
    // A 320-point row with a switch 51 wide leaves 249 for the note, or 229 on system version 6
    // and below.
    double width = bounds().width() - onOffSwitch_->frame().width() - inset;
    platform::ui::Size size{0, 0};
    if (!detail->text().empty()) {
        // The height limit is three times the font size, so 36 points for a 12-point font; longer
        // text is truncated.
        size = NSStringF2Sizing::sizeWithFont(detail->text(), detail->font(), {width, 3 * detail->font().size},
                                              platform::ui::LineBreakMode::TruncateTail, 0);
    }
    Rect df = detail->frame();
    // Sizes are rounded up so that a fraction of a point does not clip the text. An empty note
    // gets a zero size.
    detail->setFrame({std::floor(df.x()), std::floor(df.y()), std::ceil(size.width), std::ceil(size.height)});
}

void F2TableViewCellSwitch::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto title = textLabel();
    Rect tf = title->frame();
    // The title ends 10 points before the switch. Its width is set before its height is fitted,
    // because the width decides where it wraps.
    title->setFrame({tf.x(), tf.y(), onOffSwitch_->frame().x() - tf.x() - 10, tf.height()});
    UILabelF2Utils::heightToFit(*title);
    tf = title->frame();
    title->setFrame({tf.x(), switchCellCentre(contentView()->bounds().height(), tf.height()), tf.width(), tf.height()});
    if (!hasDetailTextLabel()) return;
    sizeSubtitle();
    auto detail = detailTextLabel();
    tf = title->frame();
    // With a note the centred position gives way to a fixed top of 10, and the note starts where
    // the title ends.
    title->setFrame({tf.x(), 10, tf.width(), tf.height()});
    Rect df = detail->frame();
    // The same inset as in sizeSubtitle, so the note is shown at the width it was measured for.
    double inset = F2DeviceSystemMajorVersion() <= 6 ? 40 : 20;
    detail->setFrame({df.x(), title->frame().maxY(), bounds().width() - onOffSwitch_->frame().width() - inset, df.height()});
}
