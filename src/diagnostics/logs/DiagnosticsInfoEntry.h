/*
 * Pairs a title with a value for good: both strings are const and set once in the constructor, and
 * the getters return references that are valid only while the entry lives.
 */
#pragma once

#include <memory>
#include <string>

// A row of the diagnostics centre that shows a value.
class DiagnosticsInfoEntry {
public:
    static std::shared_ptr<DiagnosticsInfoEntry> initWithTitle(std::string title, std::string value) {
        return std::make_shared<DiagnosticsInfoEntry>(std::move(title), std::move(value));
    }
    DiagnosticsInfoEntry(std::string title, std::string value) : title_(std::move(title)), value_(std::move(value)) {}

    const std::string& title() const { return title_; }
    const std::string& value() const { return value_; }

private:
    const std::string title_;
    const std::string value_;
};
