/*
 * Builds the tablet panel's controls around the chart the base class draws: a row of action
 * buttons, a row of range buttons, and the popovers they open. A tap either fetches a range at
 * once or opens a popover that ends in a forced fetch when its choice is applied. Studies, options
 * and custom dates are edited on copies of the chart settings, which replace the live ones on
 * Apply, while comparison changes go straight into the live settings. Range highlighting is worked
 * out from the current settings, so it has to be refreshed after the range changes. Buttons and
 * popovers hold the screen weakly or as a delegate.
 */
#include "src/chart/ui/F2ChartViewControllerPad.h"

#include "src/chart/ui/ChartScreenDrawing.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2ChartRangeViewController.h"
#include "src/chart/ui/F2ChartSettingFactory.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/chart/ui/F2SecurityComparisonController.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::EdgeInsets;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Four of these with 15-point gaps reach 548 points in from the right edge. On a 768-point panel
// the leftmost starts at x = 220, which leaves the space before it to the range and period labels;
// below 548 points it would run off the left side.
constexpr double kActionWidth = 122;
// Matches the 32-point height of the slices cut in segmentPiece, so change the two together.
constexpr double kButtonHeight = 32;
constexpr double kMargin = 15;

// The theme fonts are optional; when one is missing the system font of the given size stands in,
// so callers pass the same size twice.
platform::ui::Font padFont(std::optional<platform::ui::Font> font, double size) {
    return font ? *font : platform::ui::Font::systemFont(size);
}

// The piece of a segment background for a button's place in its row.
std::shared_ptr<platform::ui::Image> segmentPiece(const std::shared_ptr<platform::ui::Image>& image, int style) {
    // A missing image gives null, and buttonWithTitle then leaves that background unset.
    if (!image) return nullptr;
    switch (style) {
        // The row's left end: the first 4 points of the image, with 3 kept fixed for the edge so
        // that only the remaining column stretches.
        case 1: return UIImageF2Utils::imageFromRect(image, Rect{0, 0, 4, 32})->stretchable(EdgeInsets{0, 3, 0, 0});
        // A middle piece is a single column from x = 4. It has no edges to protect, so it needs no
        // caps.
        case 2: return UIImageF2Utils::imageFromRect(image, Rect{4, 0, 1, 32});
        // The row's right end mirrors style 1: points 4 to 8, with the fixed 3 on the right.
        case 3: return UIImageF2Utils::imageFromRect(image, Rect{4, 0, 4, 32})->stretchable(EdgeInsets{0, 0, 0, 3});
        // A button standing alone, style 0, keeps both edges and stretches between them.
        default: return image->stretchable(EdgeInsets{0, 3, 0, 3});
    }
}

}  // namespace

std::shared_ptr<F2ChartViewControllerPad> F2ChartViewControllerPad::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    // Fills in the session's services and continues through the overload below, so both ways of
    // creating the screen register it with the model.
    return initWithModel(model, userContext, F2ChartScreenServices::servicesFor(userContext));
}

std::shared_ptr<F2ChartViewControllerPad> F2ChartViewControllerPad::initWithModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext,
    F2ChartScreenServices services) {
    // Naming this class as the template argument gives a shared pointer to the pad screen. A null
    // model is accepted at this step and just skips the observer registration.
    return makeScreen<F2ChartViewControllerPad>(model, userContext, std::move(services));
}

F2ChartViewControllerPad::F2ChartViewControllerPad(const std::shared_ptr<QuoteSecurityModel>& model,
                                                   const std::shared_ptr<F2UserContext>& userContext,
                                                   F2ChartScreenServices services)
    : F2ChartViewController(model, userContext, std::move(services)) {
    // The base constructor has already run, so the controller and the settings it created can be
    // used here. Nothing that needs shared_from_this may be added, because no shared pointer owns
    // the screen yet.
    controller()->setFont(padFont(UIFontF2Theme::F2kestrolanUnicodeI(14), 14));
    controller()->setShowAnnotations(chartSettings()->showAnnotations);
}

