/*
 * Runs a settings screen whose content is one date and time picker held against the bottom edge,
 * while the table of the base class stays empty. The starting time enters through the constructor,
 * viewDidLoad hands it to the picker, and dateChanged stores each new value in m_currentTimestamp
 * before passing it to the delegate. The picker exists just between viewDidLoad and viewDidUnload,
 * so the layout methods check for it first.
 */
#include "src/mail/ui/compose/F2MessageComposeSettingsDateAndTimeController.h"

#include <cmath>

#include "platform/app/Device.h"
#include "platform/text/Calendar.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;

std::shared_ptr<F2MessageComposeSettingsDateAndTimeController> F2MessageComposeSettingsDateAndTimeController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::int64_t timestamp) {
    return std::make_shared<F2MessageComposeSettingsDateAndTimeController>(userContext, timestamp);
}

F2MessageComposeSettingsDateAndTimeController::F2MessageComposeSettingsDateAndTimeController(
    const std::shared_ptr<F2UserContext>& userContext, std::int64_t timestamp)
    : F2SettingsViewControllerBase(userContext), m_currentTimestamp(timestamp) {
    setTitle("Delay");
}

void F2MessageComposeSettingsDateAndTimeController::viewDidLoad() {
    F2SettingsViewControllerBase::viewDidLoad();
    view()->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : ui::Color::black());
    m_datePicker = F2DatePicker::create(ui::Rect{0, 0, view()->bounds().width(), kPickerHeight});
    m_datePicker->setDatePickerMode(ui::DatePickerMode::DateAndTime);
    // The flexible top margin keeps the picker at the bottom edge when the view grows taller, the
    // same place relayoutDatePicker computes.
    m_datePicker->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleLeftMargin |
                                      ui::AutoresizingMask::FlexibleRightMargin | ui::AutoresizingMask::FlexibleTopMargin);
    m_datePicker->setBackgroundColor(ui::Color::clear());
    // The controller owns the picker and the picker keeps this callback, so a strong pointer here
    // would form a cycle that frees neither. shared_from_this also needs an object already held by
    // a shared_ptr, which is why this happens here and not in the constructor.
    std::weak_ptr<F2MessageComposeSettingsDateAndTimeController> weak =
        std::static_pointer_cast<F2MessageComposeSettingsDateAndTimeController>(shared_from_this());
    m_datePicker->setOnChanged([weak](platform::Date) {
        if (auto self = weak.lock()) self->dateChanged();
    });
    // From the current minute to a year after it.
    const double now = platform::Date::now().secondsSince1970;
    // Rounds down to a whole minute, so the running minute itself can still be picked: 1000.7
    // seconds gives floor(16.68) * 60 = 960.
    const platform::Date minimum{std::floor(now / 60) * 60};
    m_datePicker->setMinimumDate(minimum);
    m_datePicker->setMaximumDate(platform::text::Calendar::adding(minimum, platform::text::Calendar::Unit::Year, 1));
    m_datePicker->setDate(platform::Date{static_cast<double>(m_currentTimestamp)});
    view()->addSubview(m_datePicker);
}

void F2MessageComposeSettingsDateAndTimeController::viewWillAppear(bool animated) {
    F2SettingsViewControllerBase::viewWillAppear(animated);
    relayoutDatePicker();
}

void F2MessageComposeSettingsDateAndTimeController::viewDidLayoutSubviews() {
    F2SettingsViewControllerBase::viewDidLayoutSubviews();
    // Once the screen has its place (a popover takes the size from here and settles at once).
    if (!m_datePicker) return;
    // Writes the size just when it differs, so a layout pass brought on by the new size finds both
    // equal and stops there.
    if (const auto size = contentSizeForViewInPopover(); size != preferredContentSize()) setPreferredContentSize(size);
}

void F2MessageComposeSettingsDateAndTimeController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) {
    F2SettingsViewControllerBase::didRotateFromInterfaceOrientation(fromOrientation);
    relayoutDatePicker();
    // The wheels jump to their new place; a fade hides the jump.
    if (!isViewLoaded()) return;
    auto fade = ui::Transition::create(ui::Transition::kFade);
    fade->setDuration(kRotationFadeSeconds);
    view()->layer()->addAnimation(fade, "fade");
}

void F2MessageComposeSettingsDateAndTimeController::viewDidUnload() {
    F2SettingsViewControllerBase::viewDidUnload();
    // m_currentTimestamp outlives the picker, so a later viewDidLoad builds a new one that starts
    // at the last picked time.
    m_datePicker.reset();
}

ui::Size F2MessageComposeSettingsDateAndTimeController::contentSizeForViewInPopover() const {
    return m_datePicker ? m_datePicker->frame().size : ui::Size{};
}

void F2MessageComposeSettingsDateAndTimeController::relayoutDatePicker() {
    if (!m_datePicker || !isViewLoaded()) return;
    const ui::Rect bounds = view()->bounds();
    // Keeps the left edge and takes the rest from the view: in a view 480 high the picker starts
    // at 480 - 216 = 264, and in one exactly as high as the picker at 0.
    m_datePicker->setFrame(ui::Rect{m_datePicker->frame().minX(), bounds.height() - kPickerHeight, bounds.width(), kPickerHeight});
}

void F2MessageComposeSettingsDateAndTimeController::dateChanged() {
    // Drops fractions of a second, so 960.9 is reported as 960. The value is stored before the
    // delegate is told, so currentTimestamp() already agrees with it during the call.
    m_currentTimestamp = static_cast<std::int64_t>(std::floor(m_datePicker->date().secondsSince1970));
    if (auto delegate = m_delegate.lock()) delegate->timestampChanged(m_currentTimestamp);
}

platform::InterfaceOrientationMask F2MessageComposeSettingsDateAndTimeController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                                : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// With no sections the table has no row to ask for, which is why cellForRow can return nullptr.
std::size_t F2MessageComposeSettingsDateAndTimeController::numberOfSections(ui::TableView&) { return 0; }
std::size_t F2MessageComposeSettingsDateAndTimeController::numberOfRows(ui::TableView&, std::size_t) { return 0; }
std::shared_ptr<ui::TableViewCell> F2MessageComposeSettingsDateAndTimeController::cellForRow(ui::TableView&, const ui::IndexPath&) {
    return nullptr;
}
