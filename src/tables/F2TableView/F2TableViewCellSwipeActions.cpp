// The swipe side of F2TableViewCell: the pan with its dead zone and thresholds, opening and
// closing, one open cell per table.
#include <cmath>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButtonCollectionView.h"

// Takes the whole offset from the resting place, not a step: the transform is replaced each time,
// so the stored number and the cell's place stay equal.
void F2TableViewCell::setSwipeTranslation(double x) {
    swipeTranslation_ = x;
    setTransform(platform::ui::AffineTransform::translation(x, 0));
}

// While the cell is editing, or before it has a strip, nothing changes and completion is not
// called. The same goes for a value that is neither closed nor one of the two sides, which
// handleOpeningSwipe turns away.
void F2TableViewCell::setSwipeState(unsigned state, bool animated, std::function<void()> completion) {
    if (isEditing() || !swipeButtonsView_) return;
    if (state == kSwipeClosed) {
        handleClosingSwipe(animated, std::move(completion));
    } else {
        handleOpeningSwipe(state, animated, std::move(completion));
    }
}

// Puts the cell at rest at once. handleClosingSwipe calls it when its slide is over, and clearing
// swipeAnimationActive_ here lets pans in again after a close.
void F2TableViewCell::clearSwipeState() {
    swipeState_ = kSwipeClosed;
    setSwipeTranslation(0);
    swipeAnimationActive_ = false;
    userIsSwiping_ = false;
    isOpening_ = false;
    isOpen_ = false;
    if (swipeButtonsView_) swipeButtonsView_->removeFromSuperview();
    if (auto super = superview()) super->setNeedsDisplay();
}

// A drag against the open side means closing, not opening the other side. With the right buttons
// open, x = 5 gives closed; from closed, x = 5 gives left and x = -5 gives right. Zero counts as a
// drag to the left.
unsigned F2TableViewCell::stateFromTranslation(double x) const {
    if (x > 0) return swipeState_ == kSwipeRightButtons ? kSwipeClosed : kSwipeLeftButtons;
    return swipeState_ == kSwipeLeftButtons ? kSwipeClosed : kSwipeRightButtons;
}

// Refills the one strip that both sides share. A side without buttons returns early and leaves the
// strip as it was; the closed state empties it.
void F2TableViewCell::createSwipeButtonsViewForState(unsigned state) {
    if (state == kSwipeLeftButtons && leftSwipeButtons_.empty()) return;
    if (state == kSwipeRightButtons && rightSwipeButtons_.empty()) return;
    swipeButtonsView_->removeFromSuperview();
    swipeButtonsView_->setLayoutRightToLeft(state == kSwipeRightButtons);
    swipeButtonsView_->removeAllSwipeButtons();
    const SwipeButtons* buttons = state == kSwipeLeftButtons ? &leftSwipeButtons_ : state == kSwipeRightButtons ? &rightSwipeButtons_ : nullptr;
    if (buttons) {
        for (const auto& button : *buttons) swipeButtonsView_->addSwipeButton(button);
    }
    layoutSwipeButtonsView();
    // The strip is a sibling below the cell, not a child, so it stays in place while the cell's
    // transform slides the cell off it.
    if (auto super = superview()) super->insertSubviewBelow(swipeButtonsView_, this);
}

void F2TableViewCell::layoutSwipeButtonsView() {
    // Bounds and center are copied rather than the frame, because the frame of a translated cell
    // is shifted with it.
    swipeButtonsView_->setBounds(bounds());
    swipeButtonsView_->setCenter(center());
    swipeButtonsView_->setNeedsLayout();
    // Layout is forced now because the strip works out its button width in layoutSubviews, and
    // handleOpeningSwipe reads totalWidth straight afterwards.
    swipeButtonsView_->layoutIfNeeded();
    swipeButtonsView_->setHidden(false);
}

// Acts on the change from false to true only: the moment a drag becomes a real swipe, the other
// visible cells that are not closed start closing, which keeps one open cell per table.
void F2TableViewCell::setUserIsSwiping(bool swiping) {
    if (swiping == userIsSwiping_) return;
    userIsSwiping_ = swiping;
    if (!swiping) return;
    auto table = superTableView();
    if (!table) return;
    for (const auto& cell : table->visibleCells()) {
        auto themed = std::dynamic_pointer_cast<F2TableViewCell>(cell);
        if (themed && themed.get() != this && themed->swipeState() != kSwipeClosed) themed->setSwipeState(kSwipeClosed, true);
    }
}

