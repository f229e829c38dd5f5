#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The labels of the release panel and their layout: time, date, ticker and country on the top
// row (ticker and country right-aligned), the event name below, then the rows Period, Prior,
// Survey (with its statistics), Actual, Revised and Surprise, captions at 11, values at 80.
// Hidden labels keep their places; nothing is clipped.
class F2ECODetailView : public platform::ui::View {
public:
    using LabelPtr = std::shared_ptr<platform::ui::Label>;
    static std::shared_ptr<F2ECODetailView> create(const platform::ui::Rect& frame);

    LabelPtr timeLabel, dateLabel, tickerLabel, countryLabel, eventNameLabel, observationPeriodValueLabel, surveyValueLabel,
        surveyStatsLabel, actualValueLabel, priorValueLabel, revisedValueLabel, surpriseLabel, surpriseValueLabel, surpriseStatsLabel,
        observationPeriodLabel, surveyLabel, actualLabel, priorLabel, revisedLabel;

    void layoutSubviews() override;

private:
    void makeLabels();
};
