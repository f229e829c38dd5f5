/*
 * Drives a search field and the list under it from two sources, the stored history and the live
 * model, with m_usingRecentModel deciding which one the table methods read. A change in the field
 * restarts a short timer; when it fires, the text goes to the model, whose reply comes back in
 * autoCompleteModelResponseReady. That reply picks the source again, shows or fades the box and
 * resizes it. Picked rows and typed commands both end in runCommand, which hands them to the
 * delegate. The box's height is worked out in one place from the table's content and
 * m_resultViewMaxHeight, which the keyboard and rotation handlers change, so those set the limit
 * first and then ask for the resize.
 */
#include "src/home/ui/F2AutoCompleteViewControllerPad.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/F2AutoCompleteScreenActions.h"
#include "src/home/ui/F2AutoCompleteTableViewCellPad.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerPadDelegate.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;
using platform::ui::View;
using platform::ui::ViewAnimationOptions;

namespace {

// Taken off both sides of the search bar's width: a bar of 720 gives a box of 720 - 2 * 8 = 704.
constexpr double kBoxInset = 8;
constexpr double kBoxCornerRadius = 4;
// Compared with a strict "greater than": a view exactly 768 high still gets kFewRows.
constexpr double kTallPanel = 768;
// Gap kept between the bottom of the box at its full height and the top of the keyboard.
constexpr double kKeyboardMarginPortrait = 5;
constexpr double kKeyboardMarginLandscape = 1;

}  // namespace

// Construction takes two steps because setupParts hands out shared pointers to the panel as
// delegate and data source, and those need an object that a shared_ptr already owns. A panel made
// with the constructor alone has no model, views or search bar.
std::shared_ptr<F2AutoCompleteViewControllerPad> F2AutoCompleteViewControllerPad::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto panel = std::make_shared<F2AutoCompleteViewControllerPad>(userContext);
    panel->setupParts();
    return panel;
}

F2AutoCompleteViewControllerPad::F2AutoCompleteViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

// The null checks cover a panel that was constructed but never went through setupParts. The model
// is held by shared pointer and may outlive the panel, so its request is cancelled and its
// delegate cleared here.
F2AutoCompleteViewControllerPad::~F2AutoCompleteViewControllerPad() {
    stopQueryTimer();
    if (m_model) {
        m_model->cancelPendingRequest();
        m_model->setDelegate(nullptr);
    }
    if (m_searchBar) m_searchBar->setDelegate({});
    KXKeyboard::desubscribe(this);
}

// Makes the parts before any view is loaded, so the accessors and calls such as
// dismissAutocomplete have objects to work on even if the panel was never shown. Frames are empty
// here; viewDidLoad sets the real ones.
void F2AutoCompleteViewControllerPad::setupParts() {
    auto self = sharedAs<F2AutoCompleteViewControllerPad>();
    m_model = F2AutoCompleteModel::create();
    m_model->setDelegate(self);

    m_backgroundView = View::create(Rect{});
    m_backgroundView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_backgroundView->setBackgroundColor(Color::clear());

    m_searchBarContainerView = View::create(Rect{});
    m_searchBarContainerView->setBackgroundColor(Color::clear());
    m_searchBarContainerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);

    m_searchBar = F2SearchBar::searchBar();
    m_searchBar->setBackgroundColor(Color::clear());
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchBar->setDelegate(self);

    m_resultsView = F2TableView::create(Rect{}, platform::ui::TableViewStyle::Plain);
    m_resultsView->setDelegate(self);
    m_resultsView->setDataSource(self);

    m_resultContainerView = View::create(Rect{});

    auto context = userContext();
    // Without a user context the history model is still made, with a null store.
    m_recentModel = F2RecentAutoCompleteModel::create(context ? context->keyValueStore() : nullptr,
                                                      kRecentModelStorageName);
    m_maxRows = kFewRows;
}

