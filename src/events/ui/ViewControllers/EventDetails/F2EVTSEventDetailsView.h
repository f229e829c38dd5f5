/*
 * Declares a root view that owns one table and hands it out, so that the controller sets data and
 * background on the table directly.
 */
#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2StaticTableView;

// The details screen's root: one static table filling it.
class F2EVTSEventDetailsView : public platform::ui::View {
public:
    static std::shared_ptr<F2EVTSEventDetailsView> create(const platform::ui::Rect& frame = {});
    using platform::ui::View::View;
    ~F2EVTSEventDetailsView() override;

    const std::shared_ptr<F2StaticTableView>& staticTableView() const { return staticTableView_; }
    void layoutSubviews() override;

private:
    void build();

    // Null until build() has run, which create() sees to.
    std::shared_ptr<F2StaticTableView> staticTableView_;
};
