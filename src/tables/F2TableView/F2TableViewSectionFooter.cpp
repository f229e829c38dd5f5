#include "src/tables/F2TableView/F2TableViewSectionFooter.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/tables/F2TableView/F2TableFooterNote.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;

namespace f2tables {

std::shared_ptr<platform::ui::Label> makeFooterNoteLabel(const platform::ui::Rect& bounds) {
    auto label = platform::ui::Label::create(bounds);
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2gray2());
    label->setShadowColor(Color::white(1, 0.1));
    label->setShadowOffset({1, 0});
    label->setTextAlignment(platform::ui::TextAlignment::Left);
    label->setNumberOfLines(0);
    return label;
}

void layoutFooterNote(platform::ui::View& footer, platform::ui::Label& label, const std::shared_ptr<F2TableView>& table) {
    double left = table ? F2TableViewSectionFooter::noteLeft(*table) : 10;
    double width = table ? table->bounds().width() : footer.bounds().width();
    platform::ui::Rect f = label.frame();
    // The note fills the footer's height as the table gives it: sizes the footer passed through
    // while the table was resized (a rotation) must not stay in the label's height.
    label.setFrame({left, f.y(), width - 2 * left, std::max(0.0, footer.bounds().height() - f.y())});
}

void colourFooterNote(platform::ui::Label* label, const std::optional<Color>& color) {
    if (!label) return;
    label->setBackgroundColor(color && color->alpha >= 1 ? color : std::optional<Color>(Color::clear()));
}

}  // namespace f2tables

std::shared_ptr<F2TableViewSectionFooter> F2TableViewSectionFooter::create(const platform::ui::Rect& frame) {
    auto footer = std::make_shared<F2TableViewSectionFooter>(frame);
    footer->setUp();
    return footer;
}

F2TableViewSectionFooter::F2TableViewSectionFooter(const platform::ui::Rect& frame) : platform::ui::View(frame) {
    setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

void F2TableViewSectionFooter::setUp() {
    titleLabel_ = f2tables::makeFooterNoteLabel(bounds());
    addSubview(titleLabel_);
    std::weak_ptr<F2TableViewSectionFooter> weak = sharedAs<F2TableViewSectionFooter>();
    addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->didTap();
    }));
}

void F2TableViewSectionFooter::willAddToTableView(F2TableView& tableView, std::size_t section) {
    if (tableView_.lock().get() == &tableView) return;
    tableView_ = tableView.sharedAs<F2TableView>();
    setBackgroundColor(sectionFooterBackgroundColor.value_or(tableView.sectionFooterBackgroundColor.value_or(Color::clear())));
    section_ = section;
    std::weak_ptr<F2TableViewSectionFooter> weak = sharedAs<F2TableViewSectionFooter>();
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->setNeedsLayout();
    });
}

double F2TableViewSectionFooter::groupedCellMarginWithTableWidth(double width) {
    if (width <= 20) return width - 10;
    if (width < 400) return 10;
    double m = std::min(0.06 * width, 45.0);
    return m > 31 ? m : 31;
}

double F2TableViewSectionFooter::noteLeft(const F2TableView& tableView) {
    if (tableView.tableStyle() == 0) return 10;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone) return 20;
    double scale = platform::ui::Screen::main().scale();
    double m = groupedCellMarginWithTableWidth(tableView.bounds().width());
    return std::round(m * scale) / scale + 10;
}

void F2TableViewSectionFooter::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    f2tables::layoutFooterNote(*this, *titleLabel_, tableView_.lock());
}

void F2TableViewSectionFooter::setBackgroundColor(std::optional<Color> color) {
    platform::ui::View::setBackgroundColor(color);
    f2tables::colourFooterNote(titleLabel_.get(), color);
}

void F2TableViewSectionFooter::didTap() {
    auto table = tableView_.lock();
    if (!table) return;
    if (auto proxy = table->f2Delegate()) proxy->didTapHeaderForSection(*table, section_);
}
