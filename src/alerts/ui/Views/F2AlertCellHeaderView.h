#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace DurirUzidido::DataLayer {
class Alert;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui
class F2ACAlertActionDelegate;

// The band at the top of every alert cell: time (and date, for an alert not of today), the kind of
// alert, the suggested mark, and the star and share buttons. In detail mode there is no mark and
// no button. Views from the layout "F2AlertCellHeaderView" (40 points high). Main thread only.
class F2AlertCellHeaderView : public platform::ui::View {
public:
    static constexpr double kHeight = 40;

    // A new header from its layout.
    static std::shared_ptr<F2AlertCellHeaderView> headerView();
    using View::View;

    void awakeFromNib();
    void layoutSubviews() override;
    void configureWithAlert(const DurirUzidido::DataLayer::Alert* alert);
    void setHighlightedColors(bool highlighted);
    // The star button's action: the delegate's answer becomes the button's state.
    void star();
    void share();
    void setStarred(bool starred);
    void setSuggested(bool suggested);
    bool inDetailView() const { return m_inDetailView; }
    void setInDetailView(bool inDetailView);

    std::shared_ptr<F2ACAlertActionDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ACAlertActionDelegate> delegate) { m_delegate = std::move(delegate); }

    std::shared_ptr<platform::ui::Label> timeLabel() const { return m_timeLabel.lock(); }
    std::shared_ptr<platform::ui::Label> dateLabel() const { return m_dateLabel.lock(); }
    std::shared_ptr<platform::ui::Label> typeLabel() const { return m_typeLabel.lock(); }
    std::shared_ptr<platform::ui::ImageView> suggestedBadge() const { return m_suggestedBadge.lock(); }
    std::shared_ptr<platform::ui::Button> starButton() const { return m_starButton.lock(); }
    std::shared_ptr<platform::ui::Button> shareButton() const { return m_shareButton.lock(); }
    std::shared_ptr<platform::ui::Label> suggestedLabel() const { return m_suggestedLabel.lock(); }
    std::shared_ptr<platform::ui::View> buttonContainer() const { return m_buttonContainer.lock(); }
    std::shared_ptr<platform::ui::View> buttonBackgroundView() const { return m_buttonBackgroundView.lock(); }

private:
    std::weak_ptr<platform::ui::Label> m_timeLabel;
    std::weak_ptr<platform::ui::Label> m_dateLabel;
    std::weak_ptr<platform::ui::Label> m_typeLabel;
    std::weak_ptr<platform::ui::ImageView> m_suggestedBadge;
    std::weak_ptr<platform::ui::Button> m_starButton;
    std::weak_ptr<platform::ui::Button> m_shareButton;
    std::weak_ptr<platform::ui::Label> m_suggestedLabel;
    std::weak_ptr<platform::ui::View> m_buttonContainer;
    std::weak_ptr<platform::ui::View> m_buttonBackgroundView;
    bool m_inDetailView = false;
    std::weak_ptr<F2ACAlertActionDelegate> m_delegate;
};
