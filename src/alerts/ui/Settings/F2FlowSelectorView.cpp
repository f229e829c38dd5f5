/*
 * Builds a row of step buttons from a layout and turns touches and drags over them into one
 * selected level. The factory loads the layout, collects the buttons in order, wires their
 * touch-down and the pan recognizer, and then has the pictures set. Touches, drags and
 * setSelectedIndex with a valid level end in selectButton, which repaints the whole row, stores
 * the level and calls onChanged.
 */
#include "src/alerts/ui/Settings/F2FlowSelectorView.h"

#include <iterator>

#include <cstdio>
#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "src/alerts/ui/Settings/ACFlowButton.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2FlowSelectorView> F2FlowSelectorView::f2ACFlowSelectorView() {
    // Registered once per process, and before the load, so that the layout's class names resolve
    // to these makers.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2FlowSelectorView", [](const Rect& frame) { return std::make_shared<F2FlowSelectorView>(frame); });
        LayoutFile::registerViewClass("ACFlowButton", [](const Rect& frame) { return ACFlowButton::create(frame); });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2FlowSelectorView");
    auto selector = std::dynamic_pointer_cast<F2FlowSelectorView>(layout.rootView());
    if (!selector) throw std::logic_error("F2FlowSelectorView: the layout's root is no selector");
    std::vector<std::shared_ptr<ACFlowButton>> buttons;
    // Outlets are read as button0, button1 and so on up to the first one missing: with button0,
    // button1 and button3, two are taken.
    for (int i = 0;; ++i) {
        auto button = std::dynamic_pointer_cast<ACFlowButton>(layout.outlet("button" + std::to_string(i)));
        if (!button) break;
        buttons.push_back(button);
    }
    selector->setButtonCollection(std::move(buttons));
    // Weak captures, because the selector holds its buttons and recognizer and these hold the
    // closures: strong ones would keep them all alive in a cycle.
    std::weak_ptr<F2FlowSelectorView> weak = selector;
    for (const auto& button : selector->m_buttonCollection) {
        std::weak_ptr<ACFlowButton> weakButton = button;
        button->addAction(ControlEvents::TouchDown, [weak, weakButton](Control&, const Event*) {
            auto self = weak.lock();
            auto pressed = weakButton.lock();
            if (self && pressed) self->selectButton(pressed);
        });
    }
    selector->addGestureRecognizer(PanGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self) return;
        if (recognizer.state() == GestureState::Changed || recognizer.state() == GestureState::Ended) self->didPanTo(recognizer.locationIn(self.get()));
    }));
    // Last, since the pictures go to the buttons collected above.
    selector->awakeFromNib();
    return selector;
}

void F2FlowSelectorView::awakeFromNib() {
    setBackgroundColor(F2ACUI::isPad() ? Color::clear() : UIColorF2Theme::F2tableViewCellBackgroundColor());
    // Each step's pictures by their whole names, so that the bundle check sees every one.
    static const char* const kStepImages[][2] = {
        {"af_volume_01_on.png", "af_volume_01_selected.png"}, {"af_volume_02_on.png", "af_volume_02_selected.png"},
        {"af_volume_03_on.png", "af_volume_03_selected.png"}, {"af_volume_04_on.png", "af_volume_04_selected.png"},
        {"af_volume_05_on.png", "af_volume_05_selected.png"},
    };
    for (std::size_t i = 0; i < m_buttonCollection.size() && i < std::size(kStepImages); ++i) {
        m_buttonCollection[i]->setIncludedImage(Image::named(kStepImages[i][0]));
        m_buttonCollection[i]->setImage(Image::named(kStepImages[i][1]), ControlState::Selected);
    }
}

void F2FlowSelectorView::layoutSubviews() {
    if (F2ACUI::isPad() && superview()) {
        F2Utils::setWidth(this, 320);
        F2Utils::setRight(this, superview()->bounds().size.width - 44);
    }
    View::layoutSubviews();
}

// Selecting index 2 of five marks 0 and 1 included and 2 selected, and clears 3 and 4. A button
// outside the collection changes nothing. onChanged runs last, when selectedIndex() already gives
// the new level, and it runs even if the level is the same as before.
void F2FlowSelectorView::selectButton(const std::shared_ptr<ACFlowButton>& button) {
    int index = -1;
    for (std::size_t i = 0; i < m_buttonCollection.size(); ++i) {
        if (m_buttonCollection[i] == button) index = static_cast<int>(i);
    }
    if (index < 0) return;
    for (std::size_t i = 0; i < m_buttonCollection.size(); ++i) {
        m_buttonCollection[i]->setSelected(false);
        m_buttonCollection[i]->setIncluded(static_cast<int>(i) < index);
    }
    button->setSelected(true);
    m_selectedIndex = index;
    if (onChanged) onChanged(index);
}

// A level in range goes through selectButton and so calls onChanged too; a handler that always
// sets the level again from there would recurse.
void F2FlowSelectorView::setSelectedIndex(int index) {
    m_selectedIndex = index;
    if (index < 0 || index >= static_cast<int>(m_buttonCollection.size())) {
        for (const auto& button : m_buttonCollection) {
            button->setSelected(false);
            button->setIncluded(false);
        }
        return;
    }
    selectButton(m_buttonCollection[static_cast<std::size_t>(index)]);
}

// The point is converted into each button's own coordinates before the hit test. A drag outside
// the steps keeps the last selection.
void F2FlowSelectorView::didPanTo(Point location) {
    for (const auto& button : m_buttonCollection) {
        const auto inside = convertPoint(location, button.get());
        if (button->hitTest(inside, nullptr)) {
            selectButton(button);
            return;
        }
    }
}
