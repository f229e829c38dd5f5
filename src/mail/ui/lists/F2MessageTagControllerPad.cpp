/*
 * Runs the picker's stay over a split view, from pinning the panes to putting the reader back.
 * Appearing saves the current layout and calls shrinkMessage, which swaps the reader's content for
 * a snapshot and records what must be restored. Apply and Cancel leave through unshrinkMessage and
 * close, while a chosen row passes through moveSelectedRow, pulseTableViewCell and
 * dismissTagControllerAfterMoveOfTag, each started when the animation before it ends. These paths
 * share m_msgNav, m_messageImageView and m_shrunk. The reader's title and button, and the split
 * layout, come back in the disappearance callbacks, whichever path was taken.
 */
#include "src/mail/ui/lists/F2MessageTagControllerPad.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Path.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/tables/F2TableView/F2TableView.h"

using namespace platform::ui;

namespace {

// The pinned layout: master and detail side by side.
constexpr int kPinnedLayout = 1;

// Climbs the parent chain starting with the screen itself, so a user view controller passed in is
// its own answer. A null screen, or a chain without such a controller, gives null, which callers
// have to check.
std::shared_ptr<F2UserViewController> userViewControllerOf(const std::shared_ptr<ViewController>& screen) {
    for (auto c = screen; c; c = c->parentViewController()) {
        if (auto user = std::dynamic_pointer_cast<F2UserViewController>(c)) return user;
    }
    return nullptr;
}

}  // namespace

// The methods here call shared_from_this(), so the object has to be owned by a shared_ptr from the
// start, as make_shared ensures.
std::shared_ptr<F2MessageTagControllerPad> F2MessageTagControllerPad::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                             F2MessageHeader::Ptr header,
                                                                             std::shared_ptr<F2MessageService> service, int taggingMode) {
    return std::make_shared<F2MessageTagControllerPad>(userContext, std::move(header), std::move(service), taggingMode);
}

// Both sides lose the same share of the width, which keeps the horizontal centre, while the height
// shrinks from the bottom alone. For {0, 0, 1000, 800} and 0.94 the inset is 60, so the result is
// {60, 0, 880, 752}, still centred on x 500. The factor must stay above 0.5, where the width
// reaches zero.
Rect F2MessageTagControllerPad::shrunkFrame(const Rect& frame, double factor) {
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    return {x + w * (1 - factor), y, w - 2 * w * (1 - factor), h * factor};
}

std::string F2MessageTagControllerPad::shrunkTitle() const {
    return isMove() ? "Tap on an item to move this message" : "Tap on items to label this message";
}

void F2MessageTagControllerPad::viewDidLoad() {
    F2MessageTagController::viewDidLoad();
    if (tableView()) {
        tableView()->setFrame(view()->bounds());
        view()->addSubview(tableView());
    }
    // The controller owns the buttons and the buttons own these closures, so a strong pointer here
    // would form a cycle that keeps the controller alive.
    std::weak_ptr<F2MessageTagControllerPad> weak = std::static_pointer_cast<F2MessageTagControllerPad>(shared_from_this());
    // Labelling lets several rows be ticked before they are committed, hence the button. A move is
    // committed by the row itself in moveSelectedRow.
    if (!isMove()) {
        applyButton_ = F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onApply();
        });
        navigationItem()->setRightBarButtonItem(applyButton_);
    }
    cancelButton_ = BarButtonItem::create("Cancel", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->onCancel();
    });
    navigationItem()->setLeftBarButtonItem(cancelButton_);
}

void F2MessageTagControllerPad::viewWillAppear(bool animated) {
    F2MessageTagController::viewWillAppear(animated);
    if (auto split = F2SplitViewController::f2SplitViewController(std::static_pointer_cast<ViewController>(shared_from_this()))) {
        split->revealMasterAnimated(true);
        split->setUserAdjustsPortraitLayout(false);
        // Read before the pinned layout is set on the next line; afterwards the earlier value
        // would be lost and viewDidDisappear could not tell whether to unpin.
        m_currentLayout = split->currentLayout();
        split->setCurrentLayout(kPinnedLayout, true);
    }
    shrinkMessage();
}

// Finds the toolbar through this controller's parents, so it has an effect only while the picker
// is still inside the user view. Callers that also close the picker call this first.
void F2MessageTagControllerPad::setToolbarMenuEnabled(bool enabled) {
    const auto user = userViewControllerOf(std::static_pointer_cast<ViewController>(shared_from_this()));
    if (user && user->toolbar()) user->toolbar()->setMenuEnabled(enabled);
}

