/*
 * Builds the phone launcher's search bar and paged icon grid and serves as delegate to both. Pages
 * are cut from m_items when the paged view asks for them, so a reload only has to make it ask
 * again. A search takes one of two paths: with a maker installed, starting to edit opens the
 * autocomplete screen as a child and that screen sends the command back; without one, the bar's
 * own text runs from its search button. Both paths get a segue for the command first and leave the
 * search open when there is none.
 */
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/launcher/F2LaunchViewPage.h"
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2PagedView/F2PagedView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"

using platform::ui::Rect;

namespace {

constexpr double kTallScreenHeight = 568;
constexpr int kIconsPerPage = 12;
constexpr int kIconsPerTallPage = 16;
// The view sizes fit the grid of F2LaunchViewPage: four 74-point cells and two 10-point margins
// take 316 of the 320 points across; three rows of 103 take 329 of 352, and four rows 432 of 440.
// A change to the cells, margins or icon counts has to keep these fits.
constexpr double kPagedViewWidth = 320;
constexpr double kPagedViewHeight = 352;
constexpr double kTallPagedViewHeight = 440;

bool tallPhone() {
    return platform::Device::current().idiom() == platform::Device::Idiom::Phone &&
           platform::ui::Screen::main().nativeBounds().height() == kTallScreenHeight;
}

}  // namespace

std::shared_ptr<F2LaunchViewControllerPhone> F2LaunchViewControllerPhone::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    return build<F2LaunchViewControllerPhone>(userContext);
}

F2LaunchViewControllerPhone::F2LaunchViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext)
    : F2LaunchViewController(userContext), m_iconsPerPage(tallPhone() ? kIconsPerTallPage : kIconsPerPage) {}

F2LaunchViewControllerPhone::~F2LaunchViewControllerPhone() = default;

std::vector<std::string> F2LaunchViewControllerPhone::appsToDisplay() const {
    return {kF2AppNameAC,         kF2AppNameNews,           kF2AppNameZQ,       kF2AppNameMessage,
            kF2AppNameMarkets,    kF2AppNameSecurity,       kF2AppNamePRT,      kF2AppNameMonitors,
            kF2AppNameEco,        kF2AppNamePeople,         kF2AppNameKestrolanTV, kF2AppNameKestrolanRadio,
            kF2AppNameDuz,        kF2AppNameZivu,           kF2AppNameFile,     kF2AppNameAppt,
            kF2AppNameRif,        kF2AppNameStrq,           kF2AppNameAppr,     kF2AppNameZI21,
            kF2AppNameSettings,   kF2AppNameInfo,           kF2AppNameLinks,    kF2AppDebug};
}

void F2LaunchViewControllerPhone::viewDidLoad() {
    F2LaunchViewController::viewDidLoad();
    m_searchBar = F2SearchBar::searchBar();
    // From system version 7 the bar is 20 points taller, the same 20 points that
    // showAutoCompleteAnimated leaves free above its screen.
    const double searchHeight = F2DeviceSystemMajorVersion() < 7 ? 44 : 64;
    m_searchBar->setFrame({0, 0, view()->bounds().width(), searchHeight});
    m_searchBar->setPlaceholderText(kSearchPlaceholder);
    m_searchBar->setDelegate(sharedAs<F2LaunchViewControllerPhone>());

    m_pagedView = F2PagedView::create(Rect{0, m_searchBar->frame().maxY(), kPagedViewWidth,
                                           tallPhone() ? kTallPagedViewHeight : kPagedViewHeight});
    m_pagedView->setDelegate(sharedAs<F2LaunchViewControllerPhone>());
    view()->addSubview(m_pagedView);
    view()->addSubview(m_searchBar);
}

void F2LaunchViewControllerPhone::reloadIcons() {
    F2LaunchViewController::reloadIcons();
    // The paged view exists only once viewDidLoad has run, so an earlier reload ends with the base
    // class.
    if (m_pagedView) m_pagedView->reloadData();
}

long F2LaunchViewControllerPhone::numberOfPagesForPagedView(F2PagedView& view) {
    (void)view;
    // The cast keeps the fraction for ceil to round up: 17 icons at 16 a page give 1.06 and so 2
    // pages, while no icons give 0.
    return static_cast<long>(std::ceil(static_cast<double>(m_items.size()) / m_iconsPerPage));
}

std::shared_ptr<F2PagedViewPage> F2LaunchViewControllerPhone::pageForPagedView(F2PagedView& view, long pageIndex,
                                                                              const Rect& frame) {
    auto page = std::dynamic_pointer_cast<F2LaunchViewPage>(
        view.dequeueReusablePageWithIdentifier(F2LaunchViewPage::kReuseIdentifier));
    if (!page) page = F2LaunchViewPage::create(frame, F2LaunchViewPage::kReuseIdentifier);
    const std::size_t start = static_cast<std::size_t>(pageIndex) * m_iconsPerPage;
    const std::size_t end = std::min(m_items.size(), start + m_iconsPerPage);
    // The last page may be short: of 20 icons at 12 a page, page 1 gets 12 to 19. A page starting
    // at or past the end gets an empty list, because an iterator range from 24 to 20 would be
    // invalid.
    page->setIcons(start < end ? Icons(m_items.begin() + start, m_items.begin() + end) : Icons{});
    return page;
}

