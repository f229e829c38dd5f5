/*
 * Presents the picker as a full screen that slides up over a picture of the screen behind it,
 * while a picture of the message shrinks into a thumbnail in the header. The pictures are handed
 * over at creation, turned into views in viewDidLoad, and the full-size ones are released when the
 * one-time opening in viewDidAppear ends. A chosen row runs moveSelectedRow, pulseTableViewCell
 * and dismissMoveForTagId in turn, the last of which calls close; Apply and Cancel call close
 * directly. Notifications go out from the callback passed to close, after any dismissal has
 * finished.
 */
#include "src/mail/ui/lists/F2MessageTagControllerPhone.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include <cmath>

#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Transaction.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

// Shared ownership is required, because later methods call shared_from_this() to build their
// callbacks.
std::shared_ptr<F2MessageTagControllerPhone> F2MessageTagControllerPhone::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 F2MessageHeader::Ptr header,
                                                                                 std::shared_ptr<F2MessageService> service, int taggingMode) {
    return std::make_shared<F2MessageTagControllerPhone>(userContext, std::move(header), std::move(service), taggingMode);
}

// Both pictures are optional, and each missing one drops its part of the animation. They have to
// be in place before the view loads, since viewDidLoad is where their views are made.
std::shared_ptr<F2MessageTagControllerPhone> F2MessageTagControllerPhone::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 F2MessageHeader::Ptr header,
                                                                                 std::shared_ptr<F2MessageService> service,
                                                                                 std::shared_ptr<Image> messageScreenshot,
                                                                                 std::shared_ptr<Image> backgroundScreenshot, int taggingMode) {
    auto picker = create(userContext, std::move(header), std::move(service), taggingMode);
    const bool landscape = isLandscape(Screen::main().interfaceOrientation());
    if (messageScreenshot) {
        picker->m_messageScreenshot = messageScreenshot;
        // The same factors end the shrink animation in viewDidAppear, so the large picture lands
        // at the thumbnail's size. In portrait a 320 by 480 picture gives a 32 by 48 thumbnail.
        // Change both places together.
        const double f = landscape ? 0.15 : 0.10;
        const Size size = messageScreenshot->size();
        picker->m_messageScreenshotSmall = UIImageF2Utils::imageWithSize(messageScreenshot, {size.width * f, size.height * f});
    }
    // The picture behind keeps its bitmap; it shows at the screen's scale.
    if (backgroundScreenshot) picker->m_backgroundScreenshot = backgroundScreenshot;
    return picker;
}

// Shifts 2, 3 and 4 down by one, so 3 gives 2. The value 1 and anything outside that range give 0.
int F2MessageTagControllerPhone::imageOrientationFromUserOrientation(int interfaceOrientation) {
    switch (interfaceOrientation) {
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        default: return 0;
    }
}

