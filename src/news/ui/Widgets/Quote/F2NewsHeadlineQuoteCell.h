#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2NewsArticleListArticleInfo;
class F2NewsGridWidgetCellContentView;

// One headline of the quote screen's and quote widget's news: the grid cell's content view on
// the quote grey. Setting the row it already shows changes nothing.
class F2NewsHeadlineQuoteCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2QuoteWidgetNewsCell";
    static std::shared_ptr<F2NewsHeadlineQuoteCell> create(std::string reuseIdentifier = kReuseIdentifier);
    F2NewsHeadlineQuoteCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<F2NewsArticleListArticleInfo>& newsStoryInfo() const { return newsStoryInfo_; }
    void setNewsStoryInfo(const std::shared_ptr<F2NewsArticleListArticleInfo>& info);
    const std::shared_ptr<F2NewsGridWidgetCellContentView>& newsContentView() const { return newsContentView_; }
    // How often a new row was shown (tests).
    int updates() const { return updates_; }

    void setHighlighted(bool highlighted, bool animated) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<F2NewsArticleListArticleInfo> newsStoryInfo_;
    std::shared_ptr<F2NewsGridWidgetCellContentView> newsContentView_;
    int updates_ = 0;
};
