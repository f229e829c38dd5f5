/*
 * Builds the labels of the release panel once and places them again on each layout pass. Captions
 * get their text at creation, while value labels start empty and are filled from outside through
 * the public members. Layout runs from top to bottom, and each row takes its position from labels
 * already placed above it, so the order of the calls is part of the result. Text is measured
 * during layout, so a changed value takes its new size at the next pass.
 */
#include "src/economic/ui/ViewControllers/Views/F2ECODetailView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "src/economic/ui/App/F2ECOUI.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"

using namespace platform::ui;
using namespace F2Utils;

std::shared_ptr<F2ECODetailView> F2ECODetailView::create(const Rect& frame) {
    auto view = std::make_shared<F2ECODetailView>();
    view->setFrame(frame);
    view->makeLabels();
    return view;
}

void F2ECODetailView::makeLabels() {
    // Creates one label, stores it in the given member and adds it to the view. A null text marks
    // a label whose content comes later, so there is nothing to measure yet.
    const auto make = [this](LabelPtr& label, const char* text, const Color& colour, const Font& font) {
        label = Label::create(Rect{});
        label->setBackgroundColor(Color::clear());
        label->setTextColor(colour);
        label->setFont(font);
        if (text) {
            label->setText(text);
            label->sizeToFit();
        }
        addSubview(label);
    };
    make(observationPeriodLabel, "Period", F2ECOUI::numericLabelColor(), F2ECOUI::numericLabelFont());
    make(surveyLabel, "Survey", F2ECOUI::numericLabelColor(), F2ECOUI::numericLabelFont());
    make(actualLabel, "Actual", F2ECOUI::numericLabelColor(), F2ECOUI::numericLabelFont());
    make(priorLabel, "Prior", F2ECOUI::numericLabelColor(), F2ECOUI::numericLabelFont());
    make(revisedLabel, "Revised", F2ECOUI::numericLabelColor(), F2ECOUI::numericLabelFont());
    make(timeLabel, nullptr, F2ECOUI::timeValueLabelColor(), F2ECOUI::timeValueLabelFont());
    make(dateLabel, nullptr, F2ECOUI::dateValueLabelColor(), F2ECOUI::dateValueLabelFont());
    make(tickerLabel, nullptr, F2ECOUI::tickerValueLabelColor(), F2ECOUI::tickerValueLabelFont());
    make(countryLabel, nullptr, F2ECOUI::countryValueLabelColor(), F2ECOUI::countryValueLabelFont());
    make(eventNameLabel, nullptr, F2ECOUI::eventNameLabelColor(), F2ECOUI::eventNameLabelFont());
    // A long event name may wrap once; whatever does not fit on the second line is cut at its end.
    eventNameLabel->setNumberOfLines(2);
    eventNameLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    make(observationPeriodValueLabel, nullptr, F2ECOUI::numericValueLabelColor(), F2ECOUI::numericValueLabelFont());
    make(surveyValueLabel, nullptr, F2ECOUI::numericValueLabelColor(), F2ECOUI::numericValueLabelFont());
    make(surveyStatsLabel, nullptr, F2ECOUI::numericLabelColor(), F2ECOUI::numericValueLabelFont());
    make(actualValueLabel, nullptr, F2ECOUI::numericValueLabelColor(), F2ECOUI::numericValueLabelFont());
    make(priorValueLabel, nullptr, F2ECOUI::numericValueLabelColor(), F2ECOUI::numericValueLabelFont());
    make(revisedValueLabel, nullptr, F2ECOUI::numericValueLabelColor(), F2ECOUI::numericValueLabelFont());
    make(surpriseLabel, "Surprise", F2ECOUI::surpriseLabelColor(), F2ECOUI::numericLabelFont());
    make(surpriseValueLabel, nullptr, F2ECOUI::numericValueLabelColor(), F2ECOUI::numericValueLabelFont());
    make(surpriseStatsLabel, nullptr, F2ECOUI::numericLabelColor(), F2ECOUI::numericValueLabelFont());
}

void F2ECODetailView::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().size.width;
    // Sizes the label to its text before moving it, so its right and bottom edges are correct for
    // the labels placed after it.
    const auto fit = [](const LabelPtr& label, double x, double y) {
        label->sizeToFit();
        setLeft(label.get(), x);
        setTop(label.get(), y);
    };
    fit(timeLabel, 11, 11);
    fit(dateLabel, right(timeLabel.get()) + 10, 11);
    // Right alignment needs the width before the left edge can be worked out, so the label is
    // measured ahead of the call. With a view 320 wide and a country 30 wide, the left edge is 320
    // - 30 - 11 = 279; a ticker 60 wide then starts at 279 - 60 - 10 = 209.
    countryLabel->sizeToFit();
    fit(countryLabel, w - width(countryLabel.get()) - 11, 11);
    tickerLabel->sizeToFit();
    fit(tickerLabel, left(countryLabel.get()) - width(tickerLabel.get()) - 10, 11);
    // A label without text fits to nothing: a release without a time still has its ticker and
    // country on the top row, so the name goes below whichever of them is lowest.
    double topRow = bottom(timeLabel.get());
    // With a time present its bottom edge alone decides where the name goes; the other three are
    // compared only when the time is empty.
    if (timeLabel->text().empty())
        for (const auto* label : {dateLabel.get(), tickerLabel.get(), countryLabel.get()}) topRow = std::max(topRow, bottom(label));
    fit(eventNameLabel, 11, topRow + 10);
    // Replaces the fitted width so that the name spans the view with a margin of 11 on both sides:
    // 298 in a view 320 wide.
    setWidth(eventNameLabel.get(), w - 22);
    fit(observationPeriodLabel, 11, bottom(eventNameLabel.get()) + 10);
    fit(observationPeriodValueLabel, 80, top(observationPeriodLabel.get()));
    // Prior goes below the period's value; without one (nothing to fit), below its caption, or
    // the two captions would overlap.
    const auto& periodRow = observationPeriodValueLabel->text().empty() ? observationPeriodLabel : observationPeriodValueLabel;
    fit(priorLabel, 11, bottom(periodRow.get()) + 3);
    fit(priorValueLabel, 80, top(priorLabel.get()));
    // From here on each row hangs from the caption above it, not from the value. The captions have
    // text from the start, so a row with an empty value keeps its height and the rows below do not
    // move up.
    fit(surveyLabel, 11, bottom(priorLabel.get()) + 3);
    fit(surveyValueLabel, 80, top(surveyLabel.get()));
    // The statistics follow the value's actual right edge: after a value 25 wide they start at 80
    // + 25 + 10 = 115, and after an empty one at 90.
    fit(surveyStatsLabel, right(surveyValueLabel.get()) + 10, top(surveyLabel.get()));
    fit(actualLabel, 11, bottom(surveyLabel.get()) + 3);
    fit(actualValueLabel, 80, top(actualLabel.get()));
    fit(revisedLabel, 11, bottom(actualLabel.get()) + 3);
    fit(revisedValueLabel, 80, top(revisedLabel.get()));
    fit(surpriseLabel, 11, bottom(revisedLabel.get()) + 3);
    fit(surpriseValueLabel, 80, top(surpriseLabel.get()));
    fit(surpriseStatsLabel, right(surpriseValueLabel.get()) + 10, top(surpriseLabel.get()));
}
