#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// The tablet headline row, 58 points: a one-line headline, a grey line under it (wire, date and
// relative time) and the story badge, which pushes the line 20 points right when shown. It never
// resets itself on reuse: its filler sets every value each time (`setBest` last, since it
// overrides the colour `setRead` chose).
class F2News2HeadlineCellView : public F2TableViewCell {
public:
    static constexpr double kCellHeight = 58.0;
    static double cellHeight() { return kCellHeight; }
    static std::shared_ptr<F2News2HeadlineCellView> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    std::string title() const;
    void setTitle(const std::string& title);
    std::string subtitle() const;
    void setSubtitle(const std::string& subtitle);
    bool read() const { return m_read; }
    void setRead(bool read);
    bool best() const { return m_best; }
    void setBest(bool best);
    bool isKestrolanExclusive() const { return m_isKestrolanExclusive; }
    void setIsKestrolanExclusive(bool exclusive);
    bool isMarketMover() const { return m_isMarketMover; }
    void setIsMarketMover(bool marketMover);
    void updateExclusiveImage();

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& subtitleLabel() const { return m_subtitleLabel; }
    const std::shared_ptr<platform::ui::ImageView>& badge() const { return m_badge; }

    void setup() override;
    void layoutSubviews() override;

protected:
    // Builds the views once, when the cell is made.
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<platform::ui::Label> m_subtitleLabel;
    std::shared_ptr<platform::ui::ImageView> m_badge;
    bool m_read = false;
    bool m_best = false;
    bool m_isKestrolanExclusive = false;
    bool m_isMarketMover = false;
};
