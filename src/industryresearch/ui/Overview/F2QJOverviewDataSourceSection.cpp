/*
 * Passes a section's redraw request to its delegate, or drops it once the delegate is gone.
 */
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSection.h"

#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSectionDelegate.h"

void F2QJOverviewDataSourceSection::reload() {
    if (auto target = delegate()) target->reloadSection(*this);
}
