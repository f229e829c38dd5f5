/*
 * Fills and lays out an event row: a date column at the left and, beside it, the company name,
 * subject, earnings text and resources one below the other. The setters write text and colours,
 * while positions come from layoutSubviews, where each block hangs from the bottom of the one
 * above; the order of its steps therefore matters. desiredHeight forces such a layout and reads
 * the lowest block in use. The module style runs the base set-up and layout first, then applies
 * its own fonts, date text and wider column.
 */
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Label.h"
#include "src/events/Model/F2EVTSEventEarningsRelease.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourcesView.h"
#include "src/events/ui/ViewControllers/F2EVTSFigureColours.h"
#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
using platform::text::TimeZone;
namespace U = F2Utils;

namespace {

constexpr double kDateColumnWidth = 70;
constexpr double kModuleDateColumnWidth = 84;

std::shared_ptr<F2LabelAvenirHeavy> heavyLabel(double size, Color color) {
    auto label = F2LabelAvenirHeavy::create();
    if (auto font = UIFontF2Theme::F2avenirHeavy(size)) label->setFont(*font);
    label->setTextColor(color);
    label->setHighlightedTextColor(UIColorF2Theme::F2black());
    label->setBackgroundColor(Color::clear());
    return label;
}

// "hh:mm" on the 12-hour clock with "a" before noon and "p" after, in the device's zone.
std::string clockText(platform::Date date) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setTimeZone(TimeZone::local());
    formatter->setDateFormat("hh:mm");
    // The pattern has no half-day mark, so the letter comes from the 24-hour value: 00:05 gives
    // "12:05a" and 13:30 gives "01:30p".
    return formatter->string(date) + (NSDateKXAdditions::components(date).hour < 12 ? "a" : "p");
}

bool isTodayOrLater(platform::Date date) {
    const auto now = platform::Date::now();
    // The same-day test keeps an event that has already passed today: at 17:00 one from 08:00
    // still counts, while yesterday's does not.
    return NSDateKXAdditions::isSameDay(date, now) || date.secondsSince1970 > now.secondsSince1970;
}

// The height of 1e6 stands for no limit, so the width alone decides how the text wraps.
double fittingHeight(const View& view, double width) { return view.sizeThatFits(Size{width, 1e6}).height; }

}  // namespace

std::shared_ptr<F2EVTSEventCell> F2EVTSEventCell::create(const std::string& reuseIdentifier) {
    return make<F2EVTSEventCell>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

F2EVTSEventCell::~F2EVTSEventCell() = default;

void F2EVTSEventCell::initialize() {
    F2TableViewCell::initialize();
    dateFormatter_ = platform::text::DateFormatter::create();
    dateFormatter_->setLocale(platform::text::Locale::posix());
    const Color overall = F2EVTSFigureColours::color(F2EVTSFinancialDataFormattingUtils::defaultOverallColor());
    companyNameLabel_ = heavyLabel(15, overall);
    companyNameLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    subjectLabel_ = F2StyledLabel::create();
    subjectLabel_->setTextColor(UIColorF2Theme::F2white());
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) subjectLabel_->setFont(*font);
    subjectLabel_->setTextLineSpacing(2);
    subjectLabel_->setHighlightedTextColor(UIColorF2Theme::F2black());
    subjectLabel_->setBackgroundColor(Color::clear());
    subjectLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    // This limit and the two lines of the detail label keep a long text from stretching the row
    // without end.
    subjectLabel_->setNumberOfLines(3);
    detailLabelColour_ = overall;
    auto detail = detailTextLabel();
    detail->setTextColor(detailLabelColour_);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) detail->setFont(*font);
    detail->setBackgroundColor(Color::clear());
    detail->setHighlightedTextColor(UIColorF2Theme::F2black());
    detail->setNumberOfLines(2);
    dateBackgroundView_ = View::create();
    dateBackgroundView_->setBackgroundColor(UIColorF2Theme::colorWithHex(0x171717));
    dateLabel_ = heavyLabel(12, UIColorF2Theme::F2amber());
    confirmationLabel_ = heavyLabel(12, UIColorF2Theme::F2amber());
    timeLabel_ = heavyLabel(12, UIColorF2Theme::F2gray3());
    resourcesView_ = F2EVTSEventResourcesView::create();
    auto content = contentView();
    content->addSubview(companyNameLabel_);
    content->addSubview(subjectLabel_);
    // Added before the date, confirmation and time labels, so that they are drawn on top of it.
    content->addSubview(dateBackgroundView_);
    content->addSubview(dateLabel_);
    content->addSubview(confirmationLabel_);
    content->addSubview(timeLabel_);
    content->addSubview(resourcesView_);
    cellColour_ = UIColorF2Theme::F2tableViewCellBackgroundColor();
    setCellBackgroundColor(cellColour_);
}

