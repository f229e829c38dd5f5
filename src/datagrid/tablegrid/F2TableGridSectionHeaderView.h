#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridViewInternalStateDelegate.h"

namespace platform::ui {
class Label;
}

// A plain strip for a grid section's header: a red title at the grid's column padding on a grey
// background. Made with `create`. Main thread only.
class F2TableGridSectionHeaderView : public platform::ui::View, public F2GridViewInternalStateDelegate {
public:
    static std::shared_ptr<F2TableGridSectionHeaderView> create(const platform::ui::Rect& frame = {});
    explicit F2TableGridSectionHeaderView(const platform::ui::Rect& frame = {});

    std::string title() const;
    void setTitle(const std::string& title);
    void setTitleFont(const platform::ui::Font& font);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<platform::ui::Label> m_titleLabel;
};
