#pragma once

class QJBitView;

// What a bit view tells its owner; both optional.
class QJBitViewDelegate {
public:
    virtual ~QJBitViewDelegate() = default;
    // The story's page has finished loading.
    virtual void viewDidFinishLoading(QJBitView& view) { (void)view; }
    virtual void bitViewImageTapped(QJBitView& view) { (void)view; }
};
