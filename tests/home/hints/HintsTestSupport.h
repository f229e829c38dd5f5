#pragma once

// A pad screen with views at known places, an owner whose anchor names lead to them, and a hint
// manager made on the screen's root view; hints are registered by hand. The clock is virtual.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "src/home/hints/F2EducationAnchorProvider.h"
#include "testing/harness/ScreenHarness.h"

class F2EducationPopover;
class F2EducationPopoverManager;
class F2EducationPopoverView;

namespace hints_test {

// Answers the names it was given; any other name is a property it does not have.
class Owner : public platform::Object, public F2EducationAnchorProvider {
public:
    std::optional<std::shared_ptr<platform::Object>> educationAnchorValue(const std::string& name) override {
        const auto it = anchors.find(name);
        if (it == anchors.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::shared_ptr<platform::Object>> anchors;
};

class HintsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a hint of the key with the query and the entry's other fields; the anchor is
    // "top" unless given.
    std::shared_ptr<F2EducationPopover> add(const std::string& key, const std::string& query,
                                            platform::Value fields = platform::Value::dictionary());
    void push(const std::string& id);
    // The key of the hint on screen, or "-".
    std::string shown() const;
    // The keys waiting, front first, joined by ",".
    std::string waiting() const;
    // The popover view in the overlay, or null.
    std::shared_ptr<F2EducationPopoverView> popoverView() const;
    std::string logText();
    // A tap on the popover's box, away from its text and button.
    void tapPopover();

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<platform::ui::View> root_;
    std::map<std::string, std::shared_ptr<platform::ui::View>> views_;
    std::shared_ptr<Owner> owner_;
    std::shared_ptr<F2EducationPopoverManager> manager_;

private:
    std::mutex logMutex_;  // guards log_
    std::string log_;
};

}  // namespace hints_test
