#pragma once

class F2ContactCellView;
class F2SearchableContactSelector;

// What a people source tells its owner (the search controller), all optional, on the main thread.
class F2SearchableContactSelectorDelegate {
public:
    virtual ~F2SearchableContactSelectorDelegate() = default;
    virtual void contactSelectorDidUpdateResults(F2SearchableContactSelector& /*selector*/) {}
    virtual void contactSelectorDidFinishSearching(F2SearchableContactSelector& /*selector*/) {}
    // Remove duplicates across every source now.
    virtual void deDup() {}
};

// Fills a result cell's photo from the ids set on the cell.
class F2ContactCellViewPhotoPopulator {
public:
    virtual ~F2ContactCellViewPhotoPopulator() = default;
    virtual void populateCellPhoto(F2ContactCellView& /*cell*/) {}
};
