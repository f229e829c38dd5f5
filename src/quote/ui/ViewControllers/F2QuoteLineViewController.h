#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2QuoteLineDataModel;
class F2QuoteLineDataValue;
class F2QuoteLineDataValueView;
class F2UserContext;
namespace platform::ui {
class View;
}

// The quote line: the price header of a quote, built from the quote-line data model its owner hands
// over (`loadDataModel`), in a full form (primary block, up to three columns of groups, general rows,
// an ancillary line) and a one-line condensed form the band collapses into. One value view per value,
// reused across hand-overs. The device forms (F2QuoteLineViewControllerPhone, ...Pad) set the metrics,
// style the values and stack the regions; `create` picks the form of the device.
//
// A change of the condensed mode animates for 0.25 s; hand-overs meanwhile are coalesced and run when
// it ends. An animation that ends unfinished with no newer change following it still closes the
// transition (else every later hand-over would stay pending). A model handed over before the view
// exists is shown when the view loads. Main thread only.
class F2QuoteLineViewController : public F2ViewController {
public:
    using View = platform::ui::View;
    using ValueView = std::shared_ptr<F2QuoteLineDataValueView>;
    using ValueViews = std::vector<ValueView>;

    static constexpr double kModeChangeDuration = 0.25;

    // controllerWithUserContext: the pad form on a tablet, the phone form elsewhere.
    static std::shared_ptr<F2QuoteLineViewController> create(const std::shared_ptr<F2UserContext>& userContext);

    explicit F2QuoteLineViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2QuoteLineViewController() override;

    // --- The owner's side -------------------------------------------------------------------
    void loadDataModel(const std::shared_ptr<F2QuoteLineDataModel>& model);
    const std::shared_ptr<F2QuoteLineDataModel>& dataModel() const { return dataModel_; }
    bool inCondensedMode() const { return inCondensedMode_; }
    virtual void setInCondensedMode(bool condensed);
    virtual double condensedHeight() const;
    virtual double fullHeight() const;
    bool animatingModeTransition() const { return animatingModeTransition_; }
    bool hasPendingUpdate() const { return hasPendingUpdate_; }
    bool hasPendingLayout() const { return hasPendingLayout_; }

    // --- The column plan of the primary groups ---------------------------------------------------
    struct ColumnPlan {
        std::size_t rows = 0;           // rows per column of the successful pass (R)
        std::vector<std::size_t> plan;  // views per column
        std::size_t columns = 0;        // K: columns shown (dividers K − 1)
    };
    // Groups without values take no place and count for nothing, so the plan always ends.
    static ColumnPlan planColumns(const std::vector<std::size_t>& groupSizes);

    // --- Metrics (the device forms set them at creation) ---------------------------------------
    struct Metrics {
        double primaryValueFontSize = 0, minimumPrimaryValueFontSize = 0, primaryValueWidth = 0;
        double secondaryValueFontSize = 0, minimumSecondaryValueFontSize = 0, secondaryValuesWidth = 0;
        double secondaryValueGutter = 0, primaryMetaValueGutter = 0;
        double verticalGutterBetweenSecondaryAndPrimaryMetaValues = 0;
        double minimumVerticalGutterBetweenSecondaryAndPrimaryMetaValues = 0;
        double primaryGroupColumnGutter = 0, minimumPrimaryGroupColumnGutter = 0, primaryGroupRowGutter = 0;
        double generalValueGutter = 0;
        double ancillaryVerticalMargin = 0, ancillaryPrimaryGutter = 0, ancillarySecondaryGutter = 0;
        platform::ui::EdgeInsets condensedContentInsets;
        double condensedPrimaryGutter = 0, condensedSecondaryGutter = 0, condensedMetaGutter = 0;
    };
    Metrics& metrics() { return metrics_; }
    const Metrics& metrics() const { return metrics_; }

