/*
 * Lays out and moves the tablet launcher: an icon block that rests on the bottom edge, a search
 * strip that comes in from the top, and a dimming view behind both. The strip is either the
 * autocomplete panel or a plain search bar; viewDidLoad chooses by m_autocomplete, so the panel
 * has to exist before the view loads. showContentsWithAutocomplete and hideContents place the
 * parts and record what is showing, and viewWillAppear uses that record to place them again after
 * the icons are reloaded. Commands from either kind of search ask the delegate to dismiss the
 * launcher before their segue is performed.
 */
#include "src/shell/userviews/launcher/F2LaunchViewControllerPad.h"

#include <cmath>

#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerDelegate.h"
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Rows of icons stand this far apart, and the block keeps this much below its last row.
constexpr double kRowGap = 9;
constexpr double kBlockBottom = 30;
// Added to the search bar height to give the y from which background taps count.
constexpr double kBackgroundTouchInset = 5;

// From system version 7 on, content reaches under the status bar, so the strip starts 20 points
// down.
double searchStripTop() { return F2DeviceSystemMajorVersion() < 7 ? 0 : 20; }

void padLauncherSetTop(View& view, double top) {
    Rect frame = view.frame();
    frame.origin.y = top;
    view.setFrame(frame);
}

}  // namespace

// The keyboard subscription is handed the shared launcher, so it can only follow build; the
// destructor ends it.
std::shared_ptr<F2LaunchViewControllerPad> F2LaunchViewControllerPad::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto launcher = build<F2LaunchViewControllerPad>(userContext);
    KXKeyboard::subscribe(launcher);
    launcher->m_autocomplete = F2LauncherAutoComplete::makePad(userContext);
    if (launcher->m_autocomplete) {
        // First half of adding the child controller; viewDidLoad completes it with
        // didMoveToParentViewController once the panel's view is in the tree.
        launcher->addChildViewController(launcher->m_autocomplete->autoCompleteViewController());
    }
    return launcher;
}

F2LaunchViewControllerPad::F2LaunchViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
    : F2LaunchViewController(userContext) {}

// No shared pointer to the launcher can be had during destruction, so the subscriber is named by
// its raw address.
F2LaunchViewControllerPad::~F2LaunchViewControllerPad() { KXKeyboard::desubscribe(this); }

std::vector<std::string> F2LaunchViewControllerPad::appsToDisplay() const {
    // This is the order of the grid, row by row from the left. Names for which no icon is found
    // drop out in the reload, and the icons after them move up.
    return {kF2AppNameHome,     kF2AppNameAC,       kF2AppNameNews,     kF2AppNameZQ,
            kF2AppNameMessage,  kF2AppNameMarkets,  kF2AppNameSecurity, kF2AppNameMonitors,
            kF2AppNamePRT,      kF2AppNameEco,      kF2AppNamePeople,   kF2AppNameKestrolanTV,
            kF2AppNameFile,     kF2AppNameResearch, kF2AppNameQJ,       kF2AppNameAppt,
            kF2AppNameRif,      kF2AppNameStrq,     kF2AppNameAppr,     kF2AppNameZI21,
            kF2AppNameFeedbackLauncher, kF2AppNameSettings, kF2AppNameInfo, kF2AppNameCitrix,
            kF2AppNameLinks,    kF2AppDebug};
}

