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

protected:
    void initialize() override;
};