// Builds the look only; addButton attaches the action. An empty title skips all text styling and a
// null imageName skips the icon, so one method serves text, icon and combined buttons.
std::shared_ptr<Button> F2ChartViewControllerPad::buttonWithTitle(const std::string& title, const char* imageName, int style) {
    auto button = Button::create(platform::ui::ButtonType::Custom, Rect{0, 0, 50, kButtonHeight});
    if (auto normal = segmentPiece(platform::ui::Image::named("switcher_btn_normal.png"), style))
        button->setBackgroundImage(normal, ControlState::Normal);
    if (auto pressed = segmentPiece(platform::ui::Image::named("switcher_btn_pressed.png"), style))
        for (auto state : chart_screens::kPressedStates) button->setBackgroundImage(pressed, state);
    if (!title.empty()) {
        button->setTitle(title);
        button->titleLabel()->setFont(padFont(UIFontF2Theme::F2avenirHeavy(12), 12));
        button->titleLabel()->setShadowOffset({1, 1});
        button->setTitleShadowColor(Color::white(0, 0.2));
        button->setTitleColor(Color::whiteColor());
        for (auto state : chart_screens::kPressedStates) button->setTitleColor(Color::black(), state);
    }
    if (imageName) {
        if (auto image = platform::ui::Image::named(imageName)) {
            button->setImage(image);
            // The pressed icon is the same image recoloured black, to go with the black title of
            // those states; no second image file is needed.
            auto dark = UIImageF2Utils::imageWithOverlayColor(image, Color::black());
            for (auto state : chart_screens::kPressedStates) button->setImage(dark, state);
            // The insets make room for icon and text side by side, so an icon without a title
            // keeps the default centring.
            if (!title.empty()) {
                button->setImageEdgeInsets(EdgeInsets{0, 8, 0, 40});
                button->setTitleEdgeInsets(EdgeInsets{0, 0, 0, 5});
            }
        }
    }
    return button;
}

std::shared_ptr<Button> F2ChartViewControllerPad::addButton(const std::string& title, const char* image, int style,
                                                            void (F2ChartViewControllerPad::*action)(Button&)) {
    auto button = buttonWithTitle(title, image, style);
    // An icon alone gives a screen reader nothing to read. The calendar button is the one created
    // without a title, which is why the label can be fixed here.
    if (title.empty()) button->setAccessibilityLabel("Custom range");
    // The screen owns its buttons and each button owns its action, so a strong pointer in the
    // capture would form a cycle and keep the screen alive. Taking it from shared_from_this also
    // means this can't be called from the constructor.
    std::weak_ptr<F2ChartViewControllerPad> weak = std::static_pointer_cast<F2ChartViewControllerPad>(shared_from_this());
    button->addAction(ControlEvents::TouchUpInside, [weak, action](platform::ui::Control& sender, const platform::ui::Event*) {
        if (auto self = weak.lock()) ((*self).*action)(static_cast<Button&>(sender));
    });
    return button;
}