void F2MessageTagControllerPad::setOrientationLocked(bool locked) { stackItem()->setLocksOrientation(locked); }

// Locks the surroundings, saves the reader's title and button, then lays a snapshot over the
// hidden content and animates it down. m_msgNav is refreshed even when the rest is skipped, and
// stays null without a split view, which the later steps take as nothing to restore.
void F2MessageTagControllerPad::shrinkMessage() {
    const auto split = F2SplitViewController::f2SplitViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
    m_msgNav = split ? split->detailNavigationController() : nullptr;
    // A repeated call while shrunk must stop before the title is saved, or the prompt would be
    // stored as the reader's old title.
    if (!m_msgNav || m_shrunk) return;
    setOrientationLocked(true);
    setToolbarMenuEnabled(false);
    if (const auto reader = m_msgNav->visibleViewController()) {
        m_rightItem = reader->navigationItem()->rightBarButtonItem();
        m_oldTitle = reader->title();
        reader->setTitle(shrunkTitle());
        reader->navigationItem()->setRightBarButtonItem(nullptr);
    }
    const auto& content = m_msgNav->contentContainer();
    const auto& actionBar = m_msgNav->actionBarContainer();
    // Without content m_shrunk stays false although the menu and orientation are already locked.
    // The early branch of unshrinkMessage releases both in that case.
    if (!content) return;
    m_messageImageView = ImageView::create(ViewRenderer::snapshot(*content));
    // The snapshot starts right under the action bar when there is one: a bar at y 44 that is 44
    // high gives a top of 88. Otherwise it takes the content's own top.
    const double top = actionBar ? actionBar->frame().maxY() : content->frame().y();
    m_messageImageView->setFrame({content->frame().x(), top, content->bounds().width(), content->bounds().height()});
    m_msgNav->view()->addSubview(m_messageImageView);
    // The content is made transparent, not removed, so bringing it back takes no more than setting
    // its alpha to 1. The picture has to be taken and placed before this.
    content->setAlpha(0);
    m_imageViewOrigFrame = m_messageImageView->frame();
    m_shrunk = true;
    const Rect target = shrunkFrame(m_imageViewOrigFrame, m_shrinkFactor);
    auto snapshot = m_messageImageView;
    auto bar = actionBar;
    View::animate(kShrinkDuration, [snapshot, bar, target] {
        if (bar) bar->setAlpha(0);
        snapshot->setFrame(target);
    });
}

// Grows the snapshot back to the frame saved by shrinkMessage, then swaps the real content in. If
// nothing was shrunk it just releases the menu and orientation at once; otherwise the orientation
// stays locked until the animation ends. The title and right button are left to viewWillDisappear.
void F2MessageTagControllerPad::unshrinkMessage() {
    setToolbarMenuEnabled(true);
    if (!m_shrunk || !m_msgNav || !m_messageImageView) {
        setOrientationLocked(false);
        return;
    }
    // Cleared before the animation starts, so a second call takes the early branch and does not
    // animate the same snapshot again.
    m_shrunk = false;
    auto snapshot = m_messageImageView;
    auto nav = m_msgNav;
    const Rect original = m_imageViewOrigFrame;
    std::weak_ptr<F2MessageTagControllerPad> weak = std::static_pointer_cast<F2MessageTagControllerPad>(shared_from_this());
    View::animate(
        kShrinkDuration, 0, ViewAnimationOptions::None,
        [snapshot, nav, original] {
            snapshot->setFrame(original);
            if (nav->actionBarContainer()) nav->actionBarContainer()->setAlpha(1);
        },
        [weak, snapshot, nav](bool) {
            // The content is shown before the snapshot above it goes, which leaves no empty frame
            // between them. Neither step needs the controller, so they happen even if it has been
            // released.
            if (nav->contentContainer()) nav->contentContainer()->setAlpha(1);
            snapshot->removeFromSuperview();
            if (auto self = weak.lock()) {
                // A new shrinkMessage may have stored another snapshot while this one was
                // animating, and that one must not be dropped.
                if (self->m_messageImageView == snapshot) self->m_messageImageView.reset();
                self->setOrientationLocked(false);
            }
        });
}

// Takes the first way out that applies: the app stack, then the navigation controller, then modal
// dismissal. If none does, nothing happens. The check for the top controller prevents popping some
// other screen that lies above the picker.
void F2MessageTagControllerPad::close() {
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    if (auto stack = F2ViewControllerAppStack::appStack(self)) {
        stack->popViewControllerAnimated(true, F2AppStackContextMaster);
    } else if (auto navigation = navigationController(); navigation && navigation->topViewController() == self) {
        navigation->popViewController(true);
    } else if (presentingViewController()) {
        dismissViewController(true, {});
    }
}

