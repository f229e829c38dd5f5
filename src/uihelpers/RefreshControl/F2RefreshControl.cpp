/*
 * Turns a downward pull on the enclosing scroll view into spinner progress and then into a
 * refresh. Offset changes arrive at observeValueForKeyPath, which fills the spinner, starts the
 * refresh or, during one, passes the pull to handleRefreshingStateWithOffset to adjust the top
 * inset. m_originalContentInset keeps the resting inset, and m_ignoreInset keeps the control's own
 * inset changes out of it. m_refreshing and m_canRefresh together give the cycle: armed,
 * refreshing, then waiting for the content to return to rest.
 */
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/RefreshControl/F2ActivityIndicatorView.h"

using platform::ui::AutoresizingMask;
using platform::ui::EdgeInsets;
using platform::ui::Rect;

std::shared_ptr<F2RefreshControl> F2RefreshControl::create(const Rect& frame) {
    auto control = std::make_shared<F2RefreshControl>(frame);
    // The spinner and label are made here, outside the constructor, and the offset handling uses
    // both without a check, so a working control has to come from create.
    control->setUp();
    return control;
}

F2RefreshControl::F2RefreshControl(const Rect& frame) : Control(frame) {}

F2RefreshControl::~F2RefreshControl() = default;

void F2RefreshControl::setUp() {
    const double w = frame().width();
    const double h = frame().height();
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);

    m_activity = F2ActivityIndicatorView::create(Rect(0, 0, 30, 30));
    m_activity->setCenter({std::floor(w / 2), std::floor(h / 2) - 15});
    m_activity->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    addSubview(m_activity);

    m_displayMessageLabel = platform::ui::Label::create(Rect(0, 0, w, 40));
    m_displayMessageLabel->setCenter({std::floor(w / 2), h - 40});
    m_displayMessageLabel->setBackgroundColor(platform::ui::Color::clear());
    m_displayMessageLabel->setTextColor(UIColorF2Theme::F2white());
    if (auto font = UIFontF2Theme::F2avenirMedium(11)) m_displayMessageLabel->setFont(*font);
    m_displayMessageLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(m_displayMessageLabel);
    m_canRefresh = true;
}

void F2RefreshControl::setDisplayMessage(std::string message) {
    m_displayMessage = std::move(message);
    // The first message set stands in for the other until that one is given, so a screen that sets
    // one text shows it in both states.
    if (!m_refreshMessage) m_refreshMessage = m_displayMessage;
    if (!m_refreshing) showMessage(m_displayMessage);
}

void F2RefreshControl::setRefreshMessage(std::string message) {
    m_refreshMessage = std::move(message);
    if (!m_displayMessage) m_displayMessage = m_refreshMessage;
    if (m_refreshing) showMessage(m_refreshMessage);
}

void F2RefreshControl::showMessage(const std::optional<std::string>& message) {
    if (m_displayMessageLabel) m_displayMessageLabel->setText(message.value_or(""));
}

std::shared_ptr<platform::ui::ScrollView> F2RefreshControl::scrollView() const {
    return std::dynamic_pointer_cast<platform::ui::ScrollView>(superview());
}

void F2RefreshControl::willMoveToSuperview(platform::ui::View* newSuperview) {
    Control::willMoveToSuperview(newSuperview);
    m_offsetObservation.reset();
    m_insetObservation.reset();
    auto* scroll = dynamic_cast<platform::ui::ScrollView*>(newSuperview);
    if (!scroll) return;
    // The observations last as long as the control does, so a strong capture in their handlers
    // could keep the control alive for good.
    std::weak_ptr<F2RefreshControl> weakSelf = std::static_pointer_cast<F2RefreshControl>(shared_from_this());
    auto handler = [weakSelf](const char* key) {
        return [weakSelf, key](const platform::KeyValueChange& change) {
            if (auto self = weakSelf.lock()) self->observeValueForKeyPath(key, change);
        };
    };
    m_offsetObservation = scroll->keyValueObservable().observe(platform::ui::ScrollView::kContentOffsetKey,
                                                               handler(platform::ui::ScrollView::kContentOffsetKey));
    m_insetObservation = scroll->keyValueObservable().observe(platform::ui::ScrollView::kContentInsetKey,
                                                              handler(platform::ui::ScrollView::kContentInsetKey));
}

