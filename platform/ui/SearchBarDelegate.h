#pragma once

#include <string>

#include "platform/text/Range.h"

namespace platform::ui {

class SearchBar;

// What a search bar asks and tells its delegate; every operation is optional and an unanswered
// question counts as yes.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;

    virtual bool shouldBeginEditing(SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void textDidBeginEditing(SearchBar& searchBar) { (void)searchBar; }
    virtual bool shouldEndEditing(SearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void textDidEndEditing(SearchBar& searchBar) { (void)searchBar; }
    virtual bool shouldChangeText(SearchBar& searchBar, text::Range range, const std::string& replacement) {
        (void)searchBar;
        (void)range;
        (void)replacement;
        return true;
    }
    // The user changed the text (typing, deleting, clearing).
    virtual void textDidChange(SearchBar& searchBar, const std::string& text) {
        (void)searchBar;
        (void)text;
    }
    virtual void searchButtonClicked(SearchBar& searchBar) { (void)searchBar; }
    virtual void cancelButtonClicked(SearchBar& searchBar) { (void)searchBar; }
};

}  // namespace platform::ui
