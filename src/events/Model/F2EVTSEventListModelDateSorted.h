#pragma once

#include <memory>

#include "src/events/Model/F2EVTSEventListModelBase.h"

// The list screen's model: one section per run of events of one calendar year, in list order.
// An undated event joins the section of the event before it (the first section when it leads;
// a list of undated events only has one untitled section).
class F2EVTSEventListModelDateSorted : public F2EVTSEventListModelBase {
public:
    static std::shared_ptr<F2EVTSEventListModelDateSorted> initWithEventList(std::shared_ptr<F2EVTSEventListProtocol> list);
    explicit F2EVTSEventListModelDateSorted(std::shared_ptr<F2EVTSEventListProtocol> list);

    // The earliest event after today in a newest-first list.
    std::optional<F2EVTSIndexPath> relevantEventToScrollTo() const override { return indexPathForFirstEventAfterToday(); }

private:
    void createSections();
};
