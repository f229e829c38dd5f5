/*
 * Lays out the block of company, description, date, time and location, with a height that follows
 * its texts. The shared base class does the work and takes fonts, captions and gaps from the
 * metrics() of the phone or pad subclass. Texts, date and time visibility have to be set before
 * cellHeightForWidth(), which runs a real layout and reads the height from the resulting frames.
 * That layout also decides whether the location is shown, and anchor() tells which caption the
 * location hangs under.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventInfoCell.h"

#include <algorithm>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;
namespace U = F2Utils;

namespace {

// Without a theme font the label keeps its current one.
void setFont(Label& label, std::optional<Font> font) {
    if (font) label.setFont(*font);
}

// The height of 1e6 stands for "unlimited", so that wrapped text is measured in full at the given
// width.
double neededHeight(const Label& label, double width) { return label.sizeThatFits(Size{width, 1e6}).height; }

}  // namespace

F2EVTSEventInfoCell::~F2EVTSEventInfoCell() = default;

void F2EVTSEventInfoCell::initialize() {
    F2TableViewCell::initialize();
    // metrics() is pure virtual in this class, so initialize() can only run once the subclass is
    // constructed, never from the base constructor.
    const auto& m = metrics();
    if (m.contentBackground) contentView()->setBackgroundColor(*m.contentBackground);
    auto main = textLabel();
    main->setTextColor(UIColorF2Theme::F2white());
    main->setBackgroundColor(Color::clear());
    // Zero means no limit on lines; the description wraps and layoutSubviews() gives it the height
    // it needs.
    main->setNumberOfLines(0);
    setFont(*main, UIFontF2Theme::F2avenirHeavy(m.mainFont));
    auto second = detailTextLabel();
    second->setTextColor(UIColorF2Theme::F2gray3());
    second->setBackgroundColor(Color::clear());
    second->setNumberOfLines(1);
    setFont(*second, UIFontF2Theme::F2kestrolanUnicodeI(m.secondFont));
    auto caption = [&](const char* text) {
        auto label = F2LabelAvenirBlack::create();
        label->setText(text);
        label->setTextColor(UIColorF2Theme::F2gray2());
        label->setBackgroundColor(Color::clear());
        setFont(*label, UIFontF2Theme::F2avenirBlack(m.labelFont));
        contentView()->addSubview(label);
        return label;
    };
    auto value = [&](double size) {
        auto label = F2LabelKXUnicodeI::create();
        label->setTextColor(UIColorF2Theme::F2white());
        label->setBackgroundColor(Color::clear());
        setFont(*label, UIFontF2Theme::F2kestrolanUnicodeI(size));
        contentView()->addSubview(label);
        return label;
    };
    dateLabel_ = caption(m.dateText);
    timeLabel_ = caption(m.timeText);
    locationLabel_ = caption(m.locationText);
    dateValueLabel_ = value(m.dateValueFont);
    timeValueLabel_ = value(m.dateValueFont);
    locationValueLabel_ = value(m.locationValueFont);
    locationValueLabel_->setNumberOfLines(0);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

// One formatter serves both labels, with the pattern switched in between. The zone can change the
// day as well as the hour: 23:30 in UTC already falls on the next day in a zone two hours ahead.
// The time text is filled in even while its labels are hidden.
void F2EVTSEventInfoCell::setDate(platform::Date date, bool honourTimeZone) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::current());
    formatter->setTimeZone(honourTimeZone ? platform::text::TimeZone::local() : platform::text::TimeZone::utc());
    formatter->setDateFormat("EEEE, MMMM d, yyyy");
    dateValueLabel_->setText(formatter->string(date));
    formatter->setDateFormat("h:mm a");
    timeValueLabel_->setText(formatter->string(date));
}

void F2EVTSEventInfoCell::setShowTime(bool show) {
    timeLabel_->setHidden(!show);
    timeValueLabel_->setHidden(!show);
    // The location moves up or down with the time row, so a new layout is needed.
    setNeedsLayout();
}

// The last visible caption above the location: time if shown, otherwise date. It keeps a hidden
// time row from leaving a gap.
View* F2EVTSEventInfoCell::anchor() const { return timeLabel_->isHidden() ? static_cast<View*>(dateLabel_.get()) : timeLabel_.get(); }

// Resizes the cell itself and lays it out at once, so the cell is left at the given width. The
// location's hidden flag is set during that layout and may be read only after it.
double F2EVTSEventInfoCell::cellHeightForWidth(double width) {
    U::setWidth(this, width);
    setNeedsLayout();
    layoutIfNeeded();
    const double margin = metrics().bottomMargin;
    if (locationLabel_->isHidden()) return U::bottom(anchor()) + margin;
    // Either side can be the lower one: a wrapped location value outgrows its caption, while a
    // short one may end above it.
    return std::max(U::bottom(locationLabel_.get()), U::bottom(locationValueLabel_.get())) + margin;
}

// Works from top to bottom, since each position builds on the frames set before it. The company
// comes first although it is the detail label, and the description follows below it.
void F2EVTSEventInfoCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const auto& m = metrics();
    const double width = bounds().width();
    auto main = textLabel();
    auto second = detailTextLabel();
    main->sizeToFit();
    second->sizeToFit();
    U::setLeft(main.get(), 10);
    U::setLeft(second.get(), 10);
    U::setTop(second.get(), m.secondTop);
    U::setTop(main.get(), U::bottom(second.get()) + m.secondToMain);
    U::setWidth(main.get(), width - U::left(main.get()) - 10);
    // The height depends on the wrapping, so the width has to be final before it is measured.
    U::setHeight(main.get(), neededHeight(*main, U::width(main.get())));
    U::setWidth(second.get(), width - U::left(second.get()) - 10);

    for (const auto& label : {dateLabel_.get(), timeLabel_.get(), locationLabel_.get()}) label->sizeToFit();
    dateValueLabel_->sizeToFit();
    timeValueLabel_->sizeToFit();
    U::setLeft(dateLabel_.get(), 10);
    U::setTop(dateLabel_.get(), U::bottom(main.get()) + m.mainToDate);
    U::setBottom(dateValueLabel_.get(), U::bottom(dateLabel_.get()));
    // The value column starts after the date caption and takes the rest of the width. On the
    // phone, a caption 30 points wide in a cell of 320 puts it at 10 + 30 + 60 = 100 and leaves
    // 320 - 100 - 10 = 210.
    U::setLeft(dateValueLabel_.get(), U::right(dateLabel_.get()) + m.dateToValues);
    U::setWidth(dateValueLabel_.get(), width - U::left(dateValueLabel_.get()) - 10);
    U::setLeft(timeLabel_.get(), U::left(dateLabel_.get()));
    U::setTop(timeLabel_.get(), U::bottom(dateLabel_.get()) + m.dateToTime);
    U::setBottom(timeValueLabel_.get(), U::bottom(timeLabel_.get()));
    // Time and location values reuse the left edge and width of the date value, so the column
    // stays straight although the captions differ in width.
    U::setLeft(timeValueLabel_.get(), U::left(dateValueLabel_.get()));
    U::setWidth(timeValueLabel_.get(), U::width(dateValueLabel_.get()));

    // An empty text is what marks a missing location. Caption and value are both still placed
    // below, but cellHeightForWidth() leaves them out.
    const bool noLocation = locationValueLabel_->text().empty();
    locationLabel_->setHidden(noLocation);
    locationValueLabel_->setHidden(noLocation);
    auto* a = anchor();
    U::setLeft(locationLabel_.get(), U::left(a));
    U::setTop(locationLabel_.get(), U::bottom(a) + m.toLocation);
    U::setTop(locationValueLabel_.get(), U::bottom(a) + m.toLocationValue);
    U::setLeft(locationValueLabel_.get(), U::left(dateValueLabel_.get()));
    U::setWidth(locationValueLabel_.get(), U::width(dateValueLabel_.get()));
    U::setHeight(locationValueLabel_.get(), neededHeight(*locationValueLabel_, U::width(locationValueLabel_.get())));
}

std::shared_ptr<F2EVTSEventInfoCellPhone> F2EVTSEventInfoCellPhone::create(const std::string& reuseIdentifier) {
    return make<F2EVTSEventInfoCellPhone>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

const F2EVTSEventInfoCell::Metrics& F2EVTSEventInfoCellPhone::metrics() const {
    // The values are matched to the fields of Metrics by position, so a new or moved field has to
    // be changed in both variants. The object is static because callers receive a reference to it.
    static const Metrics kPhone{std::nullopt, 16, 14, 14, 14, 14, "Date", "Time", "Location", 10, 4, 18, 60, 9, 9, 8, 11};
    return kPhone;
}

std::shared_ptr<F2EVTSEventInfoCellPad> F2EVTSEventInfoCellPad::create(const std::string& reuseIdentifier) {
    return make<F2EVTSEventInfoCellPad>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

const F2EVTSEventInfoCell::Metrics& F2EVTSEventInfoCellPad::metrics() const {
    // Unlike the phone, the pad sets a content background, ends its captions with a colon and uses
    // wider vertical gaps. Its values start closer to the date caption, at 33 points instead of
    // 60.
    static const Metrics kPad{UIColorF2Theme::colorWithHex(0x171717), 18, 14, 14, 13, 14, "Date:", "Time:", "Location:", 15, 10, 25, 33, 14,
                              14, 14, 15};
    return kPad;
}
