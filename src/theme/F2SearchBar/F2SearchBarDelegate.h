#pragma once

#include <string>

#include "platform/text/Range.h"

class F2SearchBar;

// What a search bar asks and tells its owner. Every operation is optional; an unanswered
// question counts as yes.
class F2SearchBarDelegate {
public:
    virtual ~F2SearchBarDelegate() = default;

    virtual bool searchBarShouldBeginEditing(F2SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidBeginEditing(F2SearchBar& searchBar) { (void)searchBar; }
    virtual bool searchBarShouldEndEditing(F2SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidEndEditing(F2SearchBar& searchBar) { (void)searchBar; }
    virtual void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) {
        (void)searchBar;
        (void)text;
    }
    // Before a typed, deleted or pasted change; `range` in UTF-16 units of the current text.
    virtual bool searchBarShouldChangeTextInRange(F2SearchBar& searchBar, platform::text::Range range,
                                                  const std::string& replacement) {
        (void)searchBar;
        (void)range;
        (void)replacement;
        return true;
    }
    // Before the clear button empties the field.
    virtual bool searchBarShouldClear(F2SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarSearchButtonClicked(F2SearchBar& searchBar) { (void)searchBar; }
    virtual void searchBarCancelButtonClicked(F2SearchBar& searchBar) { (void)searchBar; }
    // After an animated show or hide of the cancel button, once per call.
    virtual void searchBarCancelButtonAnimationDidFinish(F2SearchBar& searchBar, bool isShowing) {
        (void)searchBar;
        (void)isShowing;
    }
};