// Stacks the background picture first and the root container above it. The bar, header and table
// all live inside the root container, so moving that one view slides the whole list.
void F2MessageTagControllerPhone::viewDidLoad() {
    F2MessageTagController::viewDidLoad();
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(Color::black());  // a form sheet of its own, never see-through
    if (m_backgroundScreenshot) {
        m_backgroundScreenshotView = ImageView::create(m_backgroundScreenshot);
        m_backgroundScreenshotView->setFrame(bounds);
        view()->addSubview(m_backgroundScreenshotView);
    }
    m_rootContainerView = View::create(bounds);
    m_rootContainerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view()->addSubview(m_rootContainerView);
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    // On a phone both forms end at y 64: the modern bar starts at 0 and is 64 high, the older one
    // starts at 20 and is 44 high. On a pad the bar ends at 44.
    const bool modern = F2DeviceSystemMajorVersion() >= 7 || pad;
    navigationBar_ = NavigationBar::create(modern ? Rect{0, 0, bounds.size.width, pad ? 44.0 : 64.0} : Rect{0, 20, bounds.size.width, 44});
    navigationBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // This bar is not managed by a navigation controller, so the item is pushed by hand. The
    // buttons set at the end of this method go onto the same item.
    navigationBar_->pushNavigationItem(navigationItem(), false);
    m_rootContainerView->addSubview(navigationBar_);
    const double barBottom = navigationBar_->frame().origin.y + navigationBar_->frame().size.height;
    // Takes what is left under the bar: with bounds 480 high and a bar ending at 64, it starts at
    // 64 and is 416 high.
    m_containerView = View::create({0, barBottom, bounds.size.width, bounds.size.height - barBottom});
    m_containerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_rootContainerView->addSubview(m_containerView);
    const double width = m_containerView->bounds().size.width;
    m_headerView = View::create({0, 0, width, 65});
    m_headerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_headerView->setBackgroundColor(tableView() && tableView()->cellBackgroundColor ? *tableView()->cellBackgroundColor
                                                                                    : UIColorF2Theme::F2tableViewCellBackgroundColor());
    if (tableView()) {
        // The header occupies the top 65 points, so in a container 416 high the table starts at 65
        // and is 351 high.
        Rect table = m_containerView->bounds();
        table.origin.y += 65;
        table.size.height -= 65;
        tableView()->setFrame(table);
    }
    // The labels start at the left margin, or 10 points past the thumbnail. A 32-point thumbnail
    // ends at 42, so x becomes 52, and in a width of 320 the labels are 258 wide.
    double x = 10;
    if (m_messageScreenshot) {
        m_messageScreenshotView = ImageView::create(m_messageScreenshot);
        m_messageScreenshotViewSmall = ImageView::create(m_messageScreenshotSmall);
        const Size small = m_messageScreenshotSmall ? m_messageScreenshotSmall->size() : Size{};
        // Centres the thumbnail in the header's 65 points: a height of 48 gives a y of 8.5.
        m_messageScreenshotViewSmall->setFrame({10, (65 - small.height) / 2, small.width, small.height});
        m_headerView->addSubview(m_messageScreenshotViewSmall);
        x = m_messageScreenshotViewSmall->frame().maxX() + 10;
    }
    senderLabel_ = Label::create(Rect{x, 6, width - (x + 10), 35});
    subjectLabel_ = Label::create(Rect{x, 65 - 41, width - (x + 10), 35});
    for (const auto& label : {senderLabel_, subjectLabel_}) {
        label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        // The label frames overlap, the sender spanning y 6 to 41 and the subject 24 to 59. An
        // opaque subject label would cover the lower part of the sender's name.
        label->setBackgroundColor(Color::clear());
    }
    if (auto font = UIFontF2Theme::F2avenirBlack(14)) senderLabel_->setFont(*font);
    senderLabel_->setTextColor(Color::whiteColor());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(13)) subjectLabel_->setFont(*font);
    subjectLabel_->setTextColor(UIColorF2Theme::F2gray2());
    // A missing header is allowed: the sender is left blank and the subject shows the same
    // placeholder as an empty one.
    const auto& header = messageHeader();
    senderLabel_->setText(header ? header->personageDisplayName() : "");
    const auto subject = header ? header->subject() : std::string();
    subjectLabel_->setText(subject.empty() ? "(No Subject)" : subject);
    m_headerView->addSubview(senderLabel_);
    m_headerView->addSubview(subjectLabel_);
    m_containerView->addSubview(m_headerView);
    if (tableView()) m_containerView->addSubview(tableView());

    // Weak for the buttons' sake: the controller holds them, and they hold the closures.
    std::weak_ptr<F2MessageTagControllerPhone> weak = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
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

void F2MessageTagControllerPhone::viewWillAppear(bool animated) {
    F2MessageTagController::viewWillAppear(animated);
    // The full-size picture goes into the outer view, above the root container, so it does not
    // ride along as the list slides up. Once the opening has run it is not added again.
    if (m_messageScreenshotView && !m_opened) {
        Rect frame = m_messageScreenshotView->frame();
        frame.origin = {0, 64};
        m_messageScreenshotView->setFrame(frame);
        view()->addSubview(m_messageScreenshotView);
    }
}

