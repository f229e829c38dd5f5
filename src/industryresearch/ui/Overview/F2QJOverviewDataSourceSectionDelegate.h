#pragma once

class F2QJOverviewDataSourceSection;

// How a section of an overview table asks for a redraw.
class F2QJOverviewDataSourceSectionDelegate {
public:
    virtual ~F2QJOverviewDataSourceSectionDelegate() = default;
    virtual void reloadSection(F2QJOverviewDataSourceSection& section) = 0;
};
