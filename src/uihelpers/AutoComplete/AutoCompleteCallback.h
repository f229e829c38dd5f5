#pragma once

#include <memory>
#include <optional>
#include <string>

class Security;

// The receiver of a security autocomplete view's outcome (not retained by the view).
class AutoCompleteCallback {
public:
    virtual ~AutoCompleteCallback() = default;
    // The user chose a security.
    virtual void autoCompleteFinished(const std::shared_ptr<Security>& security) = 0;
    // The service's error message for the current text; none when the last request succeeded.
    virtual void autoCompleteError(const std::optional<std::string>& message) = 0;
};