void F2MessageTagControllerPhone::viewDidAppear(bool animated) {
    F2MessageTagController::viewDidAppear(animated);
    // The view can appear again after another screen has covered it; the flag keeps the opening
    // from being replayed.
    if (m_opened || !m_rootContainerView) return;
    m_opened = true;
    Rect root = m_rootContainerView->frame();
    // With no picture to slide over, the list is put in place without animation and the message
    // shrink is skipped as well.
    if (!m_backgroundScreenshotView) {
        root.origin.y = 0;
        m_rootContainerView->setFrame(root);
        return;
    }
    const bool landscape = isLandscape(Screen::main().interfaceOrientation());
    const double d = landscape ? 0.45 : 0.3;
    // The list slides up over the picture of the screen behind.
    root.origin.y = root.maxY();
    // The container now starts just below the visible area: at y 0 and 480 high, its maxY is 480.
    // The animation brings y back to 0.
    m_rootContainerView->setFrame(root);
    auto container = m_rootContainerView;
    std::weak_ptr<F2MessageTagControllerPhone> weak = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    View::animate(
        d, 0, ViewAnimationOptions::CurveEaseOut,
        [container] {
            Rect f = container->frame();
            f.origin.y = 0;
            container->setFrame(f);
        },
        [weak](bool) {
            auto self = weak.lock();
            // Once the list covers it, the background picture serves no purpose. Both the view and
            // the image pointer are cleared, since either would keep the bitmap in memory.
            if (!self || !self->m_backgroundScreenshotView) return;
            self->m_backgroundScreenshotView->setHidden(true);
            self->m_backgroundScreenshotView->removeFromSuperview();
            self->m_backgroundScreenshotView.reset();
            self->m_backgroundScreenshot.reset();
        });
    if (!m_messageScreenshotView) return;
    // Meanwhile the message shrinks into the header's thumbnail.
    auto scale = BasicAnimation::create("transform.scale");
    scale->setFromValue(1.0);
    scale->setToValue(landscape ? 0.15 : 0.1);
    auto tx = BasicAnimation::create("transform.translation.x");
    tx->setFromValue(0.0);
    // Scaling works around the picture's centre, so these offsets move that centre. For a picture
    // 320 wide in portrait it goes from x 160 to 26, the middle of a 32-point thumbnail placed at
    // x 10. The offsets are fixed numbers, so a change to the thumbnail's margin or scale needs
    // new ones.
    tx->setToValue(landscape ? -231.0 : -134.0);
    auto ty = BasicAnimation::create("transform.translation.y");
    ty->setFromValue(0.0);
    ty->setToValue(landscape ? -70.0 : -188.0);
    auto group = AnimationGroup::create({scale, tx, ty});
    // Ends 0.1 s after the slide, at 0.4 s in portrait and 0.55 s in landscape, so the header with
    // the real thumbnail is already at rest when the large picture disappears.
    group->setDuration(d + 0.1);
    // The end state is held until the completion block removes the view; otherwise the picture
    // would flash back at full size.
    group->setFillMode(FillMode::Forwards);
    group->setRemovedOnCompletion(false);
    Transaction::begin();
    Transaction::setCompletionBlock([weak] {
        auto self = weak.lock();
        // The large picture and its image are dropped here, but the small one stays in the header,
        // where moveSelectedRow needs it.
        if (!self || !self->m_messageScreenshotView) return;
        self->m_messageScreenshotView->setHidden(true);
        self->m_messageScreenshotView->removeFromSuperview();
        self->m_messageScreenshotView.reset();
        self->m_messageScreenshot.reset();
    });
    m_messageScreenshotView->layer()->addAnimation(group, kMoveImageAnimationKey);
    Transaction::commit();
}

// Runs the callback when dismissal has finished, or at once if the picker is not presented. An
// empty callback is fine. Capturing self keeps the controller alive until the dismissal ends.
void F2MessageTagControllerPhone::close(std::function<void()> then) {
    auto self = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    if (presentingViewController()) {
        dismissViewController(true, [self, then] {
            if (then) then();
        });
    } else if (then) {
        then();
    }
}

// The tags are applied before closing, but listeners hear of it after the picker has left the
// screen.
void F2MessageTagControllerPhone::onApply() {
    applyTags();
    auto self = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    close([self] { self->sendNotification(); });
}

// Closes without calling applyTags and passes no callback, so nothing is sent from here.
void F2MessageTagControllerPhone::onCancel() { close({}); }

