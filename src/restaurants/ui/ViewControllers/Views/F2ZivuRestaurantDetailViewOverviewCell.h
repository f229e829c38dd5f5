#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Button;
class Font;
class Label;
class TableView;
}  // namespace platform::ui

// The head of a restaurant: its name, "Overall Rating:" with the go factor, the number of
// reviews, and the GO and DON'T GO buttons (the user's own vote shows selected).
class F2ZivuRestaurantDetailViewOverviewCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "m_overviewCell";
    static std::shared_ptr<F2ZivuRestaurantDetailViewOverviewCell> cell();
    // The name's height in two lines at most, plus 85.
    static double heightOfCellWithName(const std::string& name, double tableWidth);
    // A custom button on the framework's rounded pictures.
    static std::shared_ptr<platform::ui::Button> roundedButton();

    using F2TableViewCell::F2TableViewCell;
    ~F2ZivuRestaurantDetailViewOverviewCell() override;

    void setName(const std::string& name);
    void setRating(const std::string& rating);
    void setRatingColor(const platform::ui::Color& color);
    platform::ui::Color ratingColor() const;
    void setReviews(std::uint32_t reviews);
    void setUserVote(int vote);
    void setVoteActions(std::function<void()> go, std::function<void()> dontGo);

    const std::shared_ptr<platform::ui::Button>& goButton() const { return m_goButton; }
    const std::shared_ptr<platform::ui::Button>& dontGoButton() const { return m_dontGoButton; }
    const std::shared_ptr<platform::ui::Label>& reviewsLabel() const { return m_reviewsLabel; }

    void layoutSubviews() override;
    void setup() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Label> m_nameLabel, m_ratingLabel, m_ratingValueLabel, m_reviewsLabel;
    std::shared_ptr<platform::ui::Button> m_goButton, m_dontGoButton;
    std::function<void()> m_go, m_dontGo;
};
