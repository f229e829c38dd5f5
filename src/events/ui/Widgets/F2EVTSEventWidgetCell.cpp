/*
 * Fills and places the labels of one event in the widget, on top of what the list cell already
 * does. Initialization swaps in a date formatter, setting the date picks the text, and layout then
 * places each label relative to the ones before it. Empty confirmation and detail texts choose
 * different branches there, so the texts have to be set before layout runs.
 */
#include "src/events/ui/Widgets/F2EVTSEventWidgetCell.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Label.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourcesView.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"

using namespace platform::ui;
using platform::text::TimeZone;
namespace U = F2Utils;

std::shared_ptr<F2EVTSEventWidgetCell> F2EVTSEventWidgetCell::create(const std::string& reuseIdentifier) {
    return make<F2EVTSEventWidgetCell>(TableViewCellStyle::Subtitle, reuseIdentifier);
}

void F2EVTSEventWidgetCell::initialize() {
    // The base goes first so that the formatter assigned below is the one that remains.
    F2EVTSEventCell::initialize();
    // A formatter of its own, in place of the list cell's.
    dateFormatter_ = platform::text::DateFormatter::create();
    // The POSIX locale keeps the fixed pattern independent of the device's region settings.
    dateFormatter_->setLocale(platform::text::Locale::posix());
}

void F2EVTSEventWidgetCell::setDateLabelText(const std::optional<platform::Date>& date, bool honourTimeZone) {
    if (!date) {
        // Clears the label so that a reused cell does not keep an earlier event's date.
        dateLabel_->setText("");
        return;
    }
    if (NSDateKXAdditions::isSameDay(*date, platform::Date::now())) {
        dateLabel_->setText("Today");
        return;
    }
    dateFormatter_->setDateFormat("MM/dd/yyyy");
    // Set on every call, since the flag can differ from one event to the next: 02:00 UTC falls on
    // the previous day in a zone five hours behind.
    dateFormatter_->setTimeZone(honourTimeZone ? TimeZone::local() : TimeZone::utc());
    dateLabel_->setText(dateFormatter_->string(*date));
}

void F2EVTSEventWidgetCell::layoutSubviews() {
    F2EVTSEventCell::layoutSubviews();
    // The content's own size: in the widget's strip it is turned a quarter, so its frame is not.
    const auto content = contentView()->bounds();
    const double width = content.width();
    const double height = content.height();
    if (const auto& etched = etchedView()) {
        // A strip two points wide on the right edge: with a width of 208 it runs from 206 to 208.
        etched->setFrame(Rect{width - 2, 0, 2, height});
    }
    dateBackgroundView_->removeFromSuperview();
    dateLabel_->sizeToFit();
    U::setLeft(dateLabel_.get(), 12);
    U::setTop(dateLabel_.get(), 10);
    confirmationLabel_->sizeToFit();
    // Needs the date label's fitted width: a date 70 points wide ends at 82, so the confirmation
    // starts at 92.
    U::setLeft(confirmationLabel_.get(), U::right(dateLabel_.get()) + 10);
    U::setTop(confirmationLabel_.get(), U::top(dateLabel_.get()));
    timeLabel_->sizeToFit();
    // Without a confirmation the time follows the date directly; measuring from the empty label
    // would add its gap a second time.
    U::setLeft(timeLabel_.get(), (confirmationLabel_->text().empty() ? U::right(dateLabel_.get()) : U::right(confirmationLabel_.get())) + 10);
    U::setTop(timeLabel_.get(), U::top(confirmationLabel_.get()));
    U::setLeft(subjectLabel_.get(), U::left(dateLabel_.get()));
    U::setTop(subjectLabel_.get(), U::bottom(dateLabel_.get()) + 10);
    auto detail = detailTextLabel();
    U::setLeft(detail.get(), U::left(subjectLabel_.get()));
    U::setBottom(resourcesView_.get(), height - 10);
    U::setWidth(resourcesView_.get(), width - 22);
    U::setLeft(resourcesView_.get(), U::left(dateLabel_.get()) - 3);
    // The width is set before any height is measured, because wrapping depends on it: 208 - 12 -
    // 10 leaves 186 points.
    U::setWidth(subjectLabel_.get(), width - U::left(subjectLabel_.get()) - 10);
    if (!detail->text().empty()) {
        subjectLabel_->sizeToFit();
        U::setTop(detail.get(), U::bottom(subjectLabel_.get()) + 3);
        U::setWidth(detail.get(), width - U::left(detail.get()) - 10);
        // A height limit of 1e6 is in effect no limit, so the whole text is measured.
        U::setHeight(detail.get(), detail->sizeThatFits(Size{U::width(detail.get()), 1e6}).height);
    } else {
        U::setHeight(subjectLabel_.get(), subjectLabel_->sizeThatFits(Size{U::width(subjectLabel_.get()), 1e6}).height);
    }
}