void F2AutoCompleteViewControllerPad::loadView() {
    auto root = View::create(platform::ui::Screen::main().bounds());
    m_searchBarContainerView->addSubview(m_searchBar);
    root->addSubview(m_searchBarContainerView);
    m_resultContainerView->addSubview(m_resultsView);
    root->addSubview(m_resultContainerView);
    // Index 0 puts the background behind the bar and the box, although it is added last.
    root->insertSubview(m_backgroundView, 0);
    setView(root);
}

void F2AutoCompleteViewControllerPad::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(Color::clear());
    const Rect bounds = root->bounds();

    // Centres the bar, rounding the left edge down to a whole point: a width of 1024 gives (1024 -
    // 720) / 2 = 152, and 835 gives 57.5, so 57.
    m_searchBarContainerView->setFrame(
        {std::floor((bounds.width() - kSearchBarWidth) / 2), 0, kSearchBarWidth, kSearchBarHeight});
    const auto barMask = AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                         AutoresizingMask::FlexibleBottomMargin;
    // Replaces the flexible width given in setupParts: the bar keeps its 720 points and the side
    // margins take up any change of the parent's width.
    m_searchBarContainerView->setAutoresizingMask(barMask);
    m_searchBar->setFrame(m_searchBarContainerView->bounds());
    m_searchBar->setReturnKeyType(platform::ui::ReturnKeyType::Go);

    // The orientation's limit until a keyboard report narrows it: with a hardware keyboard no
    // on-screen keyboard comes up, and a limit of 0 would keep every result out of sight.
    m_resultViewMaxHeight = isPortrait() ? kPortraitMaxHeight : kLandscapeMaxHeight;
    m_resultViewContentHeight = 0;

    const Rect bar = m_searchBarContainerView->frame();
    // The height of 20 is only a start; updateResultViewFrameWithDuration replaces it once there
    // is content. Left edge, top and width stay as set here, and keyboardWillShow measures from
    // this top.
    m_resultContainerView->setFrame({bar.minX() + kBoxInset, bar.maxY(), bar.width() - 2 * kBoxInset, 20});
    m_resultContainerView->setAutoresizingMask(barMask);
    m_resultContainerView->layer()->setCornerRadius(kBoxCornerRadius);
    m_resultContainerView->setClipsToBounds(true);
    // Starts transparent as well as hidden later on: autoCompleteModelResponseReady takes an alpha
    // below 1 as the sign that the box still has to be faded in for the history.
    m_resultContainerView->setAlpha(0);
    const Color boxColor = UIColorF2Theme::F2gray4();
    m_resultContainerView->setBackgroundColor(boxColor);

    const Rect box = m_resultContainerView->bounds();
    // Leaves kBoxPadding free at the bottom. Since the height is flexible, that gap stays the same
    // as the box grows, which is why the padding is added to the content height when the box is
    // sized.
    m_resultsView->setFrame({0, 0, box.width(), box.height() - kBoxPadding});
    m_resultsView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_resultsView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    m_resultsView->setBackgroundColor(boxColor);
    m_resultsView->cellEtchedColor = boxColor;
    m_resultsView->cellBackgroundColor = boxColor;
    m_resultsView->setClipsToBounds(true);
    // totalHeightForResultsView reads this value back, so it has to be set before heights are
    // computed.
    m_resultsView->setRowHeight(kRowHeight);

    m_backgroundView->setFrame(bounds);
}

void F2AutoCompleteViewControllerPad::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Subscribed only while the panel is on screen; viewWillDisappear ends it and the destructor
    // does so again for a panel destroyed without disappearing.
    KXKeyboard::subscribe(sharedAs<F2AutoCompleteViewControllerPad>());
    m_resultContainerView->setHidden(true);
    // Also undoes an earlier "See More", which had raised the limit to kAllRows.
    m_maxRows = view()->bounds().height() > kTallPanel ? kManyRows : kFewRows;
}

