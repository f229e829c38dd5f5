#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

// The short date text of news lists: the time alone (short style) for a date of today, the date
// alone (medium style) for any other day; current locale, device zone.
class KXNewsDate : public platform::Object {
public:
    static std::shared_ptr<KXNewsDate> create(platform::Date date);

    std::string stringValue() const;

    platform::Date m_Date() const;
    void setM_Date(platform::Date date);

    std::string description() const override { return stringValue(); }

private:
    explicit KXNewsDate(platform::Date date) : date_(date) {}

    mutable std::mutex dateMutex_;  // guards date_
    platform::Date date_;
};