void F2RefreshControl::observeValueForKeyPath(const std::string& keyPath, const platform::KeyValueChange& change) {
    auto scroll = scrollView();
    if (keyPath == platform::ui::ScrollView::kContentInsetKey) {
        // Set while the control changes the inset itself; without this return the enlarged refresh
        // inset would be stored as the resting one.
        if (m_ignoreInset) return;
        m_originalContentInset = platform::ui::ScrollView::edgeInsetsFromValue(change.newValue);
        const double top = scroll ? scroll->contentInset().top : 0;
        const double width = scroll ? scroll->bounds().width() : 0;
        setFrame(Rect(0, -top, width, 0));
        return;
    }
    if (!isEnabled() || m_ignoreOffset) return;

    // Zero at rest and negative when pulled down: with a top inset of 64 the content rests at
    // offset -64, and an offset of -124 gives -60.
    const double pull = platform::ui::ScrollView::pointFromValue(change.newValue).y + m_originalContentInset.top;
    const double w = frame().width();
    const double h = frame().height();
    // With the height of 0 set by an inset change, the spinner stays at -47.5 until the pull
    // passes -74.5, then moves up with it: a pull of -80 gives -43 - 10 = -53.
    m_activity->setCenter({std::floor(w / 2), std::min(pull + h + 37, h - 37.5) - 10});
    m_displayMessageLabel->setCenter({std::floor(w / 2), h - 15});

    if (m_refreshing) {
        handleRefreshingStateWithOffset(pull);
        return;
    }
    if (!m_canRefresh && pull >= 0) {
        m_canRefresh = true;
        m_didSetInset = false;
    }
    if (!m_canRefresh) return;
    // Pulls of 30, 60 and 80 points give 0, 0.5 and 1.
    const double progress = std::min(std::max(-(pull + kPreSpinStart), 0.0), kPreSpinStart) / kPreSpinStart;
    if (progress >= 1) {
        m_activity->startAnimating();
        // The state is set before the event goes out, because a handler may call endRefreshing at
        // once, and that returns early unless m_refreshing is set.
        m_refreshing = true;
        m_canRefresh = false;
        showMessage(m_refreshMessage);
        sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    } else {
        m_activity->setPreSpinPercentage(static_cast<float>(progress));
    }
}

void F2RefreshControl::setScrollViewInset(const EdgeInsets& inset) {
    if (auto scroll = scrollView()) scroll->setContentInset(inset);
}

void F2RefreshControl::handleRefreshingStateWithOffset(double pull) {
    if (pull == 0) return;
    // Changing the inset can report inset and offset changes back to this control during the call;
    // the flags stop those from re-entering this logic.
    m_ignoreInset = true;
    m_ignoreOffset = true;
    auto scroll = scrollView();
    if (pull > 0) {
        // Once the content is scrolled past rest, the extra inset is taken away so that sticky
        // section headers do not stop below an empty gap.
        if (m_hasSectionHeaders) setScrollViewInset(m_originalContentInset);
    } else if (pull >= -kRefreshingInset) {
        // Reached for pulls of up to 75 points; at 90 the inset is left alone until the content
        // has come back into this range.
        EdgeInsets inset = m_originalContentInset;
        if (scroll && scroll->isDragging()) {
            if (m_didSetInset && m_hasSectionHeaders) {
                inset.top = m_originalContentInset.top - pull;
                setScrollViewInset(inset);
            }
        } else {
            if (!m_didSetInset) {
                m_didSetInset = true;
                m_hasSectionHeaders = false;
                if (auto table = std::dynamic_pointer_cast<platform::ui::TableView>(scroll)) {
                    const auto sections = table->numberOfSections();
                    for (std::size_t section = 0; section < sections; ++section) {
                        if (table->rectForHeaderInSection(section).height() > 0) {
                            m_hasSectionHeaders = true;
                            break;
                        }
                    }
                }
            }
            // With a resting top of 64 and a pull of -50, a table with section headers gets 114,
            // which matches the current offset; without headers the top is 139 whatever the pull.
            inset.top = m_hasSectionHeaders ? m_originalContentInset.top - pull
                                            : m_originalContentInset.top + kRefreshingInset;
            setScrollViewInset(inset);
        }
    }
    m_ignoreInset = false;
    m_ignoreOffset = false;
}

void F2RefreshControl::beginRefreshing() {
    if (m_refreshing) return;
    showMessage(m_refreshMessage);
    auto scroll = scrollView();
    // Read before the inset changes and put back afterwards, so the content keeps its place even
    // if the new inset moves it.
    const platform::ui::Point offset = scroll ? scroll->contentOffset() : platform::ui::Point{};
    m_ignoreInset = true;
    EdgeInsets inset = m_originalContentInset;
    inset.top += kRefreshingInset;
    setScrollViewInset(inset);
    m_ignoreInset = false;
    if (scroll) scroll->setContentOffset(offset, false);
    m_refreshing = true;
    m_canRefresh = false;
}

void F2RefreshControl::endRefreshing() {
    if (!m_refreshing) return;
    showMessage(m_displayMessage);
    // m_canRefresh stays false here, so content still held down cannot start another refresh
    // before it has been back at rest.
    m_refreshing = false;
    std::weak_ptr<F2RefreshControl> weakSelf = std::static_pointer_cast<F2RefreshControl>(shared_from_this());
    // Captured on its own, so the completion can restore the spinner even if the control has gone
    // by then.
    auto activity = m_activity;
    View::animate(
        0.4,
        [weakSelf, activity] {
            if (auto self = weakSelf.lock()) {
                self->m_ignoreInset = true;
                self->setScrollViewInset(self->m_originalContentInset);
                self->m_ignoreInset = false;
            }
            activity->setAlpha(0);
            activity->layer()->setTransform(platform::ui::Transform3D::scale(0.1, 0.1, 1));
        },
        [activity](bool) {
            // Undoes the fade and shrink so the spinner can be seen on the next pull. Stopping it
            // here, not earlier, lets it turn while it fades.
            activity->setAlpha(1);
            activity->layer()->setTransform(platform::ui::Transform3D::identity());
            activity->stopAnimating();
        });
}