void F2AutoCompleteViewControllerPad::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    KXKeyboard::desubscribe(this);
    m_resultContainerView->setHidden(true);
    // The text is emptied before the search is stopped, so that a search scheduled in answer to
    // the change would be stopped too. dismissAutocomplete and the cancel button keep the same
    // order.
    m_searchBar->setText({});
    stopSearching();
}

// Goes by the orientation passed in, since isPortrait() asks for the current one, which may still
// be the old one before the turn. Anything that is not landscape counts as portrait, in line with
// isPortrait(), which treats Unknown that way. An expanded "See More" list falls back to the
// orientation's row limit.
void F2AutoCompleteViewControllerPad::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                       double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    if (platform::ui::isLandscape(orientation)) {
        m_resultViewMaxHeight = kLandscapeMaxHeight;
        m_maxRows = kFewRows;
    } else {
        m_resultViewMaxHeight = kPortraitMaxHeight;
        m_maxRows = kManyRows;
    }
    scrollListToTop();
    // The reload must come before the resize, which measures the table's content under the new row
    // limit.
    m_resultsView->reloadData();
    updateResultViewFrameWithDuration(kFadeDuration, ViewAnimationOptions::CurveEaseOut);
}

bool F2AutoCompleteViewControllerPad::isPortrait() const {
    return platform::ui::isPortrait(interfaceOrientation()) ||
           interfaceOrientation() == platform::ui::InterfaceOrientation::Unknown;
}

// Hides the box at once, where the cancel button fades it. Setting m_usingRecentModel makes the
// table read the history again the next time it is asked.
void F2AutoCompleteViewControllerPad::dismissAutocomplete() {
    m_resultContainerView->setHidden(true);
    m_usingRecentModel = true;
    m_searchBar->setText({});
    stopSearching();
    m_searchBar->resignFirstResponder();
    m_searchBar->setShowCancelButton(false, true);
}

// Rows enter the history only once their command has succeeded, not when they are picked. A null
// row, as when no row belongs to the command, is ignored.
void F2AutoCompleteViewControllerPad::autoCompleteRowDidSucceed(const std::shared_ptr<F2AutoCompleteRow>& row) {
    if (row && m_recentModel) m_recentModel->addRow(row);
}

std::shared_ptr<F2ViewController> F2AutoCompleteViewControllerPad::autoCompleteViewController() {
    return sharedAs<F2AutoCompleteViewControllerPad>();
}

void F2AutoCompleteViewControllerPad::autoCompleteCommandDidSucceed(const F2Command& command) {
    autoCompleteRowDidSucceed(F2AutoCompleteScreenActions::rowOfCommand(command));
}

void F2AutoCompleteViewControllerPad::autoCompleteRunCommandDidFail() { m_searchBar->becomeFirstResponder(); }

// Does nothing for a null row or when no command can be made from it, so callers may pass on the
// result of a lookup unchecked.
void F2AutoCompleteViewControllerPad::runCommandForRow(const std::shared_ptr<F2AutoCompleteRow>& row, const std::optional<std::string>& typedText) {
    if (!row) return;
    auto context = userContext();
    if (auto command = F2AutoCompleteScreenActions::commandForRow(context.get(), *row, typedText)) runCommand(command);
}

void F2AutoCompleteViewControllerPad::runCommand(const std::shared_ptr<F2Command>& command) {
    // The delegate is held weakly; if it is gone the command is dropped.
    if (auto delegate = this->delegate()) delegate->autoCompleteViewController(*this, command);
}

// The upper-cased text is used to find the function row and for the log, while the command also
// gets the text as typed. The log entry is written whether or not a row was found.
void F2AutoCompleteViewControllerPad::userDidSearch(const std::string& text) {
    const std::string command = F2AutoCompleteScreenActions::upperCased(text);
    runCommandForRow(F2AutoCompleteScreenActions::functionRowForText(command), text);
    auto context = userContext();
    F2AutoCompleteScreenActions::logCommandRun(context.get(), command);
}

std::string F2AutoCompleteViewControllerPad::sanitizedSearchText() const {
    return F2AutoCompleteScreenActions::sanitizedSearchText(m_searchBar->text());
}

