#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// The phone headline row, 77 points, laid out by the layout file "F2NewsHeadlinesCellView": the
// headline, the downloaded icon, the story badge and one line of wire, time stamp and relative
// time laid out left to right on every layout pass (a hidden wire or badge leaves no gap). Its
// filler sets the texts and colours; on reuse it only shows the not-downloaded icon again.
class F2NewsHeadlinesCellView : public F2TableViewCell {
public:
    static constexpr double kCellHeight = 77.0;
    static constexpr const char* kReuseIdentifier = "F2NewsHeadlinesTableViewCell";
    static double cellHeight() { return kCellHeight; }
    // Loads the layout file; throws std::logic_error when its root is not this cell.
    static std::shared_ptr<F2NewsHeadlinesCellView> loadFromLayout();
    using F2TableViewCell::F2TableViewCell;

    // The styling once the layout file is loaded.
    void awakeFromNib();

    const std::shared_ptr<platform::ui::Label>& headlineLabel() const { return m_headlineLabel; }
    const std::shared_ptr<platform::ui::Label>& wireLabel() const { return m_wireLabel; }
    const std::shared_ptr<platform::ui::Label>& timeStampLabel() const { return m_timeStampLabel; }
    const std::shared_ptr<platform::ui::Label>& timeAgoLabel() const { return m_timeAgoLabel; }
    const std::shared_ptr<platform::ui::ImageView>& downloadedImg() const { return m_downloadedImg; }
    const std::shared_ptr<platform::ui::ImageView>& kestrolanNewsExclusiveImg() const { return m_exclusiveImg; }

    const std::string& articleLink() const { return m_articleLink; }
    void setArticleLink(std::string link) { m_articleLink = std::move(link); }
    bool articleDownloaded() const { return m_articleDownloaded; }
    void setArticleDownloaded(bool downloaded);
    bool isKestrolanExclusive() const { return m_isKestrolanExclusive; }
    void setIsKestrolanExclusive(bool exclusive);
    bool isMarketMover() const { return m_isMarketMover; }
    void setIsMarketMover(bool marketMover);
    void updateExclusiveImage();

    // The date alone for a day other than today, the time alone for today (the current locale).
    static std::string timeStampWithDate(platform::Date date);
    void setTimeStampWithDate(platform::Date date);

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> m_headlineLabel, m_wireLabel, m_timeStampLabel, m_timeAgoLabel;
    std::shared_ptr<platform::ui::ImageView> m_downloadedImg, m_exclusiveImg;
    std::string m_articleLink;
    bool m_articleDownloaded = false;
    bool m_isKestrolanExclusive = false;
    bool m_isMarketMover = false;
};
