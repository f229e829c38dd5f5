#pragma once

#include <vector>

#include "src/alerts/ui/Cells/F2AlertCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui
class F2ECOAlertWrapper;

// An economic release alert: "country: text" and the release's figures (period, prior, survey
// with its mean, high and low, revised, and, for alerts of subscription type 4 with a surprise,
// the surprise in standard deviations).
class F2ECOCell : public F2AlertCell {
public:
    static constexpr const char* kReuseIdentifier = "F2ECOCell";
    // What the measured height counts for the header band.
    static constexpr double kHeaderAllowance = 40;

    static std::shared_ptr<F2ECOCell> cell();
    using F2AlertCell::F2AlertCell;

    void awakeFromNib() override;
    void configureWithAlert(const Alert* alert) override;
    void layoutSubviews() override;
    platform::ui::Size sizeWithAlert(const Alert* alert) override;
    void setHighlightedColors(bool highlighted) override;
    void createAlert();
    std::shared_ptr<F2ECOAlertWrapper> safeAlert() const;

    using LabelRef = std::shared_ptr<platform::ui::Label>;
    const std::vector<LabelRef>& labels() const { return m_labels; }
    const std::vector<LabelRef>& values() const { return m_values; }
    LabelRef topline, observationPeriod, obV, prior, pV, survey, surveyV, averages, revised, rV, surprise, surpriseV, stdDev;
    std::shared_ptr<platform::ui::ImageView> surpriseImage;

protected:
    void takeOutlets(const platform::ui::LayoutFile& layout) override;

private:
    void bind(const Alert* alert);
    std::vector<LabelRef> m_labels;
    std::vector<LabelRef> m_values;
};