// Can be called with no timer pending. Callers rely on m_queryTimer being null afterwards.
void F2AutoCompleteViewControllerPad::stopQueryTimer() {
    if (m_queryTimer) m_queryTimer->invalidate();
    m_queryTimer.reset();
}

void F2AutoCompleteViewControllerPad::stopSearching() {
    // Neither a pending timer nor a reply still due may bring the closed list back.
    stopQueryTimer();
    m_model->cancelPendingRequest();
}

// Each call restarts the wait, so a burst of typing leads to one request: changes at 0, 0.3 and
// 0.6 seconds send a single one at about 1.1 seconds. The timer holds the panel weakly and so does
// not keep it alive.
void F2AutoCompleteViewControllerPad::scheduleNewSearch() {
    stopQueryTimer();
    std::weak_ptr<F2AutoCompleteViewControllerPad> weak = sharedAs<F2AutoCompleteViewControllerPad>();
    m_queryTimer = platform::Timer::create(kQueryDelay, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->updateQueryTimer();
    });
    platform::RunLoop::main().add(m_queryTimer);
}

// Reads the field when the timer fires, not when it was scheduled, so the latest text is sent.
// Empty text is sent as well; the reply to it is what switches the list back to the history.
void F2AutoCompleteViewControllerPad::updateQueryTimer() {
    m_queryTimer.reset();
    m_model->requestAutoCompleteForText(sanitizedSearchText());
}

// Shows the box, whichever source fills it. The hidden flag is cleared before the fade, since a
// hidden view would stay out of sight at any alpha, and the reload picks up a possible change of
// source.
void F2AutoCompleteViewControllerPad::hideNoResultsFound() {
    m_resultContainerView->setHidden(false);
    m_resultsView->reloadData();
    auto box = m_resultContainerView;
    View::animate(kFadeDuration, [box] { box->setAlpha(1); });
}

void F2AutoCompleteViewControllerPad::showNoResultsFound() { fadeOutBox(); }

// The box is hidden, scrolled up and reloaded only when the fade has ended, so the list does not
// visibly change while it is going.
void F2AutoCompleteViewControllerPad::fadeOutBox() {
    std::weak_ptr<F2AutoCompleteViewControllerPad> weak = sharedAs<F2AutoCompleteViewControllerPad>();
    auto box = m_resultContainerView;
    View::animate(kFadeDuration, [box] { box->setAlpha(0); },
                  [weak](bool) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->m_resultContainerView->setHidden(true);
                      self->scrollListToTop();
                      self->m_resultsView->reloadData();
                  });
}

void F2AutoCompleteViewControllerPad::scrollListToTop() { m_resultsView->setContentOffset({0, 0}, false); }

// Computes the height from the data source instead of the table's layout, counting the "See More"
// and clear-history rows too. History sections of 3 and 2 rows plus the clear section give 3 * 20
// + 6 * 38 = 288.
double F2AutoCompleteViewControllerPad::totalHeightForResultsView() {
    TableView& table = *m_resultsView;
    const std::size_t sections = numberOfSections(table);
    double height = kSectionHeight * static_cast<double>(sections);
    for (std::size_t s = 0; s < sections; ++s) {
        height += m_resultsView->rowHeight() * static_cast<double>(numberOfRows(table, s));
    }
    return height;
}

int F2AutoCompleteViewControllerPad::scrollIndicatorFlashes() const {
    return m_resultsView ? m_resultsView->scrollIndicatorFlashes() : 0;
}

// Content exactly as high as the limit fits without scrolling, so it gets no flash.
void F2AutoCompleteViewControllerPad::flashScrollIndicatorsIfScrollable() {
    if (m_resultViewMaxHeight < m_resultViewContentHeight) m_resultsView->flashScrollIndicators();
}

