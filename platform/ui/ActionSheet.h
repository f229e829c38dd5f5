#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class ActionButtonView;
class ActionSheetDelegate;
class BarButtonItem;
class Label;
class Toolbar;

// How a phone's sheet looks: the light look (Automatic and Default), or dark, either letting what
// lies under the sheet show through (BlackTranslucent) or not (BlackOpaque). A pad's panel keeps
// its own look.
enum class ActionSheetStyle { Automatic, Default, BlackTranslucent, BlackOpaque };

// A list of choices: an optional title and buttons, each with an index (a destructive button
// given at creation comes first, then the others, then the cancel button). Shown in a window of
// the alert level of its own: on a phone it rises from the bottom edge, dimming what is above;
// on a pad it stands beside the rectangle it was shown from, without its cancel button, and a tap
// outside it counts as the cancel button (index -1 when there is none).
//
// A tap on a button (or `clickButtonAtIndex`) tells the delegate clickedButtonAtIndex and
// dismisses the sheet with that index. Dismissal takes the sheet out of `visibleActionSheets` at
// once; once it has left the screen the delegate hears didDismissWithButtonIndex and then the
// completion runs, once per showing. The visible list holds the sheet. Main thread only.
class ActionSheet : public View {
public:
    using Completion = std::function<void(ActionSheet& sheet, long buttonIndex)>;

    static constexpr double kButtonHeight = 44;
    static constexpr double kPadWidth = 300;
    static constexpr double kAnimationDuration = 0.25;

    static std::shared_ptr<ActionSheet> create(std::string title = {}, std::weak_ptr<ActionSheetDelegate> delegate = {},
                                               std::string cancelButtonTitle = {}, std::string destructiveButtonTitle = {},
                                               std::vector<std::string> otherButtonTitles = {});
    ActionSheet();
    ~ActionSheet() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    // Runs once, after didDismissWithButtonIndex, for each showing.
    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle style);

    long addButtonWithTitle(std::string title);
    std::string buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(buttonTitles_.size()); }
    long cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(long index) { cancelButtonIndex_ = index; }
    long destructiveButtonIndex() const { return destructiveButtonIndex_; }
    void setDestructiveButtonIndex(long index) { destructiveButtonIndex_ = index; }
    long firstOtherButtonIndex() const;
    // The button's view while the sheet shows (null for the cancel button on a pad).
    std::shared_ptr<ActionButtonView> buttonView(long index) const;

    bool isVisible() const { return visible_; }
    void showInView(const std::shared_ptr<View>& view);
    void showFromToolbar(const std::shared_ptr<Toolbar>& toolbar);
    void showFromBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated);
    // `rect` in `view`'s coordinates.
    void showFromRect(const Rect& rect, const std::shared_ptr<View>& view, bool animated);
    void dismissWithClickedButtonIndex(long index, bool animated);
    void clickButtonAtIndex(long index);
    // Whether the sheet shows as a pad's panel (no cancel button, outside taps cancel).
    bool isPanel() const { return panel_; }

    static std::vector<std::shared_ptr<ActionSheet>> visibleActionSheets();
    static std::shared_ptr<Window> sheetWindow();
    // Forgets every sheet without telling anyone, and hides the sheet window.
    static void resetForTesting();

    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    std::string debugText() const override { return title_; }
    void describeProperties(std::vector<std::string>& items) const override;

private:
    friend class ActionSheetWindow;

    void present(const Rect& sourceInWindow, bool animated);
    void buildContent();
    double contentHeight() const;
    void finishDismissal(long index);
    void outsideTap();
    bool looksDark() const;

    std::string title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    Completion completion_;
    std::vector<std::string> buttonTitles_;
    long cancelButtonIndex_ = -1;
    long destructiveButtonIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    bool panel_ = false;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<ActionButtonView>> buttons_;
};

}  // namespace platform::ui
