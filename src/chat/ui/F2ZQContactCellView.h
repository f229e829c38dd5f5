#pragma once

#include <memory>
#include <string>

#include "src/contacts/ui/F2ContactCellView.h"

// A person (or an address-book group) in the chat's people lists: the invitee suggestions, the
// contact picker and the participant list. Name in upper case, one subtitle (a firm name, or with
// style 0 a status text coloured by its beginning), photo, presence dot, and a dimming blocker for
// rows already taken. Views from the layout "F2ZQContactCellView". Main thread only.
class F2ZQContactCellView : public F2ContactCellView {
public:
    static constexpr const char* kReuseIdentifier = "F2ZQContactCellView";

    static std::shared_ptr<F2ZQContactCellView> createContactCell();
    static std::shared_ptr<F2ZQContactCellView> reuseOrCreateContactCell(platform::ui::TableView& tableView);
    using F2ContactCellView::F2ContactCellView;

    void prepareForReuse() override;
    void setTitle(const std::string& text);
    void setSubtitle(const std::string& text);
    void setBlockerViewHidden(bool hidden);
    // Selection leaves the look as it is.
    void setSelected(bool selected, bool animated = false) override;

    std::shared_ptr<platform::ui::View> blockerView() const { return blockerView_.lock(); }

private:
    std::weak_ptr<platform::ui::View> blockerView_;
};
