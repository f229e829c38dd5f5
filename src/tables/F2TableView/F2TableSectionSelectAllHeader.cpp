#include "src/tables/F2TableView/F2TableSectionSelectAllHeader.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

std::shared_ptr<F2TableSectionSelectAllHeader> F2TableSectionSelectAllHeader::create(const Rect& frame) {
    auto header = std::make_shared<F2TableSectionSelectAllHeader>(frame);
    header->setUp();
    return header;
}

F2TableSectionSelectAllHeader::F2TableSectionSelectAllHeader(const Rect& frame) : platform::ui::View(frame) {}

void F2TableSectionSelectAllHeader::setUp() {
    Rect b = bounds();
    auto flexible = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
    titleLabel_ = platform::ui::Label::create(Rect{b.x(), b.y(), b.width(), 22});
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setAutoresizingMask(flexible);
    if (auto font = UIFontF2Theme::F2avenirBlack(UIFontF2Theme::F2sizeForPx(10))) titleLabel_->setFont(*font);
    titleLabel_->setTextColor(UIColorF2Theme::F2amber());
    subTitleLabel_ = platform::ui::Label::create(Rect{b.x(), b.y() + 22, b.width() - 80, 22});
    subTitleLabel_->setNumberOfLines(1);
    subTitleLabel_->setAutoresizingMask(flexible);
    if (auto font = F2GlobalUIFont::bpr11()) subTitleLabel_->setFont(*font);
    subTitleLabel_->setTextColor(F2GlobalUIColor::gray21());
    button_ = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    auto font = F2GlobalUIFont::ab12();
    if (font) button_->titleLabel()->setFont(*font);
    button_->setTitle(std::string("SELECT ALL"));
    button_->setTitleColor(F2GlobalUIColor::gray17());
    button_->setTitleColor(F2GlobalUIColor::gray18(), platform::ui::ControlState::Selected);
    double titleWidth = font ? NSStringF2Sizing::sizeWithFont("SELECT ALL", *font, {1000, 22}, platform::ui::LineBreakMode::Clip, 1).width : 70;
    button_->setFrame({b.x() + b.width() - 80, b.y() + 22, titleWidth + 10, 22});
    std::weak_ptr<F2TableSectionSelectAllHeader> weak = sharedAs<F2TableSectionSelectAllHeader>();
    button_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->didTouchUpInside();
    });
    addSubview(titleLabel_);
    addSubview(subTitleLabel_);
    addSubview(button_);
}

void F2TableSectionSelectAllHeader::willAddToTableView(F2TableView& tableView, std::size_t section) {
    (void)section;
    if (tableView_.lock().get() == &tableView) return;
    tableView_ = tableView.sharedAs<F2TableView>();
    setBackgroundColor(sectionHeaderBackgroundColor ? sectionHeaderBackgroundColor : tableView.sectionHeaderBackgroundColor);
    std::weak_ptr<F2TableSectionSelectAllHeader> weak = sharedAs<F2TableSectionSelectAllHeader>();
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->setNeedsLayout();
    });
}

void F2TableSectionSelectAllHeader::setBackgroundColor(std::optional<Color> color) {
    platform::ui::View::setBackgroundColor(color);
    if (!titleLabel_) return;
    std::optional<Color> inner = color && color->alpha >= 1 ? color : std::optional<Color>(Color::clear());
    titleLabel_->setBackgroundColor(inner);
    subTitleLabel_->setBackgroundColor(inner);
    button_->setBackgroundColor(inner);
}

void F2TableSectionSelectAllHeader::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    auto table = tableView_.lock();
    double m = table ? table->cellLeftRightMargin() : 0;
    double w = bounds().width();
    double left = m + 10;
    Rect tf = titleLabel_->frame();
    titleLabel_->setFrame({left, tf.y(), w - 2 * left, tf.height()});
    Rect bf = button_->frame();
    button_->setFrame({w - m - bf.width(), bf.y(), bf.width(), bf.height()});
    Rect sf = subTitleLabel_->frame();
    subTitleLabel_->setFrame({left, sf.y(), w - 2 * left - (bf.width() + 15), sf.height()});
}

void F2TableSectionSelectAllHeader::didTouchUpInside() {
    if (touchUpInside) touchUpInside();
    setSelectAll(!selectAll_);
}

void F2TableSectionSelectAllHeader::setSelectAll(bool selectAll) {
    if (selectAll == selectAll_) return;
    selectAll_ = selectAll;
    button_->setTitle(std::string(selectAll ? "SELECT ALL" : "CLEAR ALL"));
}
