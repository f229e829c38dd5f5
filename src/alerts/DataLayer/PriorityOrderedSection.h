#pragma once

#include "src/alerts/DataLayer/OrderedSection.h"

namespace DurirUzidido::DataLayer {

// The alerts of one slice (a time at which a sliced view was shown).
class PriorityOrderedSection : public OrderedSection<PriorityOrderedComp> {
public:
    explicit PriorityOrderedSection(long sliceTime) : m_time(sliceTime) {}
    int GetType() const override { return 1; }
    long GetTime() const override { return m_time; }

private:
    long m_time;
};

}  // namespace DurirUzidido::DataLayer