// Sets the box to its content plus padding, cut off at the limit: content of 394 needs 400, which
// becomes 300 under a limit of 300 and stays 400 under 570. Call it after the data or the limit
// has changed.
void F2AutoCompleteViewControllerPad::updateResultViewFrameWithDuration(double seconds,
                                                                        ViewAnimationOptions options) {
    // Lays out first so that contentSize reflects a reload made just before.
    m_resultsView->layoutIfNeeded();
    const double content = m_resultsView->contentSize().height + kBoxPadding;
    const double target = m_resultViewMaxHeight < content ? m_resultViewMaxHeight : content;
    Rect frame = m_resultContainerView->frame();
    // No height change means no animation and so no completion, hence the flash is asked for here.
    if (frame.height() == target) {
        flashScrollIndicatorsIfScrollable();
        return;
    }
    frame.size.height = target;
    std::weak_ptr<F2AutoCompleteViewControllerPad> weak = sharedAs<F2AutoCompleteViewControllerPad>();
    auto box = m_resultContainerView;
    View::animate(seconds, 0, options, [box, frame] { box->setFrame(frame); },
                  [weak](bool) {
                      if (auto self = weak.lock()) self->flashScrollIndicatorsIfScrollable();
                  });
}

void F2AutoCompleteViewControllerPad::autoCompleteModelResponseReady(F2AutoCompleteModel& model) {
    const std::string text = sanitizedSearchText();
    // Must be set before the height is computed and the table reloaded, since numberOfSections and
    // numberOfRows choose their source by it.
    m_usingRecentModel = text.empty();
    m_resultViewContentHeight = std::max(0.0, totalHeightForResultsView());
    if (m_usingRecentModel) {
        if (m_resultContainerView->alpha() < 1) hideNoResultsFound();
        m_resultsView->reloadData();
    } else {
        auto context = userContext();
        // Text that parses as a command keeps the box open even when the model has no sections for
        // it. Without a context or command system only the model's sections count.
        const bool parseable = context && context->commandSystem() &&
                               context->commandSystem()->canParseCommandString(text);
        if (model.numberOfSections() > 0 || parseable) {
            hideNoResultsFound();
        } else {
            showNoResultsFound();
        }
    }
    updateResultViewFrameWithDuration(kFadeDuration, ViewAnimationOptions::CurveEaseOut);
}

std::optional<bool> F2AutoCompleteViewControllerPad::autoCompleteCommandLineCanBeParsed(F2AutoCompleteModel& model,
                                                                                         const std::string& commandLine) {
    (void)model;
    auto context = userContext();
    return F2AutoCompleteScreenActions::commandLineCanBeParsed(context.get(), commandLine);
}

// With an empty field the history appears at once, without waiting for a request. If there is
// neither text nor history, the box is left as it is.
void F2AutoCompleteViewControllerPad::searchBarTextDidBeginEditing(F2SearchBar& searchBar) {
    if (searchBar.text().empty()) m_usingRecentModel = true;
    if (!searchBar.text().empty() ||
        (m_usingRecentModel && m_recentModel && m_recentModel->numberOfSections() > 0)) {
        hideNoResultsFound();
    }
    searchBar.setShowCancelButton(true, true);
}

void F2AutoCompleteViewControllerPad::searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) {
    (void)searchBar;
    (void)text;
    scheduleNewSearch();
}

// The search is only scheduled here; by the time the timer reads the field, the clearing allowed
// by the return value has taken place.
bool F2AutoCompleteViewControllerPad::searchBarShouldClear(F2SearchBar& searchBar) {
    (void)searchBar;
    scheduleNewSearch();
    return true;
}

void F2AutoCompleteViewControllerPad::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    // The text is about to be run as a command, so the search still waiting for it is dropped. An
    // empty field makes the key act like the cancel button.
    stopQueryTimer();
    const std::string text = sanitizedSearchText();
    if (text.empty()) {
        searchBarCancelButtonClicked(searchBar);
    } else {
        userDidSearch(text);
    }
}

