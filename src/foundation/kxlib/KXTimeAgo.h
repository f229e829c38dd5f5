#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

// The relative "time ago" text of news and chat lists: "now", "1 minute ago", "3 days ago",
// "1 week ago", ... from the calendar difference between the date and now (years, months,
// weeks, days, hours, minutes, seconds: the largest that is not zero decides). The English
// strings table supplies the texts.
class KXTimeAgo : public platform::Object {
public:
    enum Unit { Now = 0, Seconds = 1, Minutes = 2, Hours = 3, Days = 4, Weeks = 5, Months = 6, Years = 7 };

    static std::shared_ptr<KXTimeAgo> create(platform::Date date);

    // The text for now, made afresh at every call (a kept text would go stale: a list cell asked
    // again hours later must not still say "5 minutes ago"); kept in `string` with its unit.
    std::string stringValue();

    std::string string() const;
    void setString(std::string text);
    Unit unit() const;
    platform::Date date() const { return mDate; }

    std::string description() const override;

private:
    explicit KXTimeAgo(platform::Date date) : mDate(date) {}

    const platform::Date mDate;
    mutable std::mutex stateMutex_;  // guards mUnit and mString
    Unit mUnit = Now;
    std::string mString;
};
