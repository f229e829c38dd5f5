#pragma once

// A page view of a paged view that knows the height it wants (the bit views in widget mode).
class PagedViewPage {
public:
    virtual ~PagedViewPage() = default;
    virtual double optimumHeight() const = 0;
};