// The tags are applied while the picker is still up; the notification follows from
// viewDidDisappear once it has gone.
void F2MessageTagControllerPad::onApply() {
    applyTags();
    unshrinkMessage();
    close();
}

void F2MessageTagControllerPad::onCancel() {
    unshrinkMessage();
    close();
}

// Changes the message's tags first and animates afterwards, so the move does not depend on the
// flight finishing. The active folder is replaced and other tags stay: with {A, B}, A active and C
// chosen, the result is {B, C}. With no active folder the list becomes {C}.
void F2MessageTagControllerPad::moveSelectedRow(TableViewCell& cell, TableView& table, const std::string& tagId) {
    // A second tap during the flight would start another move. Cancel sits in the navigation item,
    // outside this view, so it needs disabling separately.
    view()->setUserInteractionEnabled(false);
    if (cancelButton_) cancelButton_->setEnabled(false);
    auto& tags = msgTags();
    if (const auto& active = activeFolderId()) {
        tags.erase(std::remove(tags.begin(), tags.end(), *active), tags.end());
    } else {
        tags.clear();
    }
    tags.push_back(tagId);
    applyTags();

    auto self = std::static_pointer_cast<F2MessageTagControllerPad>(shared_from_this());
    auto cellPtr = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    auto tablePtr = std::static_pointer_cast<TableView>(table.shared_from_this());
    // The user view spans both panes; without one (the split view shown alone) the split view does.
    const auto user = userViewControllerOf(std::static_pointer_cast<ViewController>(self));
    const auto split = user ? nullptr : F2SplitViewController::f2SplitViewController(std::static_pointer_cast<ViewController>(self));
    const auto userView = user ? user->view() : split ? split->view() : nullptr;
    if (!m_messageImageView || !m_msgNav || !userView) {
        // Nothing to fly: the row pulses and the picker closes.
        pulseTableViewCell(cell, table, tagId);
        return;
    }
    // The snapshot flies over both panes: into the user view without a jump.
    const Rect inUser = userView->convertRectFrom(m_messageImageView->frame(), m_msgNav->view().get());
    m_messageImageView->removeFromSuperview();
    m_messageImageView->setFrame(inUser);
    userView->addSubview(m_messageImageView);
    const Rect cellInUser = userView->convertRectFrom(cell.frame(), &table);
    const Point end{cellInUser.x() + cellInUser.width() / 2, cellInUser.y() + cellInUser.height() / 2};
    const Point start{inUser.x() + inUser.width() / 2, inUser.y() + inUser.height() / 2};
    // It rises towards the top edge first, then falls into the row.
    Path path;
    path.moveTo(start);
    // The second control point equals the end, which lets the path settle into the row. From (700,
    // 400) to (160, 300), the point halfway along the curve's parameter is (430, 200), higher than
    // both ends.
    path.curveTo({start.x, 0}, end, end);
    auto position = KeyframeAnimation::create("position");
    position->setPath(path);
    position->setCalculationMode(KeyframeCalculationMode::Cubic);
    auto scale = BasicAnimation::create("transform.scale");
    scale->setFromValue(1.0);
    scale->setToValue(0.1);
    auto opacity = KeyframeAnimation::create("opacity");
    opacity->setValues({1.0, 0.6, 0.0});
    // With the 0.7 s flight, opacity falls to 0.6 by 0.42 s and to zero in the remaining 0.28 s,
    // so most of the fading happens near the row.
    opacity->setKeyTimes({0, 0.6, 1});
    auto group = AnimationGroup::create({position, scale, opacity});
    group->setDuration(kFlightDuration);
    // The layer's own position is not changed, so without the held end state the snapshot would
    // jump back to its start before the completion block hides it.
    group->setFillMode(FillMode::Forwards);
    group->setRemovedOnCompletion(false);
    auto snapshot = m_messageImageView;
    std::weak_ptr<F2MessageTagControllerPad> weak = self;
    Transaction::begin();
    // Set before the animation is added so that it covers it. The cell and table are held strongly
    // because the pulse dereferences them; the controller is held weakly, and if it has gone the
    // snapshot is merely hidden.
    Transaction::setCompletionBlock([weak, snapshot, cellPtr, tablePtr, tagId] {
        snapshot->setHidden(true);
        if (auto s = weak.lock()) s->pulseTableViewCell(*cellPtr, *tablePtr, tagId);
    });
    snapshot->layer()->addAnimation(group, kMoveAnimationKey);
    Transaction::commit();
}

