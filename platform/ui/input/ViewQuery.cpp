/*
 * Builds queries as lists of clauses, each a predicate paired with the words that describe it, and
 * tests views against them. The factories go through single, which makes a query of one clause;
 * and_ and includingHidden return changed copies and leave their operands alone. Matching first
 * checks visibility, unless that is switched off, and then needs every clause to hold. The
 * descriptions end up in the error text of a failed lookup.
 */
#include "platform/ui/input/ViewQuery.h"

#include <utility>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui::input {

namespace {

// Keeps a description on one line and its quotes unambiguous: a"b comes out as "a\"b", and a line
// break as a backslash followed by n.
std::string viewQueryQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

ViewQuery ViewQuery::single(Predicate predicate, std::string description) {
    ViewQuery query;
    query.clauses_.push_back({std::move(predicate), std::move(description)});
    return query;
}

ViewQuery ViewQuery::id(std::string identifier) {
    // Built before the lambda takes the string, since the move may leave the identifier empty.
    std::string description = "id " + viewQueryQuoted(identifier);
    return single([id = std::move(identifier)](const platform::ui::View& view) { return view.accessibilityIdentifier() == id; },
                  std::move(description));
}

ViewQuery ViewQuery::label(std::string label) {
    std::string description = "label " + viewQueryQuoted(label);
    return single([label = std::move(label)](const platform::ui::View& view) { return view.accessibilityLabel() == label; },
                  std::move(description));
}

ViewQuery ViewQuery::text(std::string text) {
    std::string description = "text " + viewQueryQuoted(text);
    return single([text = std::move(text)](const platform::ui::View& view) { return view.debugText() == text; },
                  std::move(description));
}

ViewQuery ViewQuery::textContaining(std::string part) {
    std::string description = "text containing " + viewQueryQuoted(part);
    return single(
        [part = std::move(part)](const platform::ui::View& view) {
            // An empty part is found at position 0 of any text, so it matches views without text
            // too.
            return view.debugText().find(part) != std::string::npos;
        },
        std::move(description));
}

ViewQuery ViewQuery::kindOf(std::string className) {
    std::string description = "kind " + className;
    return single([name = std::move(className)](const platform::ui::View& view) { return view.isKindOf(name); },
                  std::move(description));
}

ViewQuery ViewQuery::tag(std::int64_t tag) {
    return single([tag](const platform::ui::View& view) { return view.tag() == tag; }, "tag " + std::to_string(tag));
}

ViewQuery ViewQuery::where(Predicate predicate, std::string description) {
    return single(std::move(predicate), std::move(description));
}

ViewQuery ViewQuery::and_(const ViewQuery& other) const {
    ViewQuery both = *this;
    both.clauses_.insert(both.clauses_.end(), other.clauses_.begin(), other.clauses_.end());
    // Visibility is checked only if both sides ask for it; one side that includes hidden views
    // makes the whole combination include them.
    both.onlyShown_ = onlyShown_ && other.onlyShown_;
    return both;
}

ViewQuery ViewQuery::includingHidden() const {
    ViewQuery query = *this;
    query.onlyShown_ = false;
    return query;
}

bool ViewQuery::matchesIgnoringVisibility(const platform::ui::View& view) const {
    // With no clauses the loop falls through to true, which agrees with the "any view" of
    // description.
    for (const auto& clause : clauses_) {
        if (!clause.predicate(view)) return false;
    }
    return true;
}

bool ViewQuery::matches(const platform::ui::View& view) const {
    if (onlyShown_ && !isShown(view)) return false;
    return matchesIgnoringVisibility(view);
}

std::string ViewQuery::description() const {
    std::string out;
    for (const auto& clause : clauses_) {
        if (!out.empty()) out += " and ";
        out += clause.description;
    }
    if (out.empty()) out = "any view";
    if (!onlyShown_) out += " (hidden ones included)";
    return out;
}

bool ViewQuery::isShown(const platform::ui::View& view) {
    const platform::ui::View* at = &view;
    std::shared_ptr<platform::ui::View> keep;
    for (;;) {
        // Each view's alpha is tested by itself, not multiplied down the chain: 0.05 inside a
        // parent of 0.1 passes, though the product is 0.005.
        if (at->isHidden() || at->alpha() < 0.01) return false;
        // Holds a reference to the ancestor that the raw pointer is about to point to, so it stays
        // alive while it is examined. A null superview ends the climb with the pointer still on
        // the root.
        keep = at->superview();
        if (!keep) break;
        at = keep.get();
    }
    // The root must be a window on the screen.
    return dynamic_cast<const platform::ui::Window*>(at) != nullptr;
}

}  // namespace platform::ui::input
