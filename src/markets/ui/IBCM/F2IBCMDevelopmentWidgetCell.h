/*
 * Declares the table cell that shows one development, made by create and refilled through
 * setSentiment for each row it serves.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

class F2MultilineLabel;
namespace platform::text {
class DateFormatter;
}
namespace platform::ui {
class Label;
}

// One development: a sentiment mark (positive or negative), its type, its description and its
// date ("EEEE, MMM dd yyyy" in UTC, "Unknown" without one).
class F2IBCMDevelopmentWidgetCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2IBCMDevelopmentWidgetCell";

    // Use this rather than the constructor, which leaves the labels and the formatter null.
    static std::shared_ptr<F2IBCMDevelopmentWidgetCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    F2IBCMDevelopmentWidgetCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Overwrites every part of the content, so nothing of a reused cell's earlier row remains.
    void setSentiment(std::int32_t sentiment, const std::string& eventDesc, const std::string& eventType,
                      const std::optional<platform::Date>& date);
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& typeLabel() const { return m_typeLabel; }
    const std::shared_ptr<F2MultilineLabel>& descriptionLabel() const { return m_descriptionLabel; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return m_dateLabel; }

private:
    // Meant to run once per cell, from create; a second run would add another set of labels to the
    // content view.
    void build();

    std::shared_ptr<platform::ui::Label> m_typeLabel;
    std::shared_ptr<F2MultilineLabel> m_descriptionLabel;
    std::shared_ptr<platform::ui::Label> m_dateLabel;
    // Kept with the cell, so refilling it does not set up a new formatter.
    std::shared_ptr<platform::text::DateFormatter> m_dateFormatter;
};
