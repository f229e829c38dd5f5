#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "src/home/ui/Widgets/F2TableWidgetCell.h"

namespace platform::ui {
class ImageView;
class Label;
}

// One message of the message-list widget: the person, two lines of subject, the date and the read,
// replied, attachment and star marks (a replied message shows the arrow in the tick's place), the
// person's name coloured or the row outlined by the person's colouring.
class F2MessageHeaderListWidgetCell : public F2TableWidgetCell {
public:
    static constexpr const char* kReuseIdentifier = "F2MessageHeaderListWidgetCell";
    enum TintColoringStyle { None = 0, Name = 1, Line = 2 };

    static std::shared_ptr<F2MessageHeaderListWidgetCell> create();
    F2MessageHeaderListWidgetCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    void setupCellWithUser(const std::string& user, const std::string& subject, const std::string& messageDate, bool readStatus,
                           bool attachmentStatus, bool starStatus, bool repliedStatus, int tintColoringStyle,
                           platform::ui::Color tintColor);
    void setContentViewBackgroundColor(platform::ui::Color color) { contentViewBackgroundColor_ = color; }

    const std::shared_ptr<platform::ui::Label>& userLabel() const { return userLabel_; }
    const std::shared_ptr<platform::ui::Label>& subjectLabel() const { return subjectLabel_; }
    const std::shared_ptr<platform::ui::Label>& messageDateLabel() const { return messageDateLabel_; }
    bool readStatus() const;
    bool repliedStatus() const;
    bool attachmentStatus() const;
    bool starStatus() const;
    int tintColoringStyle() const { return tintColoringStyle_; }

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void applyColoring();

    std::shared_ptr<platform::ui::Label> userLabel_;
    std::shared_ptr<platform::ui::Label> subjectLabel_;
    std::shared_ptr<platform::ui::Label> messageDateLabel_;
    std::shared_ptr<platform::ui::ImageView> readStatusImage_;
    std::shared_ptr<platform::ui::ImageView> attachmentStatusImage_;
    std::shared_ptr<platform::ui::ImageView> starStatusImage_;
    std::shared_ptr<platform::ui::ImageView> repliedStatusImage_;
    platform::ui::Color contentViewBackgroundColor_ = platform::ui::Color::white(24.0 / 255);
    int tintColoringStyle_ = None;
    platform::ui::Color tintColor_ = platform::ui::Color::white(1);
};
