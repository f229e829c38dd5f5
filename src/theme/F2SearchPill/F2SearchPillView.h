#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}
class F2SearchPillItem;
class F2SearchPillTokenView;
class F2SearchPillViewDelegate;

// The criteria of the current search as a wrapping row of pills. It grows and shrinks with them
// and tells its delegate its new height; tapping a removable pill offers "Remove", which drops
// the criterion and tells the delegate. On the tablet the row begins with "Criteria". Main thread
// only.
class F2SearchPillView : public platform::ui::View {
public:
    using Items = std::vector<std::shared_ptr<F2SearchPillItem>>;

    static std::shared_ptr<F2SearchPillView> create(const platform::ui::Rect& frame = {});
    explicit F2SearchPillView(const platform::ui::Rect& frame = {});
    ~F2SearchPillView() override;

    const Items& criteriaItems() const;
    // Rebuilds the pills unless the list holds the same items as before.
    void setCriteriaItems(const Items& items);
    void removeItem(const std::shared_ptr<F2SearchPillItem>& item);

    bool noCriteriaMessage() const { return _noCriteriaMessage; }
    void setNoCriteriaMessage(bool show) { _noCriteriaMessage = show; }
    std::shared_ptr<F2SearchPillViewDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(std::weak_ptr<F2SearchPillViewDelegate> delegate) { _delegate = std::move(delegate); }
    double minimumHeight() const { return _minimumHeight; }
    void setMinimumHeight(double height) { _minimumHeight = height; }
    double subviewPadding() const { return _subviewPadding; }
    void setSubviewPadding(double padding) { _subviewPadding = padding; }

    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::ui::Label>& criteriaLabel() const { return m_criteriaLabel; }

    static std::shared_ptr<platform::ui::Label> criteriaLabelWithText(const std::string& text);
    std::shared_ptr<F2SearchPillTokenView> tokenViewForCriteriaItem(const std::shared_ptr<F2SearchPillItem>& item);
    static void clearAllSubviewsOfView(platform::ui::View& view);

    void layoutSubviews() override;

private:
    void setup();

    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::Label> m_criteriaLabel;
    bool _noCriteriaMessage = false;
    std::weak_ptr<F2SearchPillViewDelegate> _delegate;
    double _minimumHeight = 0;
    double _subviewPadding = 5;
    std::optional<Items> _criteriaItems;  // none before the first list
};
