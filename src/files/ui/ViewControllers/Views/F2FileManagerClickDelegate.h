#pragma once

class F2FileManagerCell;

// Told of the buttons of a document row: cancel or retry, and the download arrow.
class F2FileManagerClickDelegate {
public:
    virtual ~F2FileManagerClickDelegate() = default;
    virtual void downloadCellButtonPressed(F2FileManagerCell& cell) = 0;
    virtual void downloadCellIconPressed(F2FileManagerCell& cell) = 0;
};
