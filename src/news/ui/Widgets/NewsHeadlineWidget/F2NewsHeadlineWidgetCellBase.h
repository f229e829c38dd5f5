#pragma once

#include <cstdint>
#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::text {
class DateFormatter;
}
class F2Label;
class F2NewsArticleListArticleInfo;

// One headline of a list widget: the headline (3 or 4 lines by look), the line "wire date age"
// and, in the standard look only, a summary line. Looks: 0 standard, 1 quote, 2 banner.
class F2NewsHeadlineWidgetCellBase : public F2TableViewCell {
public:
    static constexpr std::uint32_t kStandardStyle = 0;
    static constexpr std::uint32_t kQuoteStyle = 1;
    static constexpr std::uint32_t kBannerStyle = 2;

    F2NewsHeadlineWidgetCellBase(std::string reuseIdentifier, double margin, std::uint32_t newsStyle);
    // Makes the cell, gives it the themed look, then builds its labels.
    template <class Cell>
    static std::shared_ptr<Cell> makeCell(std::string reuseIdentifier, double margin, std::uint32_t newsStyle) {
        auto cell = std::make_shared<Cell>(std::move(reuseIdentifier), margin, newsStyle);
        static_cast<F2NewsHeadlineWidgetCellBase&>(*cell).initialize();
        cell->build();
        return cell;
    }

    F2NewsHeadlineWidgetCellBase& showArticleInfo(const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo);
    const std::shared_ptr<platform::ui::Label>& headline() const { return headline_; }
    const std::shared_ptr<platform::ui::Label>& status() const { return status_; }
    const std::shared_ptr<F2Label>& summary() const { return summary_; }
    double topMargin() const { return topMargin_; }
    void setTopMargin(double margin) { topMargin_ = margin; }
    bool isLandscape() const { return isLandscape_; }
    void setIsLandscape(bool landscape) { isLandscape_ = landscape; }
    std::uint32_t newsStyle() const { return newsStyle_; }
    void layoutSubviews() override;
    void prepareForReuse() override;
    virtual void build();

private:
    double margin_;
    double topMargin_ = 15;
    std::uint32_t newsStyle_;
    bool isLandscape_ = false;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfo_;
    std::shared_ptr<platform::ui::Label> headline_;
    std::shared_ptr<platform::ui::Label> status_;
    std::shared_ptr<F2Label> summary_;
    std::shared_ptr<platform::text::DateFormatter> dateFormatter_;
};