void F2LaunchViewControllerPad::viewDidLoad() {
    F2LaunchViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(Color::clear());
    m_iconView = View::create(Rect{});
    m_iconView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                    AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    m_iconView->setBackgroundColor(root->backgroundColor());
    root->addSubview(m_iconView);

    m_dimmingBackground = View::create(root->frame());
    m_dimmingBackground->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_dimmingBackground->setBackgroundColor(UIColorF2Theme::F2black());
    m_dimmingBackground->setAlpha(0);
    m_dimmingBackground->setUserInteractionEnabled(true);
    // From back to front the views end up as dimming view, search strip, icon block, because the
    // strip is later inserted directly above the dimming view. The icons therefore lie over an
    // autocomplete panel that fills the screen.
    root->insertSubviewBelow(m_dimmingBackground, m_iconView.get());

    std::weak_ptr<F2LaunchViewControllerPad> weak = std::static_pointer_cast<F2LaunchViewControllerPad>(self());
    auto tap = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto launcher = weak.lock()) launcher->backgroundTapped();
    });
    // Through shouldReceiveTouch the launcher can refuse touches near the search bar before the
    // recogniser sees them.
    tap->setDelegate(sharedAs<F2LaunchViewControllerPad>());

    const double width = root->bounds().width();
    if (m_autocomplete) {
        // The panel is the search strip; its background view takes the background taps.
        auto panel = m_autocomplete->autoCompleteViewController();
        m_searchStrip = panel->view();
        // The panel is as tall as the root, so this offset hides only a band of the search bar's
        // height above the top edge. The rest covers the dimming view, which is why the tap
        // recogniser goes to the panel's own background.
        m_searchStrip->setFrame({0, -m_searchBarHeight, width, root->bounds().height()});
        m_searchStrip->setClipsToBounds(true);
        m_searchStrip->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight |
                                           AutoresizingMask::FlexibleBottomMargin);
        m_autocomplete->setAutoCompleteDelegate(sharedAs<F2LaunchViewControllerPad>());
        m_searchBar = m_autocomplete->autoCompleteSearchBar();
        m_searchBar->textField()->setFieldStyle(F2SearchBarTextFieldStyleTablet);
        m_searchBar->setPlaceholderText(kSearchPlaceholder);
        if (auto background = m_autocomplete->autoCompleteBackgroundView()) {
            background->setUserInteractionEnabled(true);
            background->addGestureRecognizer(tap);
        }
        root->insertSubviewAbove(m_searchStrip, m_dimmingBackground.get());
        panel->didMoveToParentViewController(sharedAs<F2LaunchViewControllerPad>());
        return;
    }
    // The plain strip is only as tall as its bar and leaves the dimming view uncovered, so that
    // view can take the taps itself.
    m_dimmingBackground->addGestureRecognizer(tap);
    m_searchStrip = View::create(Rect{0, -m_searchBarHeight, width, m_searchBarHeight});
    m_searchStrip->setClipsToBounds(true);
    m_searchStrip->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    m_searchBar = F2SearchBar::searchBar();
    m_searchBar->setFrame({0, 0, width, m_searchBarHeight});
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchBar->setPlaceholderText(kSearchPlaceholder);
    m_searchBar->setDelegate(sharedAs<F2LaunchViewControllerPad>());
    m_searchStrip->addSubview(m_searchBar);
    root->insertSubviewAbove(m_searchStrip, m_dimmingBackground.get());
}

// Takes a point in the root view's coordinates. If the bar were 44 high, the area would start at
// 44 + 5 = 49: a tap at y = 46 is refused, one at y = 60 is accepted.
bool F2LaunchViewControllerPad::backgroundShouldReceiveTouchAt(platform::ui::Point point) const {
    const auto root = const_cast<F2LaunchViewControllerPad*>(this)->view();
    const Rect area{0, m_searchBarHeight + kBackgroundTouchInset, root->bounds().width(), root->bounds().height()};
    return area.contains(point);
}

bool F2LaunchViewControllerPad::shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer,
                                                   platform::ui::Touch& touch) {
    (void)recognizer;
    return backgroundShouldReceiveTouchAt(touch.locationIn(view().get()));
}

void F2LaunchViewControllerPad::backgroundTapped() {
    // A search that has been started is not thrown away by a tap beside it; the bar must be empty
    // before the tap asks for dismissal.
    if (m_searchBar && !m_searchBar->text().empty()) return;
    auto delegate = m_delegate.lock();
    if (delegate && delegate->respondsToLaunchViewWantsToDismiss()) delegate->launchViewWantsToDismiss();
}

