#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {
class Image;
}

inline constexpr const char* kF2MGMTErrorDomain = "kF2MGMTErrorDomain";

struct F2MGMTPerson {
    std::string name;
    std::uint32_t personId = 0;  // the people id: the photo's and the contact card's key
};

struct F2MGMTCareer {
    std::string title;
    std::string startDate;  // "07/2013", "2013" or empty
};

struct F2MGMTManagement {
    F2MGMTPerson personRecord;
    F2MGMTCareer currentPosition;
};

// One executive of a company, in the order the service lists them.
struct F2MGMTExecutive {
    F2MGMTManagement mangementRecord;
    std::uint32_t personId() const { return mangementRecord.personRecord.personId; }
    bool operator==(const F2MGMTExecutive& other) const {
        return personId() == other.personId() && mangementRecord.personRecord.name == other.mangementRecord.personRecord.name &&
               mangementRecord.currentPosition.title == other.mangementRecord.currentPosition.title &&
               mangementRecord.currentPosition.startDate == other.mangementRecord.currentPosition.startDate;
    }
};

// One row of a management list: the executive and the photo once known.
class F2MGMTExecutiveWithPhoto : public platform::Object {
public:
    F2MGMTExecutiveWithPhoto(F2MGMTExecutive executive, std::shared_ptr<platform::ui::Image> photo)
        : executive_(std::move(executive)), photo_(std::move(photo)) {}
    const F2MGMTExecutive& executive() const { return executive_; }
    const std::shared_ptr<platform::ui::Image>& photo() const { return photo_; }
    void setPhoto(std::shared_ptr<platform::ui::Image> photo) { photo_ = std::move(photo); }

private:
    F2MGMTExecutive executive_;
    std::shared_ptr<platform::ui::Image> photo_;
};
