/*
 * Pairs a title with the function to run, both fixed at construction.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

// A row of the diagnostics centre that does something when chosen.
class DiagnosticsActionEntry {
public:
    using Action = std::function<void()>;
    static std::shared_ptr<DiagnosticsActionEntry> initWithTitle(std::string title, Action action) {
        return std::make_shared<DiagnosticsActionEntry>(std::move(title), std::move(action));
    }
    DiagnosticsActionEntry(std::string title, Action action) : title_(std::move(title)), action_(std::move(action)) {}

    const std::string& title() const { return title_; }
    // An empty function is accepted at construction, but calling it throws std::bad_function_call,
    // so test it before the call.
    const Action& action() const { return action_; }

private:
    const std::string title_;
    const Action action_;
};
