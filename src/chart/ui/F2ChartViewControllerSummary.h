#pragma once

#include "src/chart/ui/F2ChartViewController.h"

namespace platform::ui {
class Button;
}

// The small chart inside the phone's quote screen: always the whole fetched range, the range and
// period labels, the High and Low of the visible data and an expand mark. No gestures of its own.
class F2ChartViewControllerSummary : public F2ChartViewController {
public:
    static std::shared_ptr<F2ChartViewControllerSummary> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                       const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2ChartViewControllerSummary> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                       const std::shared_ptr<F2UserContext>& userContext,
                                                                       F2ChartScreenServices services);
    F2ChartViewControllerSummary(const std::shared_ptr<QuoteSecurityModel>& model,
                                 const std::shared_ptr<F2UserContext>& userContext, F2ChartScreenServices services);

    // The orientation is not used.
    double prefferedHeightForOrientation(int orientation) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void chartControllerWillUpdate(F2MultiChartController& controller) override;
    void chartControllerDidUpdate(F2MultiChartController& controller) override;

    const std::shared_ptr<platform::ui::Label>& highLabel() const { return highLabel_; }
    const std::shared_ptr<platform::ui::Label>& lowLabel() const { return lowLabel_; }
    const std::shared_ptr<platform::ui::View>& highBox() const { return highBox_; }
    const std::shared_ptr<platform::ui::View>& lowBox() const { return lowBox_; }
    const std::shared_ptr<platform::ui::Button>& expandButton() const { return expandButton_; }

private:
    std::shared_ptr<platform::ui::View> highBox_;
    std::shared_ptr<platform::ui::View> lowBox_;
    std::shared_ptr<platform::ui::Label> highLabel_;
    std::shared_ptr<platform::ui::Label> lowLabel_;
    std::shared_ptr<platform::ui::Button> expandButton_;
};
