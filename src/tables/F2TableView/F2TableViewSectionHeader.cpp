/*
 * Builds and drives the title bar of a table section. The maker constructs the view and then runs
 * setUp, which adds the label, the two hairlines and the tap. Joining a table through
 * willAddToTableView stores a weak link to it with the section number and settles the colours.
 * Layout reads the table's margin through that link, and a tap travels back through it to the
 * table's delegate; both paths allow for a table that is gone.
 */
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;

namespace {

// Half a point rounded to whole pixels, in points: scale 1 gives 1 pixel or 1 point, scale 2 gives
// 1 pixel or 0.5, scale 3 gives 2 pixels or 2/3.
double headerHairline() {
    double scale = platform::ui::Screen::main().scale();
    return std::round(scale * 0.5) / scale;
}

}  // namespace

std::shared_ptr<F2TableViewSectionHeader> F2TableViewSectionHeader::header() { return create({0, 0, 320, 30}); }

std::shared_ptr<F2TableViewSectionHeader> F2TableViewSectionHeader::create(const platform::ui::Rect& frame) {
    auto header = std::make_shared<F2TableViewSectionHeader>(frame);
    // setUp takes shared pointers to this object, so it has to wait until make_shared owns the
    // header and cannot move into the constructor.
    header->setUp();
    return header;
}

F2TableViewSectionHeader::F2TableViewSectionHeader(const platform::ui::Rect& frame) : platform::ui::View(frame) {}

void F2TableViewSectionHeader::setUp() {
    platform::ui::Rect b = bounds();
    titleLabel_ = platform::ui::Label::create(b);
    titleLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (auto font = UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(10))) titleLabel_->setFont(*font);
    titleLabel_->setTextColor(UIColorF2Theme::F2amber());
    double h = headerHairline();
    // Both hairlines lie just outside the bounds: with a height of 30 and h of 0.5, this one spans
    // 30 to 30.5 and the cover spans -0.5 to 0.
    etchedView_ = platform::ui::View::create({0, b.height(), b.width(), h});
    etchedView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    etchedViewCover_ = platform::ui::View::create({0, -h, b.width(), h});
    etchedViewCover_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    addSubview(titleLabel_);
    addSubview(etchedView_);
    addSubview(etchedViewCover_);
    // The header owns the recognizer and so this closure; a strong capture would keep the header
    // alive for good.
    std::weak_ptr<F2TableViewSectionHeader> weak = sharedAs<F2TableViewSectionHeader>();
    auto tap = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->didTap();
    });
    tap->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(sharedAs<F2TableViewSectionHeader>()));
    addGestureRecognizer(tap);
}

bool F2TableViewSectionHeader::shouldReceiveTouch(platform::ui::GestureRecognizer&, platform::ui::Touch& touch) {
    // Climbs from the touched view towards the header, so a touch on a label inside a button still
    // finds the button. The header itself ends the climb.
    for (auto view = touch.view(); view && view.get() != this; view = view->superview())
        if (std::dynamic_pointer_cast<platform::ui::Control>(view)) return false;
    return true;
}

void F2TableViewSectionHeader::willAddToTableView(F2TableView& tableView, std::size_t section) {
    // A repeated call for the same table changes nothing, so the first section number and colours
    // stay.
    if (tableView_.lock().get() == &tableView) return;
    auto table = tableView.sharedAs<F2TableView>();
    tableView_ = table;
    Color background = sectionHeaderBackgroundColor.value_or(tableView.sectionHeaderBackgroundColor.value_or(Color::clear()));
    setBackgroundColor(background);
    // The hairlines melt into the header: they cover the platform's separator lines above and
    // below it. The etched colours are kept, not drawn.
    etchedView_->setBackgroundColor(background);
    etchedViewCover_->setBackgroundColor(background);
    section_ = section;
    std::weak_ptr<F2TableViewSectionHeader> weak = sharedAs<F2TableViewSectionHeader>();
    // Layout is requested in a later turn of the main queue, and skipped if the header has died by
    // then.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->setNeedsLayout();
    });
}

void F2TableViewSectionHeader::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    auto table = tableView_.lock();
    // With a table margin of 10 the title starts at 20, and a 320-point header leaves it 280;
    // without a table it starts at 10.
    double left = (table ? table->cellLeftRightMargin() : 0) + 10;
    platform::ui::Rect f = titleLabel_->frame();
    titleLabel_->setFrame({left, f.y(), bounds().width() - 2 * left, f.height()});
}

void F2TableViewSectionHeader::setBackgroundColor(std::optional<Color> color) {
    platform::ui::View::setBackgroundColor(color);
    // A colour may be set before setUp has made the label.
    if (!titleLabel_) return;
    // A translucent colour painted by both header and label would look denser behind the title:
    // two layers at alpha 0.5 cover 0.75. The label therefore takes opaque colours only.
    titleLabel_->setBackgroundColor(color && color->alpha >= 1 ? color : std::optional<Color>(Color::clear()));
}

void F2TableViewSectionHeader::didTap() {
    auto table = tableView_.lock();
    if (!table) return;
    auto proxy = table->f2Delegate();
    if (proxy) proxy->didTapHeaderForSection(*table, section_);
}