// A cell outside a table counts as still.
bool F2TableViewCell::tableIsStill() const {
    auto table = superTableView();
    return !table || (!table->isDragging() && !table->isDecelerating());
}

void F2TableViewCell::gestureRecognizerDidPan(platform::ui::PanGestureRecognizer& recognizer) {
    // Holds the cell alive until the handler returns, whatever the delegate or a completion
    // releases meanwhile.
    auto self = sharedAs<F2TableViewCell>();
    // Checked before the animation flag, so a scrolling table snaps the cell shut even in the
    // middle of a slide.
    if (!tableIsStill()) {
        setSwipeState(kSwipeClosed, false);
        return;
    }
    if (swipeAnimationActive_) return;
    switch (recognizer.state()) {
        case platform::ui::GestureState::Began:
            handlePanningStart(recognizer);
            break;
        case platform::ui::GestureState::Changed:
            handlePanningChange(recognizer);
            break;
        case platform::ui::GestureState::Ended:
        case platform::ui::GestureState::Cancelled:
            handlePanningEnd(recognizer);
            break;
        default:
            break;
    }
}

// Picks the side and fills the strip before the cell moves. isOpening_ remembers whether the drag
// began from a closed cell, and handlePanningEnd chooses its threshold by it.
void F2TableViewCell::handlePanningStart(platform::ui::PanGestureRecognizer& recognizer) {
    unsigned target = stateFromTranslation(recognizer.translationIn(this).x);
    if (swipeState_ != kSwipeClosed) {
        isOpening_ = false;
    } else {
        isOpening_ = true;
        createSwipeButtonsViewForState(target);
    }
    swipeState_ = target;
    setSelected(false);
    userIsSwiping_ = false;
}

void F2TableViewCell::handlePanningChange(platform::ui::PanGestureRecognizer& recognizer) {
    // The recognizer reports only what was added since its last reset. With the cell at 20, a
    // change of 5 gives 25; after the reset a further 4 gives 29.
    double x = swipeTranslation_ + recognizer.translationIn(this).x;
    if (!userIsSwiping_) {
        // Returning before the reset lets small movements add up until they leave the dead zone.
        if (std::fabs(x) <= kSwipeDeadZone) return;
        setUserIsSwiping(true);
    }
    recognizer.setTranslation({0, 0}, this);
    // The drag may cross zero, or go on outwards after handlePanningStart chose closed, so the
    // side is settled again from the sign of x and the strip refilled to match.
    if (x > 0 && swipeState_ != kSwipeLeftButtons) {
        if (!leftSwipeButtons_.empty()) createSwipeButtonsViewForState(kSwipeLeftButtons);
        swipeState_ = kSwipeLeftButtons;
    }
    if (x < 0 && swipeState_ != kSwipeRightButtons) {
        if (!rightSwipeButtons_.empty()) createSwipeButtonsViewForState(kSwipeRightButtons);
        swipeState_ = kSwipeRightButtons;
    }
    // A side without buttons holds the cell at zero, since there is nothing to uncover.
    if ((swipeState_ == kSwipeLeftButtons && leftSwipeButtons_.empty()) || (swipeState_ == kSwipeRightButtons && rightSwipeButtons_.empty())) x = 0;
    setSwipeTranslation(x);
}

void F2TableViewCell::handlePanningEnd(platform::ui::PanGestureRecognizer& recognizer) {
    userIsSwiping_ = false;
    // A drag from closed needs only the fixed distance to stay open. A drag on an open cell must
    // leave it further out than a share of the strip's width, or it closes.
    double threshold = isOpening_ ? kSwipeOpenThreshold : std::max(kSwipeOpenThreshold, kSwipeCloseRatio * swipeButtonsView_->totalWidth());
    if (std::fabs(swipeTranslation_) < threshold) {
        setSwipeState(kSwipeClosed, true);
    } else {
        setSwipeState(swipeState_, true);
    }
    isOpening_ = false;
    recognizer.setTranslation({0, 0}, this);
}

