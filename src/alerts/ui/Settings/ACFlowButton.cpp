/*
 * Adds an included state to a button by swapping its normal picture; each state setter ends in
 * stateWasUpdated, which picks the picture again.
 */
#include "src/alerts/ui/Settings/ACFlowButton.h"

using namespace platform::ui;

std::shared_ptr<ACFlowButton> ACFlowButton::create(const Rect& frame) { return std::make_shared<ACFlowButton>(frame); }

ACFlowButton::ACFlowButton(const Rect& frame) : Button(ButtonType::Custom, frame) {}

void ACFlowButton::setIncluded(bool included) {
    // Sets or clears the one bit 0x10000 and leaves other custom bits alone.
    m_customState = included ? (m_customState | kIncludedState) : (m_customState & ~kIncludedState);
    stateWasUpdated();
}

void ACFlowButton::setIncludedImage(std::shared_ptr<Image> image) {
    m_includedImage = std::move(image);
    stateWasUpdated();
}

void ACFlowButton::setSelected(bool selected) {
    Button::setSelected(selected);
    stateWasUpdated();
}

void ACFlowButton::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    stateWasUpdated();
}

void ACFlowButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    stateWasUpdated();
}

void ACFlowButton::stateWasUpdated() {
    // The normal picture stands for the included one while the step is included.
    if (!m_plainKept) {
        // Taken once, at the first state change, so the normal picture must be set before that;
        // one set later is replaced at the next update.
        m_plainImage = image(ControlState::Normal);
        m_plainKept = true;
    }
    setImage(isIncluded() && m_includedImage ? m_includedImage : m_plainImage, ControlState::Normal);
    setNeedsLayout();
}