void F2EVTSEventCell::setDate(const std::optional<platform::Date>& date, bool displayTime, bool showYear) {
    // Stored first because setDateLabelText reads it for the pattern.
    showYear_ = showYear;
    // displayTime doubles as the time zone choice: a date shown with its time is read in the
    // device's zone, one without a time in UTC.
    setDateLabelText(date, displayTime);
    setTimeLabelText(date, displayTime);
    setBackgroundColoursAccordingToDate(date);
}

void F2EVTSEventCell::setDateLabelText(const std::optional<platform::Date>& date, bool honourTimeZone) {
    if (!date) {
        dateLabel_->setText("");
        return;
    }
    // A date without a time is a calendar day, and local time could shift it: 00:00 UTC on 05/10
    // would read 05/09 in a zone west of UTC. The "Today" test below uses the same zone, so it
    // agrees with the printed day.
    const TimeZone zone = honourTimeZone ? TimeZone::local() : TimeZone::utc();
    if (NSDateKXAdditions::isSameDay(*date, platform::Date::now(), zone)) {
        dateLabel_->setText("Today");
        return;
    }
    // The formatter is kept between calls, so both zone and pattern are set each time; otherwise
    // those of the previous date would remain.
    dateFormatter_->setTimeZone(zone);
    dateFormatter_->setDateFormat(showYear_ ? "MM/dd/yy" : "MM/dd");
    dateLabel_->setText(dateFormatter_->string(*date));
}

void F2EVTSEventCell::setTimeLabelText(const std::optional<platform::Date>& date, bool displayTime) {
    timeLabel_->setText(displayTime && date ? clockText(*date) : std::string());
}

void F2EVTSEventCell::setBackgroundColoursAccordingToDate(const std::optional<platform::Date>& date) {
    // A missing date takes the same colours as a past one. Both colours are written in either
    // branch, so nothing from an earlier date survives.
    if (date && isTodayOrLater(*date)) {
        cellColour_ = UIColorF2Theme::colorWithHex(0x292929);
        dateBackgroundView_->setBackgroundColor(UIColorF2Theme::colorWithHex(0x262626));
    } else {
        cellColour_ = UIColorF2Theme::F2tableViewCellBackgroundColor();
        dateBackgroundView_->setBackgroundColor(UIColorF2Theme::colorWithHex(0x171717));
    }
    setCellBackgroundColor(cellColour_);
}

void F2EVTSEventCell::setConfirmationStatus(int status) {
    // Any other status clears the label, so a reused cell loses its earlier letter.
    confirmationLabel_->setText(status == 2 ? "C" : status == 1 ? "E" : "");
}

void F2EVTSEventCell::setEarningsRelease(const std::optional<F2EVTSEventEarningsRelease>& figures) {
    using F = F2EVTSFinancialDataFormattingUtils;
    // Without figures the text is emptied, and layoutSubviews and desiredHeight then treat the
    // detail line as absent.
    detailTextLabel()->setText(figures ? figures->description() : std::string());
    detailLabelColour_ = F2EVTSFigureColours::color(figures ? F::overallColor(*figures) : F::defaultOverallColor());
    detailTextLabel()->setTextColor(detailLabelColour_);
}

void F2EVTSEventCell::setTranscriptStatus(int status) { resourcesView_->setTranscriptStatus(status); }

void F2EVTSEventCell::setPressReleaseIsAvailable(bool available) { resourcesView_->setPressReleaseStatus(available); }