void F2TableViewCell::handleOpeningSwipe(unsigned direction, bool animated, std::function<void()> completion) {
    if (direction != kSwipeRightButtons && direction != kSwipeLeftButtons) return;
    // The width is read once the strip holds this side's buttons, so that a cell opened by the
    // program before any pan slides by its buttons' width, not by the strip's last one.
    createSwipeButtonsViewForState(direction);
    double width = swipeButtonsView_->totalWidth();
    // Two buttons of 55 make a width of 110: the right side slides the cell to -110, the left side
    // to 110.
    double target = direction == kSwipeRightButtons ? -width : width;
    // Pans are ignored from here until finish clears the flag, so a finger cannot fight the
    // animation.
    swipeAnimationActive_ = true;
    std::weak_ptr<F2TableViewCell> weak = sharedAs<F2TableViewCell>();
    // Shared by both paths below. The cell is held weakly, so if it is gone by the end of the
    // animation, completion is not called.
    auto finish = [weak, direction, completion = std::move(completion)](bool) {
        auto cell = weak.lock();
        if (!cell) return;
        cell->swipeAnimationActive_ = false;
        cell->swipeState_ = direction;
        cell->isOpen_ = true;
        if (completion) completion();
    };
    if (animated) {
        platform::ui::View::animate(kSwipeAnimationDuration, 0, platform::ui::ViewAnimationOptions::CurveEaseOut,
                                    [weak, target] {
                                        if (auto cell = weak.lock()) cell->setSwipeTranslation(target);
                                    },
                                    finish);
    } else {
        setSwipeTranslation(target);
        finish(true);
    }
}

void F2TableViewCell::handleClosingSwipe(bool animated, std::function<void()> completion) {
    swipeAnimationActive_ = true;
    std::weak_ptr<F2TableViewCell> weak = sharedAs<F2TableViewCell>();
    // The order matters: the state is cleared first, so the delegate and then completion both find
    // the cell closed with its strip removed. swipeButtonWithAction relies on this to run its
    // action after the close.
    auto finish = [weak, completion = std::move(completion)](bool) {
        auto cell = weak.lock();
        if (!cell) return;
        cell->clearSwipeState();
        if (auto d = cell->delegate()) d->tableViewCellDidCloseSwipeItems(*cell);
        if (completion) completion();
    };
    if (animated) {
        platform::ui::View::animate(kSwipeAnimationDuration, 0, platform::ui::ViewAnimationOptions::CurveEaseOut,
                                    [weak] {
                                        if (auto cell = weak.lock()) cell->setSwipeTranslation(0);
                                    },
                                    finish);
    } else {
        setSwipeTranslation(0);
        finish(true);
    }
}

// Turns away recognizers attached to some other view.
bool F2TableViewCell::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
    return recognizer.view().get() == this;
}

bool F2TableViewCell::shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) {
    (void)recognizer;
    (void)touch;
    auto d = delegate();
    if (!d) return false;
    bool a = !swipeAnimationActive_ && !isEditing();
    std::optional<bool> answer;
    // Without a strip the delegate is not asked, and a missing answer counts as no in the return
    // below.
    if (swipeButtonsView_) answer = d->tableViewCellWillStartSwiping(*this);
    bool b = tableIsStill();
    return answer.value_or(false) && a && b;
}

bool F2TableViewCell::shouldRecognizeSimultaneously(platform::ui::GestureRecognizer& recognizer, platform::ui::GestureRecognizer& other) {
    (void)recognizer;
    (void)other;
    // Once the drag has left the dead zone, other gestures may no longer run beside it.
    return !userIsSwiping_ && tableIsStill();
}

// Returns whether a visible cell was found not closed. The closing is animated, so those cells are
// usually still sliding when this returns.
bool F2TableViewCell::closeSwipeActions(platform::ui::TableView& tableView) {
    bool closed = false;
    for (const auto& cell : tableView.visibleCells()) {
        auto themed = std::dynamic_pointer_cast<F2TableViewCell>(cell);
        if (themed && themed->swipeState() != kSwipeClosed) {
            themed->setSwipeState(kSwipeClosed, true);
            closed = true;
        }
    }
    return closed;
}