    // --- Views ---------------------------------------------------------------------------------
    const std::shared_ptr<View>& maskingView() const { return maskingView_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& condensedContentView() const { return condensedContentView_; }
    const std::shared_ptr<View>& primarySecondaryContainerView() const { return primarySecondaryContainerView_; }
    const std::shared_ptr<View>& primaryGroupContainerView() const { return primaryGroupContainerView_; }
    const std::shared_ptr<View>& generalContainerView() const { return generalContainerView_; }
    const std::shared_ptr<View>& ancillaryContainerView() const { return ancillaryContainerView_; }
    const std::vector<std::shared_ptr<View>>& primaryGroupDividers() const { return primaryGroupDividers_; }
    const ValueView& primaryValueView() const { return primaryValueView_; }
    const ValueView& primaryMeta1ValueView() const { return primaryMetaValueViews_[0]; }
    const ValueView& primaryMeta2ValueView() const { return primaryMetaValueViews_[1]; }
    const ValueView& primaryMeta3ValueView() const { return primaryMetaValueViews_[2]; }
    const ValueViews& secondaryValueViews() const { return secondaryValueViews_; }
    const std::vector<ValueViews>& primaryGroupViews() const { return primaryGroupViews_; }
    const std::vector<ValueViews>& generalViews() const { return generalViews_; }
    const ValueView& ancillaryPrimaryValueView() const { return ancillaryPrimaryValueView_; }
    const ValueViews& ancillarySecondaryValueViews() const { return ancillarySecondaryValueViews_; }
    const ValueView& condensedPrimaryValueView() const { return condensedPrimaryValueView_; }
    const ValueView& condensedPrimaryMetaValueView(std::size_t index) const { return condensedMetaValueViews_.at(index); }
    const ValueViews& condensedSecondaryValueViews() const { return condensedSecondaryValueViews_; }
    std::size_t numberOfPrimaryGroupViews() const { return numberOfPrimaryGroupViews_; }
    std::size_t numberOfPrimaryGroups() const { return numberOfPrimaryGroups_; }
    std::size_t maximumPrimaryGroupCount() const { return maximumPrimaryGroupCount_; }
    // The column plan of the last group layout.
    const ColumnPlan& columnPlan() const { return columnPlan_; }

    // --- Steps the device forms extend (each calls the base first) ------------------------------
    void loadView() override;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    virtual void updateContent();
    virtual void layoutContent();
    virtual void layoutPrimarySecondaryViews();
    virtual void layoutPrimaryGroupViews();
    virtual void layoutGeneralViews();
    virtual void layoutAncillaryViews();
    virtual void layoutCondensedView();
    void updateCondensedModeAnimated(bool animated);
    virtual void willAnimateChangeToCondensedMode(bool condensed, double duration);
    virtual void animateChangeToCondensedMode(bool condensed, double duration);
    // Ends the transition. Unfinished while a newer change runs: nothing (that change finishes it).
    virtual void didAnimateChangeToCondensedMode(bool condensed, double duration, bool finished);
    void moveLayoutToCondensed();
    void cleanupLayoutFromCondensed();
    void moveView(const ValueView& view, const ValueView& condensedView);
    // The ancillary section's tap: at its end, the link's command is performed.
    void handleAncillaryViewTapped(bool ended);

    // The command routing of the line (the shell's, through the screen's app stack).
    virtual bool canParseCommand(const std::string& command);
    virtual bool performCommand(const std::string& command);

    // One value into one view, and a list of values into a list of views (exposed for the forms).
    ValueView viewForValue(const std::shared_ptr<F2QuoteLineDataValue>& value, ValueView existing,
                           const std::shared_ptr<View>& superview);
    void updateViews(ValueViews& views, const std::vector<std::shared_ptr<F2QuoteLineDataValue>>& values,
                     const std::shared_ptr<View>& superview, bool showName);

    // The top of a view whose capitals begin at `y`, and of one whose baseline is at `y`.
    static double topForCapLine(const F2QuoteLineDataValueView& view, double y);
    static double topForBaseline(const F2QuoteLineDataValueView& view, double y);

private:
    void requestContentUpdate();
    void requestLayout();
    std::shared_ptr<F2QuoteLineViewController> self();

    Metrics metrics_;
    std::shared_ptr<F2QuoteLineDataModel> dataModel_;
    bool inCondensedMode_ = false;
    bool animatingModeTransition_ = false;
    bool hasPendingUpdate_ = false;
    bool hasPendingLayout_ = false;
    int runningModeChanges_ = 0;
    std::size_t numberOfPrimaryGroupViews_ = 0;
    std::size_t numberOfPrimaryGroups_ = 0;
    std::size_t maximumPrimaryGroupCount_ = 0;
    ColumnPlan columnPlan_;

    std::shared_ptr<View> maskingView_, contentView_, condensedContentView_;
    std::shared_ptr<View> primarySecondaryContainerView_, primaryGroupContainerView_, generalContainerView_,
        ancillaryContainerView_;
    std::vector<std::shared_ptr<View>> primaryGroupDividers_;
    ValueView primaryValueView_;
    ValueViews primaryMetaValueViews_{3};
    ValueViews secondaryValueViews_;
    std::vector<ValueViews> primaryGroupViews_;
    std::vector<ValueViews> generalViews_;
    ValueView ancillaryPrimaryValueView_;
    ValueViews ancillarySecondaryValueViews_;
    ValueView condensedPrimaryValueView_;
    ValueViews condensedMetaValueViews_{3};
    ValueViews condensedSecondaryValueViews_;
};