// Commits the move before any animation, then flies the thumbnail into the row. Every copy of the
// active folder is taken out and the chosen tag goes last, so {A, B} with A active and C chosen
// becomes {B, C}. Choosing A itself gives {B, A}. With no active folder, all earlier tags are
// replaced.
void F2MessageTagControllerPhone::moveSelectedRow(TableViewCell& cell, TableView& table, const std::string& tagId) {
    // Input is not switched on again, since the picker closes at the end of each path from here.
    // The Cancel button is in the bar, which this call also covers, but disabling it makes its
    // state visible.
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
    // Without a thumbnail to fly into the row, the picker closes at once.
    if (!m_messageScreenshotViewSmall || !m_containerView) {
        dismissMoveForTagId(tagId, false);
        return;
    }
    auto thumbnail = m_messageScreenshotViewSmall;
    // Converted while the thumbnail still sits in the header. It then becomes the container's
    // topmost child, because the table was added after the header and would otherwise hide the
    // thumbnail in flight.
    const Rect inContainer = m_containerView->convertRectFrom(thumbnail->frame(), thumbnail->superview().get());
    thumbnail->removeFromSuperview();
    thumbnail->setFrame(inContainer);
    m_containerView->addSubview(thumbnail);
    const Rect cellFrame = m_containerView->convertRectFrom(cell.frame(), &table);
    const Point t{cellFrame.x() + cellFrame.width() / 2, cellFrame.y() + cellFrame.height() / 2};
    const Point start{inContainer.x() + inContainer.width() / 2, inContainer.y() + inContainer.height() / 2};
    Path path;
    path.moveTo(start);
    // Moves across first and then drops. From (26, 32) to (160, 265) the control points are (93,
    // 32) and (160, 32), and halfway along the parameter the thumbnail is near (118, 61): over two
    // thirds across, but barely down.
    path.curveTo({start.x + (t.x - start.x) * 0.5, start.y}, {t.x, start.y}, t);
    auto position = KeyframeAnimation::create("position");
    position->setPath(path);
    position->setCalculationMode(KeyframeCalculationMode::Cubic);
    auto rotation = KeyframeAnimation::create("transform.rotation.z");
    rotation->setKeyTimes({0, 0.6, 1});
    // The thumbnail tilts to 45 degrees by 60 % of the flight and to 60 degrees at its end.
    rotation->setValues({0.0, M_PI / 4, M_PI / 3});
    rotation->setAdditive(true);
    auto group = AnimationGroup::create({position, rotation});
    const double below = m_containerView->frame().maxY() - start.y;
    // Lower rows take longer. With 448 points below the start, a row centred at y 224 gives 0.5 *
    // 0.5 + 0.5 = 0.75 s. If no space is left below, the ratio counts as 1, which avoids dividing
    // by zero and gives 1 s.
    group->setDuration((below > 0 ? t.y / below : 1) * 0.5 + 0.5);
    group->setFillMode(FillMode::Forwards);
    group->setRemovedOnCompletion(false);
    std::weak_ptr<F2MessageTagControllerPhone> weak = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    auto cellPtr = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    auto tablePtr = std::static_pointer_cast<TableView>(table.shared_from_this());
    Transaction::begin();
    // The cell and table are captured strongly since they are dereferenced after the flight. A
    // controller released meanwhile ends the sequence here.
    Transaction::setCompletionBlock([weak, thumbnail, cellPtr, tablePtr, tagId] {
        thumbnail->setHidden(true);
        if (auto self = weak.lock()) self->pulseTableViewCell(*cellPtr, *tablePtr, tagId);
    });
    thumbnail->layer()->addAnimation(group, kMoveAnimationKey);
    Transaction::commit();
}

void F2MessageTagControllerPhone::pulseTableViewCell(TableViewCell& cell, TableView& table, const std::string& tagId) {
    // Without the pulse the closing pause is kept, as the thumbnail has just landed.
    if (F2DeviceSystemMajorVersion() <= 6 || !m_containerView) {
        dismissMoveForTagId(tagId, true);
        return;
    }
    auto cellPtr = std::static_pointer_cast<TableViewCell>(cell.shared_from_this());
    cell.setClipsToBounds(false);
    cell.setAutoresizesSubviews(false);
    // The cell's place has to be worked out before it leaves the table. In the container it can
    // grow without being clipped by the table or covered by other rows.
    const Rect frame = m_containerView->convertRectFrom(cell.frame(), &table);
    cell.removeFromSuperview();
    cell.setFrame(frame);
    m_containerView->addSubview(cellPtr);
    const Rect grown{frame.x(), frame.y() - 4, frame.width(), frame.height() + 8};
    std::weak_ptr<F2MessageTagControllerPhone> weak = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    View::animate(
        0.1, 0, ViewAnimationOptions::BeginFromCurrentState | ViewAnimationOptions::Autoreverse | ViewAnimationOptions::CurveLinear,
        [cellPtr, grown] { cellPtr->setFrame(grown); },
        [weak, cellPtr, frame, tagId](bool) {
            // The growth is animated back, yet the stored frame is still the enlarged one, so the
            // original is set explicitly before closing.
            cellPtr->setFrame(frame);
            if (auto self = weak.lock()) self->dismissMoveForTagId(tagId, true);
        });
}

// Both branches go through the main queue, so closing does not happen inside the caller's own
// handling of the row. The task holds the controller strongly, which keeps it alive through the
// wait and the dismissal until the notification for the chosen tag is sent.
void F2MessageTagControllerPhone::dismissMoveForTagId(const std::string& tagId, bool delay) {
    auto self = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    auto run = [self, tagId] { self->close([self, tagId] { self->sendNotificationForTags({tagId}); }); };
    if (delay) {
        platform::dispatch::Queue::main()->after(0.2, run);
    } else {
        platform::dispatch::Queue::main()->async(run);
    }
}
