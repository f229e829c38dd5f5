#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}
class F2AutoCompleteRow;

// One autocomplete result: the keyword (amber, left, 35 % of the width) beside its description
// (white), both up to two lines and centred vertically; or, configured as the clear-history cell,
// the standard text label reading "Clear History". Main thread only.
class F2AutoCompleteTableViewCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2AutoCompleteTableViewCell";
    static constexpr const char* kClearHistoryText = "Clear History";

    // initWithIdentifier:
    static std::shared_ptr<F2AutoCompleteTableViewCell> create(std::string reuseIdentifier);
    F2AutoCompleteTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~F2AutoCompleteTableViewCell() override;

    // The row's keyword and description; asks for a new layout.
    void configureWithRow(const F2AutoCompleteRow& row);
    // Drops both labels and shows the localised "Clear History" in the standard text label.
    virtual void configureAsClearHistoryCell();
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& keywordLabel() const { return m_keywordLabel; }
    const std::shared_ptr<platform::ui::Label>& descriptionLabel() const { return m_descriptionLabel; }

protected:
    // Builds the labels once, when the cell is made.
    void initialize() override;
    // Rounds to whole device pixels.
    static double pixelRound(double value);

    std::shared_ptr<platform::ui::Label> m_keywordLabel;
    std::shared_ptr<platform::ui::Label> m_descriptionLabel;
};