void F2LaunchViewControllerPad::reloadIcons() {
    F2LaunchViewController::reloadIcons();
    // Before viewDidLoad there is no block to fill, but the base class has already rebuilt the
    // list.
    if (!m_iconView) return;
    const auto subviews = m_iconView->subviews();
    // Walks a copy of the subview list, since each removal changes the block's own list.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) (*it)->removeFromSuperview();

    const std::size_t count = m_items.size();
    // Rounds up to whole rows. If a row held 5 icons, 12 icons would give (12 + 4) / 5 = 3 rows in
    // whole numbers, so 15 cells, the last 3 of them filler. With no icons there are no cells and
    // the block keeps its former size.
    const std::size_t cells = (count + kIconsPerRow - 1) / kIconsPerRow * kIconsPerRow;
    const std::size_t rows = cells / kIconsPerRow;
    auto active = activeApp();
    for (std::size_t g = 0; g < cells; ++g) {
        const std::size_t row = g / kIconsPerRow;
        const std::size_t column = g % kIconsPerRow;
        std::shared_ptr<F2LaunchIconView> cell;
        if (g < count) {
            cell = m_items[g];
        } else {
            // Inert grey tiles keep the last row full.
            cell = F2LaunchIconView::iconView();
            cell->setDefaultBackgroundColor(UIColorF2Theme::F2gray1());
            cell->setUserInteractionEnabled(false);
        }
        Rect frame = cell->frame();
        frame.origin = {static_cast<double>(column) * (frame.width() + kIconGap),
                        static_cast<double>(row) * (frame.height() + kIconGap)};
        cell->setFrame(frame);
        // A cached icon may still carry animations from an earlier showing; without them it stands
        // at its new frame at once.
        cell->layer()->removeAllAnimations();
        m_iconView->addSubview(cell);
        Rect block = m_iconView->frame();
        if (block.width() < frame.maxX()) block.size.width = frame.maxX();
        // Three rows of icons 100 high give 3 * 9 + 3 * 100 + 30 = 357. The full height is set
        // from the first cell on, while the width grows until the first row is complete.
        block.size.height = static_cast<double>(rows) * kRowGap + static_cast<double>(rows) * frame.height() + kBlockBottom;
        m_iconView->setFrame(block);
        cell->setSelected(active && cell->segue() && active->name() == cell->segue()->defaultApp());
    }
    Rect block = m_iconView->frame();
    // Rounding down keeps the block on whole points: 125 spare points give 62, not 62.5. Only x is
    // set here; the vertical place is left to the methods that show, hide or restore the contents.
    block.origin.x = std::floor((view()->bounds().width() - block.width()) * 0.5);
    m_iconView->setFrame(block);
}

// Applies the same test as the reload without laying anything out, so it can follow a change of
// the active app. An icon without a segue, or any icon while no app is active, becomes unselected.
void F2LaunchViewControllerPad::updateSelectedIcon() {
    if (!m_iconView) return;
    auto active = activeApp();
    for (const auto& subview : m_iconView->subviews()) {
        if (auto icon = std::dynamic_pointer_cast<F2LaunchIconView>(subview)) {
            icon->setSelected(active && icon->segue() && active->name() == icon->segue()->defaultApp());
        }
    }
}

// Sets end positions and starts no animation itself. The parts it moves are made in viewDidLoad,
// so the view must have been loaded. In a root 768 high, a block of 357 gets its top at 411 and
// ends exactly at the bottom edge.
void F2LaunchViewControllerPad::showContentsWithAutocomplete(bool autocomplete) {
    m_showingAutocomplete = autocomplete;
    const double height = view()->bounds().height();
    padLauncherSetTop(*m_iconView, height - m_iconView->frame().height());
    m_dimmingBackground->setAlpha(kDimmedAlpha);
    if (autocomplete) padLauncherSetTop(*m_searchStrip, searchStripTop());
    m_showingContents = true;
}

void F2LaunchViewControllerPad::hideContents() {
    padLauncherSetTop(*m_iconView, view()->bounds().height());
    m_dimmingBackground->setAlpha(0);
    // The strip is moved and the search cleared only if the contents were last shown with it. The
    // flag itself keeps its value until the next showing.
    if (m_showingAutocomplete) {
        padLauncherSetTop(*m_searchStrip, -m_searchBarHeight);
        if (m_autocomplete) {
            m_autocomplete->dismissAutocomplete();
        } else {
            m_searchBar->setText({});
            m_searchBar->endEditing(true);
        }
    }
    m_showingContents = false;
}