// The base call comes first because it prepares the views and labels used below. All buttons must
// exist before toggleButtons, which does nothing unless there are eight range buttons.
void F2ChartViewControllerPad::viewDidLoad() {
    F2ChartViewController::viewDidLoad();
    auto root = view();
    chartDecorator_ = F2InteractiveChartDecorator::initWithParentView(root, controller());
    chartDecorator_->setDelegate(std::dynamic_pointer_cast<F2InteractiveChartDecoratorDelegate>(shared_from_this()));
    auto frame = root->frame();
    // toggleExpand compares the height with this exact value to tell the normal panel from the
    // expanded one.
    frame.size.height = kNormalHeight;
    root->setFrame(frame);

    maximizeButton_ = addButton("Maximize", "full_screen_icon_normal.png", 0, &F2ChartViewControllerPad::toggleExpand);
    studiesButton_ = addButton("Studies", "add_study_icon_normal.png", 0, &F2ChartViewControllerPad::displayStudies);
    comparisonButton_ = addButton("Comparison", "add_comparison_icon_normal.png", 0, &F2ChartViewControllerPad::displayComparison);
    optionsButton_ = addButton("Options", "quote_ic_option.png", 0, &F2ChartViewControllerPad::displaySettings);

    // The order here is a contract: fetchButton maps positions 0 to 6 to its range table and
    // toggleButtons uses the same positions. Adding or moving an entry means changing both, as
    // well as the count of eight.
    const std::pair<const char*, int> ranges[] = {{"1D", 1}, {"5D", 2}, {"1M", 2}, {"YTD", 2}, {"6M", 2}, {"1Y", 2}, {"5Y", 3}};
    for (const auto& [title, style] : ranges)
        rangeButtons_.push_back(addButton(title, nullptr, style, &F2ChartViewControllerPad::fetchButton));
    // Position 7, one past the fixed ranges, so fetchButton opens the date picker for it.
    rangeButtons_.push_back(addButton("", "ic_calendar_wht.png", 3, &F2ChartViewControllerPad::fetchButton));

    settingButtonContainer_ = View::create(Rect{0, 0, root->bounds().size.width, 37});
    settingButtonContainer_->setBackgroundColor(Color::clear());
    settingButtonContainer_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                                 platform::ui::AutoresizingMask::FlexibleLeftMargin);
    for (const auto& b : {maximizeButton_, studiesButton_, comparisonButton_, optionsButton_}) settingButtonContainer_->addSubview(b);
    for (const auto& b : rangeButtons_) root->addSubview(b);
    root->addSubview(settingButtonContainer_);

    fetch(true);
    toggleButtons();

    for (const auto& label : {rangeLabel(), periodLabel()}) {
        label->setTextColor(Color::white(0.66, 1));
        label->setOpaque(true);
        label->setFont(padFont(UIFontF2Theme::F2avenirBlack(11), 11));
    }
}

void F2ChartViewControllerPad::viewDidLayoutSubviews() {
    F2ChartViewController::viewDidLayoutSubviews();
    // A layout pass can come before viewDidLoad has built the controls; the base layout has still
    // run by then.
    if (!settingButtonContainer_) return;
    const auto bounds = view()->bounds();
    settingButtonContainer_->setFrame(Rect{0, 0, bounds.size.width, 37});
    // Both rows are placed from the right edge inwards. At 768 points wide the action buttons
    // start at x = 631, 494, 357 and 220, with Maximize outermost.
    double right = bounds.size.width - kMargin;
    for (const auto& b : {maximizeButton_, studiesButton_, comparisonButton_, optionsButton_}) {
        b->setFrame(Rect{right - kActionWidth, 5, kActionWidth, kButtonHeight});
        right -= kActionWidth + kMargin;
    }

    const double top = 5 + kButtonHeight + 5;
    // Shares the width among eight buttons with 1-point gaps, rounded down to whole points. At 768
    // this is floor(732 / 8) = 91, so the row runs from x = 18 to 753.
    const double width = std::floor((bounds.size.width - 36) / 8);
    double end = bounds.size.width - kMargin;
    // Walks the buttons backwards because the row is filled from the right: the calendar lands at
    // the edge and 1D at the far left.
    for (auto it = rangeButtons_.rbegin(); it != rangeButtons_.rend(); ++it) {
        (*it)->setFrame(Rect{end - width, top, width, kButtonHeight});
        end -= width + 1;
    }

    if (auto chart = chartView()) {
        const double chartTop = top + kButtonHeight + 5;
        // The chart starts at y = 42 + 32 + 5 = 79 and takes the rest. The clamp keeps the height
        // from going negative while the view is shorter than that.
        chart->setFrame(Rect{kMargin, chartTop, bounds.size.width - 30, std::max(0.0, bounds.size.height - chartTop)});
    }
    auto range = rangeLabel()->frame();
    // Only the origins move; the labels keep their sizes, and the period label sits directly under
    // the range label, so its y follows that label's height.
    range.origin = {20, 9};
    rangeLabel()->setFrame(range);
    auto period = periodLabel()->frame();
    period.origin = {20, range.origin.y + range.size.height};
    periodLabel()->setFrame(period);
}

