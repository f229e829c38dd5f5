#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/View.h"

class ACFlowButton;

// The volume control of "View Options": five steps (levels 0 to 4); the steps below the selected
// one show as included. Touching or dragging over a step selects it. From the layout
// "F2FlowSelectorView".
class F2FlowSelectorView : public platform::ui::View {
public:
    static std::shared_ptr<F2FlowSelectorView> f2ACFlowSelectorView();
    using View::View;

    void awakeFromNib();
    void layoutSubviews() override;
    void selectButton(const std::shared_ptr<ACFlowButton>& button);
    // A level outside the steps selects none (and tells nobody).
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selectedIndex; }
    // The pan's location: the first step under it is selected.
    void didPanTo(platform::ui::Point location);
    const std::vector<std::shared_ptr<ACFlowButton>>& buttonCollection() const { return m_buttonCollection; }
    // The steps in level order. Their touch-down is wired where they are made (the layout), as
    // with the steps of the layout file.
    void setButtonCollection(std::vector<std::shared_ptr<ACFlowButton>> buttons) { m_buttonCollection = std::move(buttons); }
    std::function<void(int)> onChanged;

private:
    std::vector<std::shared_ptr<ACFlowButton>> m_buttonCollection;
    int m_selectedIndex = -1;
};