double F2EVTSEventCell::desiredHeight() {
    // Forces a full pass, since the bottoms read below are valid only after layoutSubviews. The
    // cell must already have its final width, because the wrapping depends on it.
    setNeedsLayout();
    layoutIfNeeded();
    // The checks go from the lowest block upward, and the first one in use sets the height. The
    // resource strip has a frame even when it is empty, so it is asked for its content and not for
    // its position.
    if (resourcesView_->hasOneOrMoreResources()) return U::bottom(resourcesView_.get()) + 10;
    const auto detail = detailTextLabel();
    if (!detail->text().empty()) return U::bottom(detail.get()) + 10;
    // A subject ending at 64 gives 74; one ending at 40 falls through to kMinimumHeight.
    if (U::bottom(subjectLabel_.get()) > 45) return U::bottom(subjectLabel_.get()) + 10;
    return kMinimumHeight;
}

void F2EVTSEventCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    showYear_ = false;
    cellColour_ = UIColorF2Theme::F2tableViewCellBackgroundColor();
    setCellBackgroundColor(cellColour_);
    // An empty name makes layoutSubviews drop that line, so a row without a company does not keep
    // the former one. The subject, date, time and confirmation labels are not cleared here and
    // hold their text until it is set again.
    companyNameLabel_->setText("");
}

void F2EVTSEventCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = bounds().width();
    auto* column = dateBackgroundView_.get();
    U::setLeft(column, 0);
    U::setTop(column, 0);
    U::setWidth(column, kDateColumnWidth);
    dateLabel_->sizeToFit();
    confirmationLabel_->sizeToFit();
    timeLabel_->sizeToFit();
    U::setLeft(dateLabel_.get(), 10);
    U::setTop(dateLabel_.get(), 10);
    U::setLeft(timeLabel_.get(), 10);
    U::setTop(timeLabel_.get(), U::bottom(dateLabel_.get()) + 6);
    U::setTop(confirmationLabel_.get(), U::top(timeLabel_.get()));
    // The letter follows the time with a gap of 5, or takes the time's place when there is none.
    U::setLeft(confirmationLabel_.get(), timeLabel_->text().empty() ? U::left(timeLabel_.get()) : U::right(timeLabel_.get()) + 5);

    if (!companyNameLabel_->text().empty()) {
        U::setTop(companyNameLabel_.get(), U::top(dateLabel_.get()));
        U::setLeft(companyNameLabel_.get(), U::right(column) + 10);
        U::setWidth(companyNameLabel_.get(), width - U::left(companyNameLabel_.get()) - 10);
        // Remembers the room available, since sizeToFit replaces the width. With 230 available, a
        // name needing 300 is cut back to 230 and truncated, while one needing 120 keeps 120.
        const double w = U::width(companyNameLabel_.get());
        companyNameLabel_->sizeToFit();
        U::setWidth(companyNameLabel_.get(), std::min(w, U::width(companyNameLabel_.get())));
        U::setTop(subjectLabel_.get(), U::bottom(companyNameLabel_.get()) + 5);
    } else {
        U::setTop(subjectLabel_.get(), U::top(dateLabel_.get()));
    }
    const auto detail = detailTextLabel();
    U::setLeft(subjectLabel_.get(), U::right(column) + 10);
    U::setLeft(detail.get(), U::right(column) + 11);
    // The width is fixed before any height is measured, because it decides the wrapping. In a row
    // of 320 the subject starts at 70 + 10 = 80 and gets 320 - 80 - 10 = 230.
    U::setWidth(subjectLabel_.get(), width - U::left(subjectLabel_.get()) - 10);
    if (!detail->text().empty()) {
        U::setWidth(detail.get(), width - U::left(detail.get()) - 10);
        // The subject has to have its final height before the detail line is hung 3 points below
        // its bottom, and the resources in turn go 3 below the detail.
        subjectLabel_->sizeToFit();
        U::setHeight(detail.get(), fittingHeight(*detail, U::width(detail.get())));
        U::setTop(detail.get(), U::bottom(subjectLabel_.get()) + 3);
        U::setTop(resourcesView_.get(), U::bottom(detail.get()) + 3);
    } else {
        // Without a detail line the subject keeps its full width, only its height is fitted, and
        // the resources move up to follow it directly.
        U::setHeight(subjectLabel_.get(), fittingHeight(*subjectLabel_, U::width(subjectLabel_.get())));
        U::setTop(resourcesView_.get(), U::bottom(subjectLabel_.get()) + 3);
    }
    U::setHeight(resourcesView_.get(), 19);
    U::setWidth(resourcesView_.get(), width - kDateColumnWidth);
    U::setLeft(resourcesView_.get(), U::left(subjectLabel_.get()) - 3);
    // Stretches the column's background over the whole row, however tall the text has made it.
    U::setHeight(column, bounds().height());
}

