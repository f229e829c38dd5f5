/*
 * Keeps alerts in the order of TimeOrderedComp and reports type 0 and slice time 0, as it belongs
 * to no slice.
 */
#pragma once

#include "src/alerts/DataLayer/OrderedSection.h"

namespace DurirUzidido::DataLayer {

class TimeOrderedSection : public OrderedSection<TimeOrderedComp> {
public:
    int GetType() const override { return 0; }
    long GetTime() const override { return 0; }
};

}  // namespace DurirUzidido::DataLayer
