/*
 * Delivers each touch phase of a clear, auto-resizing view in two steps: first to the base View
 * handling when the phase's option bit asks for it, then to the block stored for that phase.
 * Blocks and options sit in arrays indexed by Phase and share one mutex, which is held only for
 * the lookup or the store.
 */
#include "src/uihelpers/Gestures/F2InputForwardingView.h"

std::shared_ptr<F2InputForwardingView> F2InputForwardingView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2InputForwardingView>(frame);
}

F2InputForwardingView::F2InputForwardingView(const platform::ui::Rect& frame) : View(frame) {
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    setBackgroundColor(platform::ui::Color::clear());
    setOpaque(false);
}

void F2InputForwardingView::setBlock(Phase phase, Block block) {
    std::lock_guard lock(m_propertiesMutex);
    m_blocks[phase] = std::move(block);
}

// Returns a copy, so the caller can run it after the lock is released even if setBlock replaces
// the stored one meanwhile.
F2InputForwardingView::Block F2InputForwardingView::block(Phase phase) const {
    std::lock_guard lock(m_propertiesMutex);
    return m_blocks[phase];
}

// Replaces the whole mask: 0 stops passing touches on, while 3 still does, since 3 & 1 is 1.
void F2InputForwardingView::setOptions(Phase phase, std::int32_t options) {
    std::lock_guard lock(m_propertiesMutex);
    m_options[phase] = options;
}

std::int32_t F2InputForwardingView::options(Phase phase) const {
    std::lock_guard lock(m_propertiesMutex);
    return m_options[phase];
}

bool F2InputForwardingView::passesOn(Phase phase) const { return (options(phase) & kPassTouchesOn) != 0; }

// A phase without a block yields an empty function, which tests false and is skipped.
void F2InputForwardingView::runBlock(Phase phase, const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    // Called outside the lock: the block may set properties of this view.
    if (auto handler = block(phase)) handler(*this, touches, event);
}

void F2InputForwardingView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    // The option is read before the block runs, so a block that changes it affects only later
    // events.
    if (passesOn(Began)) View::touchesBegan(touches, event);
    runBlock(Began, touches, event);
}

void F2InputForwardingView::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    if (passesOn(Moved)) View::touchesMoved(touches, event);
    runBlock(Moved, touches, event);
}

void F2InputForwardingView::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    if (passesOn(Ended)) View::touchesEnded(touches, event);
    runBlock(Ended, touches, event);
}

void F2InputForwardingView::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    if (passesOn(Cancelled)) View::touchesCancelled(touches, event);
    runBlock(Cancelled, touches, event);
}
