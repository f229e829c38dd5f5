#pragma once

#include <optional>
#include <string>

class F2ContactSelectionSearchController;

// Return in a recipient field that lists suggestions as the text changes. Each keystroke asks
// again, and until the last text's answer comes the rows shown are an earlier text's: Return then
// waits for this text's answer rather than take a person typed past. A keystroke, a token (the
// typed text gone) or leaving the field ends the wait. Main thread.
class F2SuggestionReturn {
public:
    // Return pressed on `typed`: true when the suggestions are still searched and it now waits.
    bool waitIfSearching(const std::string& typed, const F2ContactSelectionSearchController* search);
    void cancel() { pendingFor_.reset(); }
    bool isWaiting() const { return pendingFor_.has_value(); }
    // An answer came: the text whose Return runs now, once every source has answered; none while
    // it still waits, when nothing waits, or when the wait ended (the text changed, or `editing`
    // is false).
    std::optional<std::string> answered(const std::string& typed, bool editing, const F2ContactSelectionSearchController* search);
    // Takes the top row of the first section with rows; false when no section has any.
    static bool takeTopSuggestion(F2ContactSelectionSearchController* search);

private:
    std::optional<std::string> pendingFor_;
};
