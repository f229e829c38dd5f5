#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class LongPressGestureRecognizer;
}  // namespace platform::ui
class F2MessageHeaderListCell;
class F2TarvoDirColoring;

class F2MessageHeaderListCellDelegate : public F2TableViewCellDelegate {
public:
    // Whether the delegate takes star changes; the cell only flips its star when it does.
    virtual bool answersDidSetStarredStatus() const { return false; }
    virtual void messageHeaderListCellDidSetStarredStatus(F2MessageHeaderListCell& cell, bool starred) {
        (void)cell;
        (void)starred;
    }
    virtual bool answersWasLongPressed() const { return false; }
    virtual void messageHeaderListCellWasLongPressed(F2MessageHeaderListCell& cell) { (void)cell; }
};

// One message of a list, 70 points high: the sender (or recipient) in the person's colour, the
// subject in up to two lines (amber while unread), the date, the read, replied and attachment marks,
// the star for inbox messages, and in editing mode a check box with the marks moved right. A header
// marked failed shows "FAILED" in red. Main thread.
class F2MessageHeaderListCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2MessageHeaderListCell";
    static constexpr double kHeight = 70;
    static constexpr unsigned kStateShowingEditControl = 1;

    static std::shared_ptr<F2MessageHeaderListCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    void setupWithMessageHeader(const F2MessageHeader::Ptr& header, const std::optional<F2TarvoDirColoring>& coloring,
                                bool showMailbox);
    void setStarred(bool starred);
    bool isStarred() const { return m_isStarred; }
    bool showsStar() const { return m_shouldShowStar; }
    void setSelectedOutsideEditing(bool selected, bool animated = false);
    bool selectedOutsideEditing() const { return selectedOutsideEditing_; }
    bool shouldHighlightSubviewsWhenSelected = true;
    unsigned state() const { return state_; }
    // Whether the row carries the 1-point frame of a "LINE" colouring.
    bool showsFrame() const { return showsFrame_; }

    const std::shared_ptr<platform::ui::Label>& mailboxLabel() const { return mailboxLabel_; }
    const std::shared_ptr<platform::ui::Label>& personageLabel() const { return personageLabel_; }
    const std::shared_ptr<platform::ui::Label>& subjectLabel() const { return subjectLabel_; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ui::Button>& starredImageButton() const { return starredImageButton_; }
    const std::shared_ptr<platform::ui::ImageView>& readImageView() const { return readImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& repliedImageView() const { return repliedImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& attachmentImageView() const { return attachmentImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& editCheckedImageView() const { return editCheckedImageView_; }
    const F2MessageHeader::Ptr& header() const { return header_; }

    std::shared_ptr<F2MessageHeaderListCellDelegate> headerDelegate() const;
    void starPressed();
    void longPressed();

    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;
    void setEditing(bool editing, bool animated = false) override;
    void layoutSubviews() override;
    std::string description() const;

    platform::ui::Color normalBackgroundColor, highlightedBackgroundColor, selectedBackgroundColor;

protected:
    void initialize() override;

private:
    void configureView(bool animated);
    void setSubviewsHighlighted(bool highlighted);

    std::shared_ptr<platform::ui::Label> mailboxLabel_, personageLabel_, subjectLabel_, dateLabel_;
    std::shared_ptr<platform::ui::Button> starredImageButton_;
    std::shared_ptr<platform::ui::ImageView> readImageView_, repliedImageView_, attachmentImageView_;
    std::shared_ptr<platform::ui::ImageView> editCheckedImageView_, editReadImageView_, editRepliedImageView_,
        editAttachmentImageView_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::LongPressGestureRecognizer> longPress_;
    F2MessageHeader::Ptr header_;
    unsigned state_ = 0;
    bool selectedOutsideEditing_ = false;
    bool m_isStarred = false;
    bool m_shouldShowStar = false;
    bool showsFrame_ = false;
};
