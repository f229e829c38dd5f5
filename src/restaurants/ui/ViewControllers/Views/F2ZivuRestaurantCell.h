/*
 * Declares a fixed-height table cell that is given a restaurant and, optionally, a distance, and
 * shows both at its next layout. A table dequeues it by kReuseIdentifier or makes one with cell(),
 * then calls the setters.
 */
#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}
class F2ZivuRestaurant;

// One restaurant in the guide's lists, 60 points high: name, address, go factor, reviews,
// cuisine, price band and, when the list knows it, the distance. Main thread.
class F2ZivuRestaurantCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2ZivuRestaurantCell";
    static const char* cellReuseIdentifier() { return kReuseIdentifier; }
    static std::shared_ptr<F2ZivuRestaurantCell> cell();
    // Ignores its argument, so a null restaurant is fine and a table can ask for the height before
    // it has a cell.
    static double heightForCellWithRestaurant(const F2ZivuRestaurant*) { return 60; }

    using F2TableViewCell::F2TableViewCell;
    ~F2ZivuRestaurantCell() override;

    const std::shared_ptr<F2ZivuRestaurant>& restaurant() const { return m_restaurant; }
    void setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant);
    double distance() const { return m_distance; }
    // Metres; 0 shows none.
    void setDistance(double metres);
    // Stores the flag only. The accessory follows at the next change of selection or highlight.
    void setDisclosureIndicatorWhenSelected(bool flag) { m_disclosureIndicatorWhenSelected = flag; }

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    // Metric outside Great Britain (the current locale's).
    static bool usesMetric();

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ui::Label>& addressLabel() const { return m_addressLabel; }
    const std::shared_ptr<platform::ui::Label>& ratingLabel() const { return m_ratingLabel; }
    const std::shared_ptr<platform::ui::Label>& reviewLabel() const { return m_reviewLabel; }
    const std::shared_ptr<platform::ui::Label>& distanceLabel() const { return m_distanceLabel; }

protected:
    // Creates the labels, so the label accessors give null until it has run.
    void initialize() override;

private:
    void setDisclosureIndicatorIfRequired();

    std::shared_ptr<platform::ui::Label> m_titleLabel, m_addressLabel, m_ratingLabel, m_reviewLabel, m_cuisineLabel, m_expenseLabel,
        m_distanceLabel;
    bool m_disclosureIndicatorWhenSelected = false;
    std::shared_ptr<F2ZivuRestaurant> m_restaurant;
    // In metres. Zero stands for "unknown", so a distance of exactly zero is not shown either.
    double m_distance = 0;
};
