#pragma once

#include <cstdint>
#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}
class F2ZivuReview;

// One review: the reviewer, the date, "Voted:" with the review's go factor (or, for a critics'
// review with a story, a disclosure indicator) and the text in at most the given lines.
class F2ZivuReviewTableViewCell : public F2TableViewCell {
public:
    static constexpr const char* kRatingLabelText = "Voted:";
    static std::shared_ptr<F2ZivuReviewTableViewCell> cell(const std::string& reuseIdentifier);
    static double cellHeightForTableView(double tableWidth, std::uint32_t numberOfReviewTextLines, const F2ZivuReview* review);

    using F2TableViewCell::F2TableViewCell;
    ~F2ZivuReviewTableViewCell() override;

    void setDataModel(std::shared_ptr<F2ZivuReview> review);
    const std::shared_ptr<F2ZivuReview>& dataModel() const { return m_dataModel; }
    void setNumberOfReviewTextLines(std::uint32_t lines);
    void layoutSubviews() override;
    const std::shared_ptr<platform::ui::Label>& ratingValueLabel() const { return m_ratingValueLabel; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return m_dateLabel; }

protected:
    void initialize() override;

private:
    std::shared_ptr<F2ZivuReview> m_dataModel;
    std::uint32_t m_numberOfReviewTextLines = 0;
    std::shared_ptr<platform::ui::Label> m_reviewerLabel, m_dateLabel, m_ratingLabel, m_ratingValueLabel, m_reviewLabel;
};
