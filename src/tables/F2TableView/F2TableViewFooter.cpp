#include "src/tables/F2TableView/F2TableViewFooter.h"

#include "platform/ui/Label.h"
#include "src/tables/F2TableView/F2TableFooterNote.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::Color;


std::shared_ptr<F2TableViewFooter> F2TableViewFooter::create(const platform::ui::Rect& frame) {
    auto footer = std::make_shared<F2TableViewFooter>(frame);
    footer->titleLabel_ = f2tables::makeFooterNoteLabel(footer->bounds());
    footer->addSubview(footer->titleLabel_);
    return footer;
}

F2TableViewFooter::F2TableViewFooter(const platform::ui::Rect& frame) : platform::ui::View(frame) {
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
}

void F2TableViewFooter::willAddToTableView(F2TableView& tableView) {
    if (tableView_.lock().get() == &tableView) return;
    tableView_ = tableView.sharedAs<F2TableView>();
    auto own = backgroundColor();
    setBackgroundColor(own ? own : tableView.sectionFooterBackgroundColor);
    setNeedsLayout();
}

void F2TableViewFooter::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    f2tables::layoutFooterNote(*this, *titleLabel_, tableView_.lock());
}

void F2TableViewFooter::setBackgroundColor(std::optional<Color> color) {
    platform::ui::View::setBackgroundColor(color);
    f2tables::colourFooterNote(titleLabel_.get(), color);
}
