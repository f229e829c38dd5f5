#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2NotificationBannerView;

// A row showing a picture of the banner its choice produces: the normal snapshot, and the
// highlighted one while the row is selected. Types: 0 a new-message sample, 1 a count, any other
// an empty banner whose text the owner sets.
class F2NotificationBannerCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2NotificationBannerCell> initWithType(std::uint32_t type, std::string reuseIdentifier);
    F2NotificationBannerCell(std::uint32_t type, std::string reuseIdentifier);

    std::string bannerText() const;
    // New snapshots, normal and highlighted.
    void setBannerText(const std::string& text);
    const std::shared_ptr<F2NotificationBannerView>& banner() const { return banner_; }
    const std::shared_ptr<platform::ui::ImageView>& bannerImage() const { return bannerImg_; }
    void layoutSubviews() override;

private:
    void build();
    void takeSnapshots();

    std::uint32_t type_;
    std::shared_ptr<F2NotificationBannerView> banner_;  // drawn, never shown itself
    std::shared_ptr<platform::ui::ImageView> bannerImg_;
};
