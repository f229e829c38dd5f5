/*
 * Builds the list screen's views once and places them by hand on each layout pass. The labels take
 * the top, the table gets the height left under them, and a hidden message waits in the centre.
 * init() has to come before layout can do anything, because the labels exist only after it. The
 * pad's overrides call the base first, then fit their button to the frames it has set.
 */
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListView.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Label.h"
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventTypeButton.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

std::shared_ptr<F2LabelAvenirHeavy> label(const Color& text, const Color& background) {
    auto made = F2LabelAvenirHeavy::create();
    made->setTextColor(text);
    made->setBackgroundColor(background);
    // Without the font the label keeps the one it was made with.
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) made->setFont(*font);
    return made;
}

}  // namespace

F2EVTSEventListView::F2EVTSEventListView() = default;
F2EVTSEventListView::~F2EVTSEventListView() = default;

void F2EVTSEventListView::init() {
    setBackgroundColor(UIColorF2Theme::F2black());
    tableView_ = F2TableView::create({}, TableViewStyle::Plain);
    tableView_->setIndependantHighlightColorEnabled(true);
    eventTypeLabel_ = label(UIColorF2Theme::F2white(), UIColorF2Theme::F2textViewBackgroundColor());
    eventDateRangeLabel_ = label(UIColorF2Theme::F2gray3(), UIColorF2Theme::F2textViewBackgroundColor());
    noEventsLabel_ = label(UIColorF2Theme::F2white(), Color::clear());
    noEventsLabel_->setNumberOfLines(0);
    noEventsLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    noEventsLabel_->setTextAlignment(TextAlignment::Center);
    noEventsLabel_->setText(kNoEventsText);
    noEventsLabel_->setHidden(true);
    // The no-events text lies over the table.
    addSubview(tableView_);
    addSubview(eventTypeLabel_);
    addSubview(eventDateRangeLabel_);
    addSubview(noEventsLabel_);
}

void F2EVTSEventListView::showNoEventsInformation() {
    if (noEventsLabel_) noEventsLabel_->setHidden(false);
}

void F2EVTSEventListView::hideNoEventsInformation() {
    if (noEventsLabel_) noEventsLabel_->setHidden(true);
}

void F2EVTSEventListView::layoutSubviews() {
    View::layoutSubviews();
    // Before init() there is no table and no label to place; the table stands for all of them
    // here.
    if (!tableView_) return;
    setBackgroundColor(UIColorF2Theme::F2textViewBackgroundColor());
    const Rect bounds = this->bounds();
    const double width = bounds.width();
    const double height = bounds.height();

    eventTypeLabel_->sizeToFit();
    Rect type = eventTypeLabel_->frame();
    type.origin = {10, 10};
    eventTypeLabel_->setFrame(type);

    eventDateRangeLabel_->sizeToFit();
    Rect range = eventDateRangeLabel_->frame();
    if (stacksLabels()) {
        range.origin = {10, type.maxY() + 5};
    } else {
        const double oneLine = eventDateRangeLabel_->sizeThatFits({std::numeric_limits<double>::max(), height}).width;
        // The range gets its one-line width, but no more than the room right of the type label.
        // With a width of 320 and a type label ending at 90, the room is 220: a text of 100 starts
        // at x 210, one of 250 is cut to 220 and starts at 90.
        range.size.width = std::max(0.0, std::min(oneLine, width - type.maxX() - 10));
        range.origin = {width - 10 - range.size.width, type.origin.y};
    }
    eventDateRangeLabel_->setFrame(range);

    noEventsLabel_->setFrame({0, 0, std::max(0.0, width - 20), 0});
    const Size fits = noEventsLabel_->sizeThatFits({std::max(0.0, width - 20), height});
    // A view 400 high and a text 40 high give y 180.
    noEventsLabel_->setFrame({10, (height - fits.height) / 2, std::max(0.0, width - 20), fits.height});

    // In both arrangements the range label's lower edge decides where the table starts, so a
    // taller label pushes the table down.
    const double top = range.maxY() + 10;
    tableView_->setFrame({0, top, width, std::max(0.0, height - top)});
}

void F2EVTSEventListViewPad::init() {
    F2EVTSEventListView::init();
    eventFilterButton_ = F2EVTSEventTypeButton::create();
    eventFilterButton_->setEdgeInsets({0, 20, 0, 10});
    addSubview(eventFilterButton_);
}

void F2EVTSEventListViewPad::layoutSubviews() {
    F2EVTSEventListView::layoutSubviews();
    if (!eventFilterButton_) return;
    eventFilterButton_->sizeToFit();
    Rect frame = eventFilterButton_->frame();
    frame.origin = {bounds().width() - frame.size.width, 0};
    // The type label starts at y 10, so 20 more than its height leaves 10 above and below: a label
    // of 20 gives a button of 40.
    frame.size.height = eventTypeLabel()->frame().size.height + 20;
    eventFilterButton_->setFrame(frame);
}
