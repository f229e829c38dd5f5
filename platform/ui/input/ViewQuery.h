#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::ui {
class View;
}

namespace platform::ui::input {

// What a person looks for on the screen: a view by accessibility identifier, accessibility
// label, shown text (View::debugText: a label's text, a button's title, a field's text), class name
// (the class or any base: View::isKindOf) or tag, or any mix of these (`and_`). A cheap value; its
// description names what was asked in the words of a failure message (`text "OK" and kind Button`).
//
// By default only views a person could see match: the view and each of its ancestors shown
// (not hidden, alpha at least 0.01) in a visible window. `includingHidden` drops that rule.
class ViewQuery {
public:
    using Predicate = std::function<bool(const platform::ui::View&)>;

    static ViewQuery id(std::string identifier);
    static ViewQuery label(std::string label);
    static ViewQuery text(std::string text);
    static ViewQuery textContaining(std::string part);
    static ViewQuery kindOf(std::string className);
    static ViewQuery tag(std::int64_t tag);
    // Anything else; `description` says what it looks for.
    static ViewQuery where(Predicate predicate, std::string description);

    // Both this and `other`.
    ViewQuery and_(const ViewQuery& other) const;
    ViewQuery includingHidden() const;

    bool matchesIgnoringVisibility(const platform::ui::View& view) const;
    // The full test, the visibility rule included.
    bool matches(const platform::ui::View& view) const;
    bool onlyShown() const { return onlyShown_; }
    std::string description() const;

    // Whether `view` and every ancestor are shown (not hidden, alpha >= 0.01). Windows count as
    // shown when they are on the screen.
    static bool isShown(const platform::ui::View& view);

private:
    struct Clause {
        Predicate predicate;
        std::string description;
    };
    ViewQuery() = default;
    static ViewQuery single(Predicate predicate, std::string description);

    std::vector<Clause> clauses_;
    bool onlyShown_ = true;
};

}  // namespace platform::ui::input
