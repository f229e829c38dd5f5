#pragma once

#include <memory>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2ResearchStoryHeaderProtocol;
namespace platform::ui {
class Label;
}

// One report of a research list widget (171 points of text): up to four lines of headline, then
// "Rating: " and the rating ("--" when none), then the time and the broker ("--"), each cut back
// to x = 181. Read reports are grey. Main thread.
class F2ResearchHeadlineWidgetCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2ResearchHeadlineWidgetCell";
    static constexpr double kTextWidth = 171;
    static constexpr double kRightEdge = 181;

    static std::shared_ptr<F2ResearchHeadlineWidgetCell> initWithReuseIdentifier(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    F2ResearchHeadlineWidgetCell& showResearchStoryHeader(const F2ResearchStoryHeaderProtocol& header);
    void layoutSubviews() override;
    void prepareForReuse() override;

    const std::shared_ptr<platform::ui::Label>& headlineLabel() const { return m_headline; }
    const std::shared_ptr<platform::ui::Label>& ratingTitle() const { return m_ratingTitle; }
    const std::shared_ptr<platform::ui::Label>& ratingLabel() const { return m_ratingLabel; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<platform::ui::Label>& sourceLabel() const { return m_sourceLabel; }

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Label> m_headline, m_ratingTitle, m_ratingLabel, m_dateLabel, m_sourceLabel;
};
