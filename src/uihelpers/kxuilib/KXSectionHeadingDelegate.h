#pragma once

class KXSectionHeading;

// Told when a section heading is tapped.
class KXSectionHeadingDelegate {
public:
    virtual ~KXSectionHeadingDelegate() = default;
    virtual void sectionTapped(KXSectionHeading& heading) { (void)heading; }
};
