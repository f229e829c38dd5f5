#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// The row of a search suggestion above the results ("Messages From <name>"): a tap searches the
// server for that person. Main thread.
class F2MessageHeaderListSearchSuggestionCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2MessageHeaderListSearchSuggestionCell";
    static constexpr double kHeight = 60;

    static std::shared_ptr<F2MessageHeaderListSearchSuggestionCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    std::string displayText();
    void setDisplayText(const std::string& text);
    void setHighlighted(bool highlighted, bool animated = false) override;
    void layoutSubviews() override;
    platform::ui::Color normalBackgroundColor() const { return normalBackgroundColor_; }
    platform::ui::Color highlightedBackgroundColor() const { return highlightedBackgroundColor_; }

protected:
    void initialize() override;

private:
    void reconfigure();
    platform::ui::Color normalBackgroundColor_;
    platform::ui::Color highlightedBackgroundColor_;
};
