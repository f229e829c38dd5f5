#pragma once

#include <memory>

#include "src/markets/ui/IMAP/F2IMAP2ViewController.h"

class F2ActionItem;
class F2BarButtonItemBack;

// The phone's index market map: it drills down level by level, in the grid (a row with children
// drills in, the heading row or "Back" out) and in the heat map (its page reports the level it
// shows); a toolbar button switches grid and heat map. Every rebuild (a reply, a layout pass,
// the grid shown again) stays at the level shown, found by id in the new tree, or the top level
// when it is gone, so the grid, the heat map and "Back" always agree.
class F2IMAP2ViewControllerPhone : public F2IMAP2ViewController {
public:
    static constexpr const char* kBackTitle = "Back";

    static std::shared_ptr<F2IMAP2ViewControllerPhone> initWithSecurityModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                            const std::shared_ptr<F2UserContext>& userContext);
    F2IMAP2ViewControllerPhone(const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext);

    void viewDidLoad() override;
    void toggleContent() override;
    void updateDisplayedPieNode();
    void updateToolbarItems();
    void ovenViewWillDisplayNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool animated) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    bool willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool willSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }
    void drillIn(const std::shared_ptr<F2IMAPNode>& node, bool animated);
    void didTapBack();
    void drillOutAnimated(bool animated);
    void showHideFakeBackButton();
    void showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric) override;

    const std::shared_ptr<F2BarButtonItemBack>& backItem() const { return m_fakeBackItem; }
    const std::shared_ptr<F2ActionItem>& toggleItem() const { return m_toggleItem; }

protected:
    std::shared_ptr<F2IMAPNode> levelInNewTree(const std::shared_ptr<F2IMAPNode>& root) override;

private:
    std::shared_ptr<F2IMAPNode> nodeAt(const platform::ui::IndexPath& path) const;

    std::shared_ptr<F2ActionItem> m_toggleItem;
    std::shared_ptr<F2BarButtonItemBack> m_fakeBackItem;
};
