/*
 * Wraps the headline content view in a collection cell and adds the separator line below it. Most
 * setters forward to the content view; the best and row marks are also kept here, because they
 * decide the content frame and whether the line is visible. Title, read and best colours reach the
 * label only when update() is called after them. Frames follow in layoutSubviews(), where the
 * content height depends on whether the separator is hidden.
 */
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetCollectionViewCell.h"

#include "src/news/ui/UI/F2NewsGridWidgetCellContentView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

std::shared_ptr<F2NewsHeadlineGridWidgetCollectionViewCell> F2NewsHeadlineGridWidgetCollectionViewCell::create(const Rect& frame) {
    return make<F2NewsHeadlineGridWidgetCollectionViewCell>(frame);
}

F2NewsHeadlineGridWidgetCollectionViewCell::F2NewsHeadlineGridWidgetCollectionViewCell(const Rect& frame)
    : F2CollectionViewCell(frame) {}

// Portrait is tested first, so the embed type counts only in other orientations: orientation 3
// with type 0 gives 329 by 46. The banner flag plays no part.
platform::ui::Size F2NewsHeadlineGridWidgetCollectionViewCell::cellSizeWithWidgetMode(const F2NewsWidgetMode& mode) {
    if (mode.isPortrait()) return {329, 66};
    return {329, mode.embedType == 1 ? 66.0 : 46.0};
}

// One colour whatever the marks; setBest and setLastBest both repaint the line with it, for true
// and false alike.
Color F2NewsHeadlineGridWidgetCollectionViewCell::rowSeparatorColor() { return Color::black(); }

void F2NewsHeadlineGridWidgetCollectionViewCell::setup() {
    F2CollectionViewCell::setup();
    const double w = bounds().width();
    const double h = bounds().height();
    setBackgroundColor(UIColorF2Theme::F2gray9());
    // The last point of height is left for the separator: a cell of 329 by 66 gets a content view
    // 65 high and a line at y 65, 309 wide.
    contentView_ = F2NewsGridWidgetCellContentView::create(Rect(0, 0, w, h - 1));
    contentView_->setBackgroundColor(Color::clear());
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView()->addSubview(contentView_);
    rowSeparator_ = platform::ui::View::create(Rect(10, h - 1, w - 20, 1));
    rowSeparator_->setBackgroundColor(UIColorF2Theme::F2gray10());
    // The flexible top margin keeps the line at the bottom edge when the cell's height changes;
    // layoutSubviews() adjusts only its width.
    rowSeparator_->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin);
    contentView()->addSubview(rowSeparator_);
}

const std::string& F2NewsHeadlineGridWidgetCollectionViewCell::title() const { return contentView_->title(); }
void F2NewsHeadlineGridWidgetCollectionViewCell::setTitle(std::string title) {
    contentView_->setTitle(std::move(title));
    setNeedsLayout();
}
void F2NewsHeadlineGridWidgetCollectionViewCell::setInfoWithWire(const std::optional<std::string>& wire, platform::Date date) {
    contentView_->setInfoWithWire(wire, date);
    setNeedsLayout();
}
void F2NewsHeadlineGridWidgetCollectionViewCell::setRead(bool read) { contentView_->setRead(read); }
void F2NewsHeadlineGridWidgetCollectionViewCell::setKestrolanNewsExclusive(bool exclusive) {
    contentView_->setKestrolanNewsExclusive(exclusive);
}
void F2NewsHeadlineGridWidgetCollectionViewCell::setNumberOfLines(std::uint32_t lines) { contentView_->setNumberOfLines(lines); }
void F2NewsHeadlineGridWidgetCollectionViewCell::update() { contentView_->update(); }

void F2NewsHeadlineGridWidgetCollectionViewCell::setBest(bool best) {
    best_ = best;
    contentView_->setBest(best);
    rowSeparator_->setBackgroundColor(rowSeparatorColor());
}

void F2NewsHeadlineGridWidgetCollectionViewCell::setLastBest(bool lastBest) {
    lastBest_ = lastBest;
    contentView_->setLastBest(lastBest);
    rowSeparator_->setBackgroundColor(rowSeparatorColor());
}

// Hiding the line gives its point of height to the content view, hence the layout pass: in a cell
// 66 high the content grows from 65 to 66.
void F2NewsHeadlineGridWidgetCollectionViewCell::setLastRow(bool lastRow) {
    lastRow_ = lastRow;
    rowSeparator_->setHidden(lastRow);
    setNeedsLayout();
}

double F2NewsHeadlineGridWidgetCollectionViewCell::contentWidth() const { return bounds().width(); }
double F2NewsHeadlineGridWidgetCollectionViewCell::contentHeight() const {
    return bounds().height() - (rowSeparator_->isHidden() ? 0 : kRowSeparatorHeight);
}

// The last row is part of the condition so that ending a highlight does not bring back a line that
// setLastRow has hidden.
void F2NewsHeadlineGridWidgetCollectionViewCell::setHighlighted(bool highlighted) {
    F2CollectionViewCell::setHighlighted(highlighted);
    rowSeparator_->setHidden(highlighted || lastRow_);
}

void F2NewsHeadlineGridWidgetCollectionViewCell::layoutSubviews() {
    F2CollectionViewCell::layoutSubviews();
    const double cw = contentWidth();
    const double ch = contentHeight();
    // A best story's background stays 1 point inside the cell at both sides, and in the first row
    // at the top as well. With a content area of 329 by 65 the frames are (1, 1, 327, 64) for a
    // best first row, (1, 0, 327, 65) for other best rows and the full area for the rest.
    if (best_ && firstRow_)
        contentView_->setFrame(Rect(1, 1, cw - 2, ch - 1));
    else if (best_)
        contentView_->setFrame(Rect(1, 0, cw - 2, ch));
    else
        contentView_->setFrame(Rect(0, 0, cw, ch));
    auto separator = rowSeparator_->frame();
    rowSeparator_->setFrame(Rect(separator.x(), separator.y(), cw - 20, separator.height()));
}

void F2NewsHeadlineGridWidgetCollectionViewCell::prepareForReuse() {
    F2CollectionViewCell::prepareForReuse();
    // The flags are cleared directly and not through setLastRow, so the separator has to be shown
    // again by hand.
    best_ = lastBest_ = lastRow_ = firstRow_ = false;
    // The line keeps its colour: every configured row draws it black.
    rowSeparator_->setHidden(false);
    contentView_->prepareForReuse();
}
