/*
 * Shows a headline in a table cell through one content view that fills the cell. setNewsStoryInfo
 * copies the article's details into that view, and highlighting, layout and reuse are passed on to
 * it as well. initialize() has to run first, because the other methods use the content view
 * without a null check.
 */
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteCell.h"

#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/UI/F2NewsGridWidgetCellContentView.h"
#include "src/news/ui/Views/F2NewsUI.h"

std::shared_ptr<F2NewsHeadlineQuoteCell> F2NewsHeadlineQuoteCell::create(std::string reuseIdentifier) {
    return make<F2NewsHeadlineQuoteCell>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
}

F2NewsHeadlineQuoteCell::F2NewsHeadlineQuoteCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

void F2NewsHeadlineQuoteCell::initialize() {
    F2TableViewCell::initialize();
    newsContentView_ = F2NewsGridWidgetCellContentView::create(contentView()->bounds());
    newsContentView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    newsContentView_->setBackgroundColor(platform::ui::Color::clear());
    contentView()->addSubview(newsContentView_);
}

void F2NewsHeadlineQuoteCell::setNewsStoryInfo(const std::shared_ptr<F2NewsArticleListArticleInfo>& info) {
    // Compares pointers, not contents: an article changed in place and handed in again is not
    // redrawn.
    if (info == newsStoryInfo_) return;
    newsStoryInfo_ = info;
    // Counts only the calls that got past the check above.
    ++updates_;
    const auto& header = info ? info->header() : nullptr;
    if (header) {
        newsContentView_->setTitle(header->headline());
        newsContentView_->setInfoWithWire(header->wire(), header->publicationDate().value_or(platform::Date{}));
        newsContentView_->setRead(header->isRead());
    }
    // Stands outside the header check because the flag belongs to the article info; a null info
    // clears it.
    newsContentView_->setBest(info && info->isBest());
    // Comes after the setters so that the view refreshes once with the complete set of values.
    newsContentView_->update();
    setNeedsLayout();
}

void F2NewsHeadlineQuoteCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    newsContentView_->setHighlighted(highlighted, animated);
}

void F2NewsHeadlineQuoteCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    setBackgroundColor(F2NewsUI::quoteWidgetNewsCellBackgroundColor());
    newsContentView_->setFrame(contentView()->bounds());
}

void F2NewsHeadlineQuoteCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    newsContentView_->prepareForReuse();
    // Without this, handing the same article to the reused cell would hit the early return in
    // setNewsStoryInfo and leave the content view as its own prepareForReuse left it.
    newsStoryInfo_.reset();
}