void F2LaunchViewControllerPhone::viewDidAppear(bool animated) {
    F2LaunchViewController::viewDidAppear(animated);
    const auto context = userContext();
    // Pushed at each appearance and popped by the same id in viewDidDisappear, so the two calls
    // have to stay paired. A user without a hints manager gets no hints.
    if (const auto hints = context ? context->educationPopoverManager() : nullptr)
        hints->pushContext(F2EducationPopoverContext::create(kEducationContextId, self()));
}

void F2LaunchViewControllerPhone::viewDidDisappear(bool animated) {
    const auto context = userContext();
    if (const auto hints = context ? context->educationPopoverManager() : nullptr) hints->popContext(kEducationContextId);
    F2LaunchViewController::viewDidDisappear(animated);
    if (m_searchBar) m_searchBar->endEditing(true);
    hideAutoCompleteAnimated(false);
}

void F2LaunchViewControllerPhone::applicationDidEnterBackground() {
    if (m_searchBar) m_searchBar->endEditing(true);
    hideAutoCompleteAnimated(false);
}

void F2LaunchViewControllerPhone::searchBarTextDidBeginEditing(F2SearchBar& searchBar) {
    if (!m_autoComplete) {
        m_autoComplete = F2LauncherAutoComplete::makePhone(userContext());
        // Only a screen that was made is kept, so a null result is asked for again at the next
        // edit.
        if (!m_autoComplete) return;  // no autocomplete installed: the bar takes the command itself
        m_autoComplete->setAutoCompleteDelegate(
            std::static_pointer_cast<F2LaunchViewControllerPhone>(self()));
    }
    // This bar gives up the keyboard before the autocomplete screen covers it.
    searchBar.resignFirstResponder();
    showAutoCompleteAnimated(true);
}

void F2LaunchViewControllerPhone::showAutoCompleteAnimated(bool animated) {
    (void)animated;
    if (!m_autoComplete) return;
    auto screen = m_autoComplete->autoCompleteViewController();
    // A screen that already has a parent is being shown, so a second call must not add it again.
    if (screen->parentViewController()) return;
    addChildViewController(screen);
    const double top = F2DeviceSystemMajorVersion() < 7 ? 0 : 20;
    const Rect bounds = view()->bounds();
    // The height shrinks by the same offset, so the bottom edges meet: in a view 480 high, the
    // screen starts at 20 and is 460 high.
    screen->view()->setFrame({0, top, bounds.width(), bounds.height() - top});
    view()->addSubview(screen->view());
    screen->didMoveToParentViewController(self());
    m_autoComplete->animateIn();
}

void F2LaunchViewControllerPhone::hideAutoCompleteAnimated(bool animated) {
    (void)animated;
    if (!m_autoComplete) return;
    auto screen = m_autoComplete->autoCompleteViewController();
    if (!screen->parentViewController()) return;
    screen->willMoveToParentViewController(nullptr);
    // viewIfLoaded keeps this from loading a view just to remove it. The screen itself stays in
    // m_autoComplete for the next search.
    if (auto screenView = screen->viewIfLoaded()) screenView->removeFromSuperview();
    screen->removeFromParentViewController();
}

void F2LaunchViewControllerPhone::autoCompleteViewControllerUserCancelledSearch(F2ViewController& screen) {
    (void)screen;
    hideAutoCompleteAnimated(false);
}

void F2LaunchViewControllerPhone::autoCompleteViewController(F2ViewController& screen,
                                                             const std::shared_ptr<F2Command>& command) {
    // A call from a screen other than the one this launcher made is ignored.
    if (!m_autoComplete || !command || m_autoComplete->autoCompleteViewController().get() != &screen) return;
    m_autoComplete->ignoreNextSearchBarDeactivate();
    // Held weakly, so a callback that is still waiting does not keep the launcher alive.
    std::weak_ptr<F2LaunchViewControllerPhone> weak = std::static_pointer_cast<F2LaunchViewControllerPhone>(self());
    auto segue = segueForTypedCommand(command, [weak] {
        if (auto launcher = weak.lock()) launcher->hideAutoCompleteAnimated(false);
    });
    if (!segue) return;
    performSegue(segue, true);
    m_autoComplete->autoCompleteCommandDidSucceed(*command);
}

void F2LaunchViewControllerPhone::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    runCommandText(searchBar.text());
}

void F2LaunchViewControllerPhone::searchBarCancelButtonClicked(F2SearchBar& searchBar) {
    searchBar.setText({});
    searchBar.endEditing(true);
}

// Takes the bar's command on the path without autocomplete. When there is no segue, the typed text
// stays in the bar for the user to correct; otherwise the bar is emptied and the keyboard
// dismissed before the segue runs.
void F2LaunchViewControllerPhone::runCommand(const std::shared_ptr<F2Command>& command) {
    std::weak_ptr<F2LaunchViewControllerPhone> weak = std::static_pointer_cast<F2LaunchViewControllerPhone>(self());
    auto segue = segueForTypedCommand(command, [weak] {
        auto launcher = weak.lock();
        if (launcher && launcher->m_searchBar) launcher->m_searchBar->endEditing(true);
    });
    if (!segue) return;
    if (m_searchBar) {
        m_searchBar->setText({});
        m_searchBar->endEditing(true);
    }
    performSegue(segue, true);
}
