#pragma once

// What the file manager screen asks of the handler of each of its two lists.
class F2FileManagerTableHandlerProtocol {
public:
    virtual ~F2FileManagerTableHandlerProtocol() = default;
    // The list is about to show: follow its data and load it.
    virtual void tableWillAppear() = 0;
    // The list is no longer shown: stop following its data.
    virtual void tableDidDisappear() = 0;
    // The set or the states of the running uploads changed.
    virtual void uploadsChanged() = 0;
    virtual void refresh(bool byUser) = 0;
};
