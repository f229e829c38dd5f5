#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"

namespace platform::ui {
class Button;
}

class ColumnModel;
class KXCustomTableViewDelegate;

// The header of the older server-table lists: one button per column position titled with the
// localised name of the column it shows, each position taking its share of the width (percent,
// by orientation, from the delegate). With column switching a tap on a position's button asks
// the delegate to switch it. Made with `create`. Main thread only.
class KXCustomColumnHeaderView : public platform::ui::ImageView {
public:
    static std::shared_ptr<KXCustomColumnHeaderView> create(const platform::ui::Rect& frame = {});
    explicit KXCustomColumnHeaderView(const platform::ui::Rect& frame = {});

    // Keeps the model and builds one button per leaf column, at most as many as positions.
    void setColumnModel(std::shared_ptr<ColumnModel> model);
    const std::shared_ptr<ColumnModel>& getColumnModel() const { return m_columnModel; }
    void onColumnButtonPressed(const platform::ui::Button& button);

    std::shared_ptr<KXCustomTableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXCustomTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    int leftMargin() const { return m_leftMargin; }
    void setLeftMargin(int margin) { m_leftMargin = margin; }
    int rightMargin() const { return m_rightMargin; }
    void setRightMargin(int margin) { m_rightMargin = margin; }
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonFields() const { return m_buttonFields; }

    void layoutSubviews() override;

private:
    bool maySwitch(KXCustomTableViewDelegate& delegate, int position) const;

    std::vector<std::shared_ptr<platform::ui::Button>> m_buttonFields;
    std::shared_ptr<ColumnModel> m_columnModel;
    std::weak_ptr<KXCustomTableViewDelegate> m_delegate;
    int m_numPortraitColumns = 0;
    int m_numLandscapeColumns = 0;
    int m_leftMargin = 10;
    int m_rightMargin = 23;
};
