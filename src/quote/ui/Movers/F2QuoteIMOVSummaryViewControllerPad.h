#pragma once

#include <memory>

#include "platform/ui/ViewController.h"
#include "src/datagrid/viewlib/F2ViewLibViewControllerDelegate.h"

class F2QuoteIMOVViewController;
class F2QuoteViewControllerDelegate;
class F2UserContext;
class QuoteSecurityModel;

namespace platform::ui {
class Button;
class Label;
}  // namespace platform::ui

// The pad quote screen's movers panel: a title, "see more", and the short movers grid, which it
// grows to; a tap on the grid or "see more" pushes the full movers screen on the quote's detail
// stack. The model and the user context are the quote screen's (held weakly).
class F2QuoteIMOVSummaryViewControllerPad : public platform::ui::ViewController, public F2ViewLibViewControllerDelegate {
public:
    static constexpr const char* kTitle = "MOVERS";
    static constexpr const char* kSeeMoreTitle = "See More";

    static std::shared_ptr<F2QuoteIMOVSummaryViewControllerPad> initWithSecurityModel(
        const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext);
    F2QuoteIMOVSummaryViewControllerPad(const std::shared_ptr<QuoteSecurityModel>& model,
                                        const std::shared_ptr<F2UserContext>& userContext);
    ~F2QuoteIMOVSummaryViewControllerPad() override;

    void refresh(bool force);
    void seeMorePressed();
    void pushDetailedView();
    void newDataAvailableForViewController(F2ViewLibViewController& screen, F2MarketDataSource& dataSource) override;

    void loadView() override;
    void viewDidLoad() override;
    // Lets go of the outlets with the view; the platform no longer unloads views, so this only
    // matters if it ever does again.
    void viewDidUnload() override;

    std::shared_ptr<F2QuoteViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2QuoteViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<F2QuoteIMOVViewController>& dataViewController() const { return m_dataViewController; }
    const std::shared_ptr<platform::ui::Label>& IMOVTitleLabel() const { return IMOVTitleLabel_; }
    const std::shared_ptr<platform::ui::Button>& seeMoreButton() const { return seeMoreButton_; }
    const std::shared_ptr<platform::ui::View>& dataView() const { return dataView_; }

private:
    std::weak_ptr<QuoteSecurityModel> m_securityModel;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2QuoteIMOVViewController> m_dataViewController;
    std::shared_ptr<platform::ui::Label> IMOVTitleLabel_;
    std::shared_ptr<platform::ui::Button> seeMoreButton_;
    std::shared_ptr<platform::ui::View> dataView_;
    std::weak_ptr<F2QuoteViewControllerDelegate> delegate_;
};