void F2ChartViewControllerPad::fetchButton(Button& button) {
    static constexpr int kRanges[] = {F2ChartRangeOneDay, F2ChartRangeFiveDays, F2ChartRangeOneMonth, F2ChartRangeYearToDate,
                                      F2ChartRangeSixMonths, F2ChartRangeOneYear, F2ChartRangeFiveYears};
    // The button is recognised by its address and its position picks the range. Position 7 is past
    // the end of the seven-entry table and opens the picker instead.
    for (std::size_t i = 0; i < rangeButtons_.size(); ++i) {
        if (rangeButtons_[i].get() != &button) continue;
        if (i < std::size(kRanges))
            fetchRange(kRanges[i], true);
        else
            displayCustomRange(button);
    }
    // Opening the picker leaves the live settings alone, so in that case the earlier range stays
    // highlighted until new dates are applied.
    toggleButtons();
}

// Derives the selection from the settings rather than from the last tap, so it also works for the
// range the screen opens with.
void F2ChartViewControllerPad::toggleButtons() {
    if (rangeButtons_.size() != 8) return;
    int chosen = -1;
    switch (chartSettings()->range) {
        case F2ChartRangeOneDay: chosen = 0; break;
        case F2ChartRangeFiveDays: chosen = 1; break;
        case F2ChartRangeOneMonth: chosen = 2; break;
        case F2ChartRangeYearToDate: chosen = 3; break;
        case F2ChartRangeSixMonths: chosen = 4; break;
        case F2ChartRangeOneYear: chosen = 5; break;
        case F2ChartRangeCustom: chosen = 7; break;
        default:
            // Five years has no case of its own. Any value from 1 to 9 not listed above lights the
            // 5Y button at position 6; anything else leaves chosen at -1 and clears the whole row.
            if (chartSettings()->range >= 1 && chartSettings()->range <= 9) chosen = 6;
            break;
    }
    for (std::size_t i = 0; i < rangeButtons_.size(); ++i) rangeButtons_[i]->setSelected(static_cast<int>(i) == chosen);
}

// No expanded flag is kept: the view's height is the state. The delegate therefore has to resize
// the view, or the next tap would take the same branch again. Without a delegate neither the size
// nor the title changes.
void F2ChartViewControllerPad::toggleExpand(Button& button) {
    auto host = delegate();
    if (!host) return;
    if (view()->frame().size.height == kNormalHeight) {
        host->chartViewControllerDidExpand(*this, true);
        button.setTitle(std::string("Minimize"), ControlState::Selected);
        button.setSelected(true);
    } else {
        host->chartViewControllerDidExpand(*this, false);
        button.setTitle(std::string("Maximize"), ControlState::Normal);
        button.setSelected(false);
    }
}

// Shows a settings table in a popover with an Apply button. The caller must set settingsFactory_
// first, since Apply reads the edited settings from it.
void F2ChartViewControllerPad::presentTable(const std::shared_ptr<F2Table>& table, Button& from) {
    auto screen = F2TableViewController::create(userContext(), table);
    std::weak_ptr<F2ChartViewControllerPad> weak = std::static_pointer_cast<F2ChartViewControllerPad>(shared_from_this());
    screen->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didApplySettings();
    }));
    auto popover = F2PopoverController::presentViewController(platform::ui::NavigationController::create(screen),
                                                              std::static_pointer_cast<View>(from.shared_from_this()));
    // As the popover's delegate the screen hears when it is dismissed and can drop the unapplied
    // edits.
    if (popover) popover->setDelegate(std::dynamic_pointer_cast<F2PopoverControllerDelegate>(shared_from_this()));
}

void F2ChartViewControllerPad::displayStudies(Button& button) {
    // The factory edits a copy, so the chart keeps its present settings while the user is still
    // choosing.
    settingsFactory_ = F2ChartSettingFactory::create(userContext(), chartSettings()->copy());
    presentTable(settingsFactory_->createStudiesTable(), button);
}

void F2ChartViewControllerPad::displaySettings(Button& button) {
    settingsFactory_ = F2ChartSettingFactory::create(userContext(), chartSettings()->copy());
    presentTable(settingsFactory_->createPadSettingsTable(), button);
}