void F2LaunchViewControllerPad::viewWillAppear(bool animated) {
    F2LaunchViewController::viewWillAppear(animated);
    updateSelectedIcon();
    // Contents shown before the view first came on screen (the menu as the first screen) were
    // placed before the icons were loaded: the reloaded block goes back onto the bottom edge.
    const double height = view()->bounds().height();
    padLauncherSetTop(*m_iconView, m_showingContents ? height - m_iconView->frame().height() : height);
    // The keyboard may have left the block both hidden and at alpha 0, for instance when its hide
    // notice came during a rotation, so both are undone.
    if (m_iconView->isHidden()) {
        m_iconView->setHidden(false);
        m_iconView->setAlpha(1);
    }
    // A strip that was shown along with the contents keeps its place; otherwise it goes back above
    // the top edge.
    if (!m_showingAutocomplete) padLauncherSetTop(*m_searchStrip, -m_searchBarHeight);
}

void F2LaunchViewControllerPad::keyboardWillShow(const platform::Notification& notification) {
    auto icons = m_iconView;
    if (!icons) return;
    // The block is hidden only in the completion, because a view hidden at the start would not
    // show the fade. Both closures hold the icon block and not the launcher, so they can finish
    // without it.
    View::animate(
        KXKeyboard::keyboardAnimationDurationFromNotification(notification), 0,
        KXKeyboard::keyboardAnimationOptionsFromNotification(notification), [icons] { icons->setAlpha(0); },
        [icons](bool) { icons->setHidden(true); });
}

void F2LaunchViewControllerPad::keyboardWillHide(const platform::Notification& notification) {
    auto icons = m_iconView;
    // While the launcher is rotating, a keyboard that goes away does not bring the icons back.
    if (!icons || m_currentlyRotating) return;
    // Must come before the animation, or the fade to full alpha would run on a hidden view.
    icons->setHidden(false);
    View::animate(KXKeyboard::keyboardAnimationDurationFromNotification(notification), 0,
                  KXKeyboard::keyboardAnimationOptionsFromNotification(notification), [icons] { icons->setAlpha(1); });
}

// Serves the plain search bar, the one viewDidLoad gives this launcher as delegate; the
// autocomplete panel hands over finished commands instead.
void F2LaunchViewControllerPad::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    runCommandText(searchBar.text());
}

// The command must not be null; runCommandText checks that before calling.
void F2LaunchViewControllerPad::runCommand(const std::shared_ptr<F2Command>& command) {
    // A command that runs nothing leaves the search open to be corrected.
    auto segue = segueForTypedCommand(command, [] {});
    if (!segue) return;
    auto delegate = m_delegate.lock();
    if (delegate && delegate->respondsToLaunchViewWantsToDismiss()) delegate->launchViewWantsToDismiss();
    performSegue(segue, true);
}

// A cancelled search changes nothing on the pad: the launcher stays open.
void F2LaunchViewControllerPad::autoCompleteViewControllerUserCancelledSearch(F2ViewController& screen) {
    (void)screen;
}

void F2LaunchViewControllerPad::autoCompleteViewController(F2ViewController& screen,
                                                           const std::shared_ptr<F2Command>& command) {
    // Accepts a command only from the launcher's own panel, compared by address.
    if (!m_autocomplete || !command || m_autocomplete->autoCompleteViewController().get() != &screen) return;
    // The alert's button can be pressed long after this call has returned, so the panel is held
    // weakly and is told of the failure only if it still exists.
    std::weak_ptr<F2LauncherAutoComplete> weakPanel = m_autocomplete;
    auto segue = segueForTypedCommand(command, [weakPanel] {
        if (auto panel = weakPanel.lock()) panel->autoCompleteRunCommandDidFail();
    });
    if (!segue) return;
    auto delegate = m_delegate.lock();
    if (delegate && delegate->respondsToLaunchViewWantsToDismiss()) delegate->launchViewWantsToDismiss();
    performSegue(segue, true);
    // Comes last, after the segue has been performed. For one command the panel hears either this
    // or, once the user confirms the alert, autoCompleteRunCommandDidFail, but not both.
    m_autocomplete->autoCompleteCommandDidSucceed(*command);
}
