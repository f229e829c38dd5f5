#pragma once

#include <memory>
#include <optional>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/View.h"
#include "src/tables/F2TableView/F2TableSectionHeaderProtocol.h"

namespace platform::ui {
class Label;
}

// A section header: an upper-case amber title between two hairlines; a tap is reported to the
// table's delegate (`didTapHeaderForSection`) with the section it was first added for. It takes
// its background from its own `sectionHeaderBackgroundColor`, else the table's, and paints its
// hairlines with it (`sectionHeaderEtchedColor` is kept, not drawn). A touch on a
// control placed in the header (a "SEE MORE" button) is the control's, not the header's tap.
class F2TableViewSectionHeader : public platform::ui::View,
                                 public F2TableSectionHeaderProtocol,
                                 public platform::ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<F2TableViewSectionHeader> header();
    static std::shared_ptr<F2TableViewSectionHeader> create(const platform::ui::Rect& frame);
    explicit F2TableViewSectionHeader(const platform::ui::Rect& frame);

    void willAddToTableView(F2TableView& tableView, std::size_t section) override;
    void layoutSubviews() override;
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    void didTap();
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::View>& etchedView() const { return etchedView_; }
    const std::shared_ptr<platform::ui::View>& etchedViewCover() const { return etchedViewCover_; }
    std::shared_ptr<F2TableView> tableView() const { return tableView_.lock(); }
    std::size_t section() const { return section_; }

    std::optional<platform::ui::Color> sectionHeaderBackgroundColor;
    std::optional<platform::ui::Color> sectionHeaderEtchedColor;

protected:
    // The title label, hairlines and tap; `create` runs it, as must a subclass's maker.
    void setUp();

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::View> etchedView_;
    std::shared_ptr<platform::ui::View> etchedViewCover_;
    std::weak_ptr<F2TableView> tableView_;
    std::size_t section_ = 0;
};