void F2AutoCompleteViewControllerPad::searchBarCancelButtonClicked(F2SearchBar& searchBar) {
    m_usingRecentModel = true;
    searchBar.setText({});
    stopSearching();
    searchBar.resignFirstResponder();
    searchBar.setShowCancelButton(false, true);
    fadeOutBox();
}

void F2AutoCompleteViewControllerPad::keyboardWillShow(const platform::Notification& notification) {
    m_resultViewContentHeight = m_resultsView->contentSize().height + kBoxPadding;
    // The keyboard's rectangle is converted to the view's coordinates so that it can be compared
    // with the box's frame.
    const Rect keyboard = view()->convertRectFrom(KXKeyboard::keyboardBoundsFromNotification(notification), nullptr);
    const double margin = isPortrait() ? kKeyboardMarginPortrait : kKeyboardMarginLandscape;
    // The space from the top of the box to the keyboard, less the margin: with the keyboard's top
    // at 760, the box at 44 and portrait's margin of 5, the limit is 711. A keyboard reaching
    // above the box gives 0, not a negative height.
    m_resultViewMaxHeight = std::max(0.0, keyboard.minY() - m_resultContainerView->frame().minY() - margin);
    // Uses the keyboard's own duration and curve so that the box moves along with it.
    updateResultViewFrameWithDuration(KXKeyboard::keyboardAnimationDurationFromNotification(notification),
                                      KXKeyboard::keyboardAnimationOptionsFromNotification(notification));
}

void F2AutoCompleteViewControllerPad::keyboardWillHide(const platform::Notification& notification) {
    m_resultViewMaxHeight = isPortrait() ? kPortraitMaxHeight : kLandscapeMaxHeight;
    updateResultViewFrameWithDuration(KXKeyboard::keyboardAnimationDurationFromNotification(notification),
                                      KXKeyboard::keyboardAnimationOptionsFromNotification(notification));
}

// The clear-history section comes right after the stored ones: with 2 history sections it is
// section 2. It exists only while there is history to clear.
bool F2AutoCompleteViewControllerPad::isClearHistorySection(std::size_t section) const {
    return m_usingRecentModel && m_recentModel && m_recentModel->numberOfSections() > 0 &&
           section == m_recentModel->numberOfSections();
}

// Matches the extra row that numberOfRows adds: with 10 results and a limit of 3, row 3 is "See
// More". With exactly 3 results there is none. The history is not limited this way.
bool F2AutoCompleteViewControllerPad::isSeeMoreRow(const IndexPath& indexPath) const {
    if (m_usingRecentModel && m_recentModel) return false;
    const std::size_t rows = m_model->numberOfRowsInSection(indexPath.section());
    const auto limit = static_cast<std::size_t>(std::max<std::int32_t>(m_maxRows, 0));
    return rows > limit && indexPath.row() == limit;
}

// Returns null for a row past the end of its section. It knows nothing of "See More": under a
// limit of 3, row 3 would yield the fourth result, so callers test isSeeMoreRow first.
std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteViewControllerPad::rowAt(const IndexPath& indexPath) const {
    const std::size_t section = indexPath.section();
    const std::size_t row = indexPath.row();
    if (m_usingRecentModel && m_recentModel) {
        if (row >= m_recentModel->numberOfRowsInSection(section)) return nullptr;
        return m_recentModel->rowAtPath(section, row);
    }
    if (row >= m_model->numberOfRowsInSection(section)) return nullptr;
    return m_model->rowAtPath(section, row);
}

std::size_t F2AutoCompleteViewControllerPad::numberOfSections(TableView& tableView) {
    (void)tableView;
    if (m_usingRecentModel && m_recentModel) {
        const std::size_t sections = m_recentModel->numberOfSections();
        // One more for the clear-history section, but none at all when the history is empty.
        return sections > 0 ? sections + 1 : 0;
    }
    return m_model->numberOfSections();
}

