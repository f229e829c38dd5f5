#pragma once

#include <optional>
#include <string>

class F2SearchDisplayController;

// Told of a search's phases; every message is optional.
class F2SearchDisplayControllerDelegate {
public:
    virtual ~F2SearchDisplayControllerDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(F2SearchDisplayController& controller) { (void)controller; }
    virtual void searchDisplayControllerDidBeginSearch(F2SearchDisplayController& controller) { (void)controller; }
    virtual void searchDisplayControllerWillEndSearch(F2SearchDisplayController& controller) { (void)controller; }
    virtual void searchDisplayControllerDidEndSearch(F2SearchDisplayController& controller) { (void)controller; }
    // Whether the results table should reload for `searchString`. None: the delegate does not
    // answer, and results are never shown.
    virtual std::optional<bool> shouldReloadTableForSearchString(F2SearchDisplayController& controller,
                                                                 const std::string& searchString) {
        (void)controller;
        (void)searchString;
        return std::nullopt;
    }
};
