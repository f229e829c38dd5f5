#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"

namespace platform::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace platform::ui

// One attachment's tile: the document icon, the name (two lines at most) and a spinner while the
// document downloads. Made 180 × 50 points; the look follows the download state.
class F2NewsStoryAttachmentView : public platform::ui::Control {
public:
    static constexpr double kWidth = 180;
    static constexpr double kHeight = 50;

    static std::shared_ptr<F2NewsStoryAttachmentView> create(const platform::ui::Rect& frame = {0, 0, kWidth, kHeight});
    explicit F2NewsStoryAttachmentView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }

    void setHighlighted(bool highlighted) override;
    // The download states: in progress (spinner, taps ignored), downloaded (the icon of the file's
    // extension), failed (red name, a tap retries) and failed as a type nothing here shows (grey,
    // taps ignored).
    void setDownloading();
    void setDownloaded(const std::string& extension);
    void setDownloadFailed();
    void setUnsuported();
    // The document icon for a file extension (none: the blank document).
    void setIconForExtension(const std::string& extension);

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ImageView> iconView_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
};

// The phone's list of tiles: full width less 10 points a side, 10 points apart, on black.
class F2NewsStoryAttachmentsViewPhone : public platform::ui::ScrollView {
public:
    static std::shared_ptr<F2NewsStoryAttachmentsViewPhone> create(const platform::ui::Rect& frame);
    explicit F2NewsStoryAttachmentsViewPhone(const platform::ui::Rect& frame);

    void addAttachmentView(const std::shared_ptr<F2NewsStoryAttachmentView>& view);
    const std::vector<std::shared_ptr<F2NewsStoryAttachmentView>>& attachmentViews() const { return attachmentViews_; }
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<F2NewsStoryAttachmentView>> attachmentViews_;
};

// The pad's panel above the story: its tiles flow left to right, then row under row, 8 points
// from every edge and 10 points apart; its height is what the tiles need.
class F2NewsStoryAttachmentsViewPad : public platform::ui::View {
public:
    static std::shared_ptr<F2NewsStoryAttachmentsViewPad> create();
    F2NewsStoryAttachmentsViewPad();

    const std::vector<std::shared_ptr<F2NewsStoryAttachmentView>>& attachmentViews() const { return attachmentViews_; }
    void setAttachmentViews(std::vector<std::shared_ptr<F2NewsStoryAttachmentView>> views);
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;
    // Takes the fitting height for the current width and answers how much it grew (whole points).
    int expandAndReturnHeightDifference();

private:
    // The tiles' frames for a panel `width` wide, and the height they need.
    std::vector<platform::ui::Rect> flow(double width, double* height) const;

    std::vector<std::shared_ptr<F2NewsStoryAttachmentView>> attachmentViews_;
};

// The pad's action-bar button that sums the attachments up ("Download files (3)", "Downloading
// file", "Retry files (2)") with a spinner or a warning icon; hidden when nothing is left to do.
class F2NewsStoryAttachmentButton : public F2ActionItem {
public:
    // A titled tool button (style 3) calling `action` on touch-up-inside.
    static std::shared_ptr<F2NewsStoryAttachmentButton> itemWithStyle(int style, std::weak_ptr<const void> target, Action action);
    F2NewsStoryAttachmentButton();

    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinnerView() const { return spinnerView_; }
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }

    void setNormal();
    void setDownloading();
    void setFailedToDownload();
    void setDownloaded();

    // Title width + spinner width + 30 by title height + 20 (no title: nothing).
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;

protected:
    std::shared_ptr<F2ActionItem> makeEmpty() const override;

private:
    void setUp();

    std::shared_ptr<platform::ui::ActivityIndicatorView> spinnerView_;
    std::shared_ptr<platform::ui::ImageView> iconView_;
};