void F2ChartViewControllerPad::didApplySettings() {
    // The factory exists only while edits are pending, so a second Apply after the first one finds
    // none and does nothing.
    if (!settingsFactory_) return;
    auto settings = settingsFactory_->settings()->copy();
    setChartSettings(settings);
    // Without a store the new settings still apply to this screen; they are just not saved.
    if (services().keyValueStore) settings->saveTokeyValueStore(*services().keyValueStore);
    // Dropped before the popover is dismissed. The dismissal callback clears the same pointer, and
    // doing so twice is harmless because the settings were already copied out.
    settingsFactory_.reset();
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    fetch(true);
}

// Also reached for the comparison and date popovers, where there is normally no factory to clear.
void F2ChartViewControllerPad::popoverControllerDidDismissPopover(F2PopoverController&) {
    // Tapped outside: the edited copy goes with the factory.
    settingsFactory_.reset();
}

// Unlike the settings tables, the picker reports its added and removed rows in one callback, which
// changes the live settings, refetches and closes the popover.
void F2ChartViewControllerPad::displayComparison(Button& button) {
    std::weak_ptr<F2ChartViewControllerPad> weak = std::static_pointer_cast<F2ChartViewControllerPad>(shared_from_this());
    auto picker = F2SecurityComparisonController::create(
        userContext(), chartSettings()->comparisons(), chartSettings()->colorMode,
        [weak](const F2SecurityComparisonController::Comparisons& added, const F2SecurityComparisonController::Comparisons& removed) {
            auto self = weak.lock();
            if (!self) return;
            for (const auto& row : added) self->chartSettings()->addComparison(row);
            for (const auto& row : removed) {
                self->chartSettings()->removeComparison(row);
                // The controller holds its own comparison data, keyed by ticker, so a removed
                // security must be taken out there as well as from the settings. A null row has no
                // ticker to look up.
                if (row) self->controller()->removeComparison(row->keyword());
            }
            self->fetch(true);
            if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        });
    picker->setSearchBarTitleView(true);
    const bool landscape = platform::ui::isLandscape(interfaceOrientation());
    // The arrow is limited to one direction per orientation: left in landscape, up in portrait.
    const unsigned arrows = static_cast<unsigned>(landscape ? platform::ui::PopoverArrowDirection::Left
                                                            : platform::ui::PopoverArrowDirection::Up);
    auto popover = F2PopoverController::presentViewController(platform::ui::NavigationController::create(picker),
                                                              std::static_pointer_cast<View>(button.shared_from_this()), arrows, true);
    if (popover) popover->setDelegate(std::dynamic_pointer_cast<F2PopoverControllerDelegate>(shared_from_this()));
}

void F2ChartViewControllerPad::displayCustomRange(Button& button) {
    auto settings = chartSettings()->copy();
    // Runs on the copy, so opening the picker and then cancelling leaves the chart's own dates as
    // they were.
    settings->updateCustomDateRangeIfRequired();
    auto picker = F2ChartRangeViewController::create(userContext(), settings);
    picker->setDelegate(std::dynamic_pointer_cast<F2ChartRangeDelegate>(shared_from_this()));
    auto popover = F2PopoverController::presentViewController(platform::ui::NavigationController::create(picker),
                                                              std::static_pointer_cast<View>(button.shared_from_this()));
    if (popover) popover->setDelegate(std::dynamic_pointer_cast<F2PopoverControllerDelegate>(shared_from_this()));
}

void F2ChartViewControllerPad::chartRangeControllerDidApply(F2ChartRangeViewController& picker) {
    auto settings = picker.settings()->copy();
    // Set before the settings are stored, saved and fetched: all three need the custom range, and
    // toggleButtons then highlights the calendar at position 7.
    settings->range = F2ChartRangeCustom;
    setChartSettings(settings);
    if (services().keyValueStore) settings->saveTokeyValueStore(*services().keyValueStore);
    fetch(true);
    toggleButtons();
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

// Lets the gesture recognizers act only from the chart's top edge down, so the button rows keep
// their taps. With the chart at y = 79, a touch at y = 60 on a range button is refused and one at
// y = 79 is accepted. Before there is a chart view every touch is refused.
bool F2ChartViewControllerPad::shouldReceiveTouch(platform::ui::GestureRecognizer&, platform::ui::Touch& touch) {
    auto chart = chartView();
    if (!chart) return false;
    return touch.locationIn(view().get()).y >= chart->frame().origin.y;
}
