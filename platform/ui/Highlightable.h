#pragma once

namespace platform::ui {

// A view with a highlighted look (labels, image views, controls). A table or collection cell
// highlights the subviews of its content view that have one while it is touched or selected.
class Highlightable {
public:
    virtual ~Highlightable() = default;
    virtual bool isHighlighted() const = 0;
    virtual void setHighlighted(bool highlighted) = 0;
};

}  // namespace platform::ui