void F2MessageTagControllerPad::pulseTableViewCell(TableViewCell& cell, TableView& table, const std::string& tagId) {
    std::weak_ptr<F2MessageTagControllerPad> weak = std::static_pointer_cast<F2MessageTagControllerPad>(shared_from_this());
    // System versions up to 6 get no pulse and no pause, and go straight to closing.
    if (F2DeviceSystemMajorVersion() <= 6) {
        dismissTagControllerAfterMoveOfTag(tagId);
        return;
    }
    auto cellPtr = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    cell.setClipsToBounds(false);
    cell.setAutoresizesSubviews(false);
    // Converted while the cell still belongs to the table. Moving it into this view lets it grow
    // past the table's edges and over its neighbours.
    const Rect frame = view()->convertRectFrom(cell.frame(), &table);
    cell.removeFromSuperview();
    cell.setFrame(frame);
    view()->addSubview(cellPtr);
    // Four points are added above and below: a row at y 100 and 44 high becomes y 96 and 52 high,
    // with its centre still at 122.
    const Rect grown{frame.x(), frame.y() - 4, frame.width(), frame.height() + 8};
    View::animate(
        0.1, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::Autoreverse | ViewAnimationOptions::CurveLinear,
        [cellPtr, grown] { cellPtr->setFrame(grown); },
        [weak, cellPtr, frame, tagId](bool) {
            // Autoreverse plays the growth back, but the frame that was set is still the grown
            // one, so the original is put back by hand. The row then rests for 0.2 s before the
            // picker closes.
            cellPtr->setFrame(frame);
            platform::dispatch::Queue::main()->after(0.2, [weak, tagId] {
                if (auto s = weak.lock()) s->dismissTagControllerAfterMoveOfTag(tagId);
            });
        });
}

void F2MessageTagControllerPad::dismissTagControllerAfterMoveOfTag(const std::string& tagId) {
    // Has to precede close(), since the toolbar is looked up through the parents that closing
    // detaches.
    setToolbarMenuEnabled(true);
    auto self = std::static_pointer_cast<F2MessageTagControllerPad>(shared_from_this());
    close();
    m_shrunk = false;
    auto nav = m_msgNav;
    auto snapshot = m_messageImageView;
    // The snapshot is not grown back after a move; the real content and action bar fade in
    // instead. The completion holds the controller strongly, because closing may release the last
    // other reference and the notification and orientation unlock still have to run.
    View::animate(
        0.2, 0, ViewAnimationOptions::None,
        [nav] {
            if (!nav) return;
            if (nav->actionBarContainer()) nav->actionBarContainer()->setAlpha(1);
            if (nav->contentContainer()) nav->contentContainer()->setAlpha(1);
        },
        [self, snapshot, tagId](bool) {
            if (snapshot) snapshot->removeFromSuperview();
            self->m_messageImageView.reset();
            self->sendNotificationForTags({tagId});
            self->setOrientationLocked(false);
        });
}

void F2MessageTagControllerPad::viewWillDisappear(bool animated) {
    F2MessageTagController::viewWillDisappear(animated);
    if (!m_msgNav) return;
    // Restoring here, not in unshrinkMessage, covers the move path too, which does not call that
    // method. The comparison with this keeps the reader's values off the picker itself if it is
    // the visible screen.
    if (const auto reader = m_msgNav->visibleViewController(); reader && reader.get() != this) {
        reader->navigationItem()->setRightBarButtonItem(m_rightItem);
        reader->setTitle(m_oldTitle);
    }
}

void F2MessageTagControllerPad::viewDidDisappear(bool animated) {
    F2MessageTagController::viewDidDisappear(animated);
    // Looked up from the detail navigation controller, because the picker itself has left the
    // split view by now.
    if (auto split = F2SplitViewController::f2SplitViewController(m_msgNav ? std::static_pointer_cast<ViewController>(m_msgNav) : nullptr)) {
        split->setUserAdjustsPortraitLayout(true);
        // Toggling flips the state, so it is done just when the layout was 0 on arrival and
        // viewWillAppear pinned it. Any other saved layout is left alone.
        if (m_currentLayout && *m_currentLayout == 0) split->togglePinnedLayoutAnimated(true);
    }
    // A move sends its own notification from dismissTagControllerAfterMoveOfTag, with the chosen
    // tag.
    if (!isMove()) sendNotification();
}
