#pragma once

#include <memory>

#include "src/economic/ViewModels/F2ECOEventDetailViewModel.h"

namespace platform::text {
class DateFormatter;
}

// The display texts of a release, made on every read: the time as "HH:mm" and the day and month
// in the order of the user's region (both in the current locale and zone), "--" for a missing
// actual or survey statistic, and the surprise only for alert subscriptions of type 4.
class F2ECOCommonEventDetailViewModel : public F2ECOEventDetailViewModel {
public:
    static constexpr std::int32_t kSurpriseSubscriptionType = 4;

    F2ECOCommonEventDetailViewModel();
    ~F2ECOCommonEventDetailViewModel() override;

    void refresh(bool) override {}
    std::optional<std::string> time() const override;
    std::optional<std::string> date() const override;
    std::string actual() const override;
    std::string surveyStats() const override;
    std::string surpriseValue() const override;
    std::string surpriseStats() const override;
    bool surpriseVisible() const override;
    bool surveyStatisticsVisible() const override;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

    const std::shared_ptr<platform::text::DateFormatter>& timeFormat() const { return timeFormat_; }
    const std::shared_ptr<platform::text::DateFormatter>& dateFormat() const { return dateFormat_; }

protected:
    platform::KeyValueObservable observable_;

private:
    std::shared_ptr<platform::text::DateFormatter> timeFormat_;
    std::shared_ptr<platform::text::DateFormatter> dateFormat_;
};
