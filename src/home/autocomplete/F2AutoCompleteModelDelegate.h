#pragma once

#include <optional>
#include <string>

class F2AutoCompleteModel;

// The receiver of an autocomplete model's results (held weakly by the model; main thread).
class F2AutoCompleteModelDelegate {
public:
    virtual ~F2AutoCompleteModelDelegate() = default;

    // The results for the current text are ready, or the text is empty.
    virtual void autoCompleteModelResponseReady(F2AutoCompleteModel& model) = 0;
    // Optional: whether the caller can run that command line. Nothing (the default) means the
    // delegate does not judge, and every row is accepted.
    virtual std::optional<bool> autoCompleteCommandLineCanBeParsed(F2AutoCompleteModel& model,
                                                                   const std::string& commandLine) {
        (void)model;
        (void)commandLine;
        return std::nullopt;
    }
};