std::shared_ptr<F2EVTSEventCellModuleStyle> F2EVTSEventCellModuleStyle::create(const std::string& reuseIdentifier) {
    return make<F2EVTSEventCellModuleStyle>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2EVTSEventCellModuleStyle::initialize() {
    // The base call creates the labels that the lines below restyle, so it has to come first.
    F2EVTSEventCell::initialize();
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) subjectLabel_->setFont(*font);
    subjectLabel_->setTextLineSpacing(4);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) detailTextLabel()->setFont(*font);
    for (const auto& label : {dateLabel_, confirmationLabel_, timeLabel_}) {
        if (auto font = UIFontF2Theme::F2avenirHeavy(12)) label->setFont(*font);
    }
}

void F2EVTSEventCellModuleStyle::setDateLabelText(const std::optional<platform::Date>& date, bool honourTimeZone) {
    if (!date) {
        dateLabel_->setText("");
        return;
    }
    if (NSDateKXAdditions::isSameDay(*date, platform::Date::now())) {
        dateLabel_->setText("Today");
        return;
    }
    // The year is decided here from the date itself, and showYear_ is not read: 9 March shows as
    // "03/09" in the current year and with a two-digit year otherwise.
    const bool thisYear = NSDateKXAdditions::components(*date).year == NSDateKXAdditions::components(platform::Date::now()).year;
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setDateFormat(thisYear ? "MM/dd" : "MM/dd/yy");
    formatter->setTimeZone(honourTimeZone ? TimeZone::local() : TimeZone::utc());
    dateLabel_->setText(formatter->string(*date));
}

void F2EVTSEventCellModuleStyle::layoutSubviews() {
    // The base pass still supplies the top, width and height of the resource strip, which are not
    // set again below. A change to those in the base layout therefore shows up here too.
    F2EVTSEventCell::layoutSubviews();
    const double width = bounds().width();
    auto* column = dateBackgroundView_.get();
    U::setLeft(column, 0);
    U::setTop(column, 0);
    U::setWidth(column, kModuleDateColumnWidth);
    dateLabel_->sizeToFit();
    confirmationLabel_->sizeToFit();
    timeLabel_->sizeToFit();
    U::setLeft(dateLabel_.get(), 10);
    U::setTop(dateLabel_.get(), 10);
    // The letter stands beside the date in this style, so its place does not depend on whether a
    // time is shown.
    U::setTop(confirmationLabel_.get(), U::top(dateLabel_.get()));
    U::setLeft(confirmationLabel_.get(), U::right(dateLabel_.get()) + 5);
    U::setLeft(timeLabel_.get(), 10);
    U::setTop(timeLabel_.get(), U::bottom(dateLabel_.get()) + 6);
    const auto detail = detailTextLabel();
    U::setLeft(subjectLabel_.get(), U::right(column) + 13);
    U::setLeft(detail.get(), U::right(column) + 13);
    U::setTop(subjectLabel_.get(), U::top(dateLabel_.get()));
    // With the wider column, a row of 320 puts the subject at 84 + 13 = 97 and leaves it 320 - 97
    // - 10 = 213. The base pass measured at a greater width, so the heights are fitted again
    // below.
    U::setWidth(subjectLabel_.get(), width - U::left(subjectLabel_.get()) - 10);
    if (!detail->text().empty()) {
        U::setWidth(detail.get(), width - U::left(detail.get()) - 10);
        subjectLabel_->sizeToFit();
        U::setHeight(detail.get(), fittingHeight(*detail, U::width(detail.get())));
        U::setTop(detail.get(), U::bottom(subjectLabel_.get()) + 3);
    } else {
        U::setHeight(subjectLabel_.get(), fittingHeight(*subjectLabel_, U::width(subjectLabel_.get())));
    }
    U::setLeft(resourcesView_.get(), U::left(subjectLabel_.get()) - 3);
    U::setHeight(column, bounds().height());
}
