#pragma once

#include <memory>

class F2AutoCompleteRow;
class F2HomeAutoCompleteSearchController;

// Told which result row the user chose in a widget picker's search.
class F2HomeAutoCompleteSearchControllerDelegate {
public:
    virtual ~F2HomeAutoCompleteSearchControllerDelegate() = default;
    virtual void autoCompleteSearchDidSelectAutoCompleteRow(F2HomeAutoCompleteSearchController& search,
                                                           const std::shared_ptr<F2AutoCompleteRow>& row) = 0;
};
