#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/uihelpers/core/Collection/F2ListModelListener.h"

// A sectioned list of items that reports its changes to listeners (held weakly).
class F2ListModel {
public:
    virtual ~F2ListModel() = default;
    virtual std::uint64_t numberOfSections() const = 0;
    virtual std::uint64_t numberOfItemsInSection(std::uint64_t section) const = 0;
    virtual F2ListItem itemAtPosition(F2ListPosition position) const = 0;
    virtual void addListener(const std::shared_ptr<F2ListModelListener>& listener) = 0;
    virtual void removeListener(const std::shared_ptr<F2ListModelListener>& listener) = 0;
    // None when the model has no section titles.
    virtual std::optional<std::string> titleForSection(std::uint64_t section) const {
        (void)section;
        return std::nullopt;
    }
    // Whether the model has section titles at all.
    virtual bool hasSectionTitles() const { return false; }
};
