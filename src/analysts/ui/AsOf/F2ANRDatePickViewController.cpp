/*
 * Adapts the inherited date and time screen into a day picker with an "as of" header. Loading the
 * view reconfigures the inherited picker, then builds a label pair showing the chosen day; each
 * picker change refreshes the value label, and the Done button hands the date to the delegate. The
 * picker holds the current choice once it exists, and the initial date stands in before that.
 */
#include "src/analysts/ui/AsOf/F2ANRDatePickViewController.h"

#include <cmath>
#include <cstdint>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerDelegates.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/theme/Components/F2DatePicker.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;
using ui::AutoresizingMask;
using ui::Rect;

namespace {

// Seconds since 1970 as the "Delay" screen keeps them: whole seconds, in 64 bits so that a date past
// January 2038 stays itself.
std::int64_t wholeSeconds(platform::Date date) { return static_cast<std::int64_t>(date.secondsSince1970); }

}  // namespace

std::shared_ptr<F2ANRDatePickViewController> F2ANRDatePickViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, platform::Date initialDate, std::optional<platform::Date> maxDate,
    std::optional<platform::Date> minDate) {
    return std::make_shared<F2ANRDatePickViewController>(userContext, initialDate, maxDate, minDate);
}

F2ANRDatePickViewController::F2ANRDatePickViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                         platform::Date initialDate, std::optional<platform::Date> maxDate,
                                                         std::optional<platform::Date> minDate)
    : F2MessageComposeSettingsDateAndTimeController(userContext, wholeSeconds(initialDate)),
      m_maxDate(maxDate),
      m_minDate(minDate),
      m_intialDate(initialDate) {}

F2ANRDatePickViewController::~F2ANRDatePickViewController() = default;

platform::Date F2ANRDatePickViewController::date() const {
    // Usable before the view has loaded, when there is no picker yet.
    return datePicker() ? datePicker()->date() : m_intialDate;
}

void F2ANRDatePickViewController::viewDidLoad() {
    // Must come first: this class never creates the picker, yet uses it below without a null
    // check.
    F2MessageComposeSettingsDateAndTimeController::viewDidLoad();
    // Set before the header and labels are built, because they copy the view's background colour.
    if (F2DeviceSystemMajorVersion() > 6) view()->setBackgroundColor(ui::Color::whiteColor());
    const double W = view()->bounds().width();

    auto header = ui::View::create(Rect{0, kHeaderTop, W, kHeaderHeight});
    header->setBackgroundColor(view()->backgroundColor());
    view()->addSubview(header);
    // Both lines are added to the view rather than the header, so the lower one occupies the first
    // point beneath the header.
    for (const double top : {header->frame().minY(), header->frame().maxY()}) {
        auto line = ui::View::create(Rect{0, top, W, 1});
        line->setBackgroundColor(UIColorF2Theme::F2gray6());
        view()->addSubview(line);
    }

    // The picker shows days only, between the given limits, in place of the "Delay" screen's.
    const auto& picker = datePicker();
    picker->setDatePickerMode(ui::DatePickerMode::Date);
    // The limits go in before the date, so the date is set under this screen's limits and not the
    // earlier ones. An absent limit is passed on as empty.
    picker->setMinimumDate(m_minDate);
    picker->setMaximumDate(m_maxDate);
    picker->setDate(m_intialDate);

    // Falls back to the bold system font of the same size when the theme font is not available.
    const ui::Font font = UIFontF2Theme::F2avenirBlack(12).value_or(ui::Font::boldSystemFont(12));
    m_asOfLabel = ui::Label::create(Rect{kMargin, 0, W * 0.5, 0});
    m_asOfLabel->setText(F2ANRSummaryBar::kAsOfText);
    m_asOfLabel->setFont(font);
    m_asOfLabel->setBackgroundColor(view()->backgroundColor());
    m_asOfLabel->setTextColor(ui::Color::whiteColor());
    m_asOfLabel->setAutoresizingMask(AutoresizingMask::FlexibleRightMargin | AutoresizingMask::FlexibleBottomMargin);
    Rect asOf = m_asOfLabel->frame();
    // The label starts with zero height; measuring it against a practically unlimited height gives
    // what its text needs at half the view's width.
    asOf.size.height = m_asOfLabel->sizeThatFits(ui::Size{W * 0.5, 1e6}).height;
    // Centred in the header, on whole device pixels.
    const double scale = ui::Screen::main().scale();
    // Rounding is done in device pixels and then converted back to points. At scale 2 with 15.5
    // points to spare, 2 * 15.5 / 2 = 15.5 rounds to 16 pixels, which is 8 points instead of a
    // blurry 7.75.
    asOf.origin.y = header->frame().minY() + std::round(scale * (kHeaderHeight - asOf.height()) / 2) / scale;
    m_asOfLabel->setFrame(asOf);

    // Its right edge lies kMargin from the view's right side. Sharing the other label's top and
    // font keeps the two texts level.
    m_dateValueLabel = ui::Label::create(Rect{W - kMargin - W * 0.5, asOf.minY(), W * 0.5, 0});
    m_dateValueLabel->setTextColor(UIColorF2Theme::F2blue4());
    m_dateValueLabel->setTextAlignment(ui::TextAlignment::Right);
    m_dateValueLabel->setBackgroundColor(m_asOfLabel->backgroundColor());
    m_dateValueLabel->setFont(font);
    // The text is read back through the picker, so the label shows the date the picker actually
    // holds.
    m_dateValueLabel->setText(F2ANRSummaryBar::mediumDateString(date()));
    m_dateValueLabel->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
    Rect value = m_dateValueLabel->frame();
    value.size.height = m_dateValueLabel->sizeThatFits(ui::Size{W * 0.5, 1e6}).height;
    m_dateValueLabel->setFrame(value);

    view()->addSubview(m_asOfLabel);
    view()->addSubview(m_dateValueLabel);
    setTitle("");
    // The button belongs to this controller's own navigation item, so a strong capture would form
    // a cycle and keep the controller alive.
    std::weak_ptr<F2ANRDatePickViewController> weak = sharedAs<F2ANRDatePickViewController>();
    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->onDone();
    }));
}

void F2ANRDatePickViewController::dateChanged() {
    F2MessageComposeSettingsDateAndTimeController::dateChanged();
    // The label is made late in viewDidLoad; a change reported before then reaches only the base
    // class.
    if (!m_dateValueLabel) return;
    m_dateValueLabel->setText(F2ANRSummaryBar::mediumDateString(date()));
    Rect value = m_dateValueLabel->frame();
    value.origin.x = view()->bounds().width() - value.width();
    m_dateValueLabel->setFrame(value);
}

void F2ANRDatePickViewController::onDone() {
    // The delegate hears a date only here, not while the picker is being turned, and hears it even
    // if the date is unchanged. Nothing is dismissed here.
    if (auto delegate = m_dateChangeDelegate.lock()) delegate->onDateChanged(date());
}

ui::Size F2ANRDatePickViewController::contentSizeForViewInPopover() const {
    // Without a picker the width is 0. Afterwards the size follows the picker's frame, so one 216
    // points high gives a height of 237.
    if (!datePicker()) return {0, 21};
    return {datePicker()->frame().width(), datePicker()->frame().height() + 21};
}
