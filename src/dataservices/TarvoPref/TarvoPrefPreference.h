#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"

namespace TarvoPref {

// One synced preference as the device holds it: its key, its value text (none once removed), the
// id of its item in the user's preference queue, when and by which device it was last written,
// and the server's version of it (0 for a value the server has not acknowledged yet). Immutable.
class TarvoPrefPreference {
public:
    TarvoPrefPreference(KXATarvoPrefPreferenceKeyPair key, std::optional<std::string> value, std::string id,
                        platform::Date updated, std::string updatedBy, std::int64_t version)
        : key_(std::move(key)), value_(std::move(value)), id_(std::move(id)), updated_(updated),
          updatedBy_(std::move(updatedBy)), version_(version) {}

    const KXATarvoPrefPreferenceKeyPair& prefKey() const { return key_; }
    const std::optional<std::string>& prefValue() const { return value_; }
    const std::string& ID() const { return id_; }
    platform::Date updated() const { return updated_; }
    // The name of the device that wrote the value; may be empty.
    const std::string& updatedBy() const { return updatedBy_; }
    std::int64_t version() const { return version_; }

private:
    KXATarvoPrefPreferenceKeyPair key_;
    std::optional<std::string> value_;
    std::string id_;
    platform::Date updated_;
    std::string updatedBy_;
    std::int64_t version_ = 0;
};

// A write of this device that the server refused because another device wrote the preference
// after the version this device had seen: this device's copy and the latest copy on the server.
// Until resolved (a forced write of either value), reads give the newer of the two and updates
// of the key are not delivered to its observers. Immutable.
class TarvoPrefPreferenceConflict {
public:
    TarvoPrefPreferenceConflict(std::shared_ptr<const TarvoPrefPreference> local,
                                std::shared_ptr<const TarvoPrefPreference> latest)
        : local_(std::move(local)), latest_(std::move(latest)) {}

    const KXATarvoPrefPreferenceKeyPair& prefKey() const { return local_->prefKey(); }
    // This device's copy.
    const std::shared_ptr<const TarvoPrefPreference>& local() const { return local_; }
    // The latest copy on the server.
    const std::shared_ptr<const TarvoPrefPreference>& latest() const { return latest_; }
    // When and by which device the latest copy was written.
    platform::Date updated() const { return latest_->updated(); }
    const std::string& updatedBy() const { return latest_->updatedBy(); }
    // The copy reads give while the conflict is pending: the newer one (the server's on a tie).
    const std::shared_ptr<const TarvoPrefPreference>& newer() const {
        return local_->updated() > latest_->updated() ? local_ : latest_;
    }

private:
    std::shared_ptr<const TarvoPrefPreference> local_;
    std::shared_ptr<const TarvoPrefPreference> latest_;
};

}  // namespace TarvoPref

using KXATarvoPrefPreference = TarvoPref::TarvoPrefPreference;