std::size_t F2AutoCompleteViewControllerPad::numberOfRows(TableView& tableView, std::size_t section) {
    (void)tableView;
    if (isClearHistorySection(section)) return 1;
    if (m_usingRecentModel && m_recentModel) return m_recentModel->numberOfRowsInSection(section);
    const std::size_t rows = m_model->numberOfRowsInSection(section);
    // Negative limits are raised to 0 before the cast, which would otherwise turn them into huge
    // unsigned values. With a limit of 3, 4 results show as 3 rows and "See More".
    const auto limit = static_cast<std::size_t>(std::max<std::int32_t>(m_maxRows, 0));
    return rows > limit ? limit + 1 : rows;
}

std::optional<std::string> F2AutoCompleteViewControllerPad::titleForHeader(TableView& tableView, std::size_t section) {
    (void)tableView;
    // Tested first because this index lies past the history model's own sections.
    if (isClearHistorySection(section)) return std::nullopt;
    if (m_usingRecentModel && m_recentModel) return m_recentModel->titleForSection(section);
    if (section >= m_model->numberOfSections()) return std::nullopt;
    return m_model->titleForSection(section);
}

std::shared_ptr<platform::ui::TableViewCell> F2AutoCompleteViewControllerPad::cellForRow(TableView& tableView,
                                                                                        const IndexPath& indexPath) {
    if (isClearHistorySection(indexPath.section())) {
        // The two special kinds of cell have reuse identifiers of their own, so a reused one
        // already has its looks and text and is returned unchanged.
        auto cell = tableView.dequeueReusableCell(kHistoryCellReuseIdentifier);
        if (!cell) {
            auto history = F2AutoCompleteTableViewCellPad::create(kHistoryCellReuseIdentifier);
            history->configureAsClearHistoryCell();
            cell = history;
        }
        return cell;
    }
    if (isSeeMoreRow(indexPath)) {
        auto cell = tableView.dequeueReusableCell(kSeeMoreReuseIdentifier);
        if (!cell) {
            auto seeMore = F2AutoCompleteTableViewCellPad::create(kSeeMoreReuseIdentifier);
            seeMore->configureAsClearHistoryCell();
            // Comes after the configuring call, which is shared with the clear-history cell, so
            // that this text is the one that stays.
            seeMore->textLabel()->setText(kSeeMoreText);
            cell = seeMore;
        }
        return cell;
    }
    // The cast gives null both when nothing can be reused and when the cell is of another type; a
    // new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<F2AutoCompleteTableViewCellPad>(
        tableView.dequeueReusableCell(F2AutoCompleteTableViewCellPad::kReuseIdentifier));
    if (!cell) cell = F2AutoCompleteTableViewCellPad::create(F2AutoCompleteTableViewCellPad::kReuseIdentifier);
    if (auto row = rowAt(indexPath)) cell->configureWithRow(*row);
    return cell;
}

void F2AutoCompleteViewControllerPad::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (isSeeMoreRow(indexPath)) {
        // The limit is shared, so this expands every results section, not just the one tapped. It
        // lasts until the panel appears again or turns.
        m_maxRows = kAllRows;
        tableView.reloadData();
        updateResultViewFrameWithDuration(kFadeDuration, ViewAnimationOptions::CurveEaseOut);
        return;
    }
    if (isClearHistorySection(indexPath.section())) {
        std::vector<std::size_t> sections;
        // Runs up to and including the section count to take in the clear-history section: 2
        // history sections give 0, 1 and 2. The list is built before the rows are removed, because
        // the count comes from the same model, and the model is emptied before the table is told,
        // so that the data source agrees with the deletion.
        for (std::size_t s = 0; s <= m_recentModel->numberOfSections(); ++s) sections.push_back(s);
        m_recentModel->removeAllRows();
        tableView.deleteSections(sections, platform::ui::TableViewRowAnimation::Top);
        m_resultContainerView->setHidden(true);
        return;
    }
    auto row = rowAt(indexPath);
    if (!row) return;
    runCommandForRow(row);
    m_searchBar->resignFirstResponder();
    auto context = userContext();
    F2AutoCompleteScreenActions::logRowSelected(context.get(), *row);
}
