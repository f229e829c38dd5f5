#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// One push sound: silent, or a catalogue sound with up to three loudness variants (priorities
// 2, 4, 8), each a sound file of the bundle, of which one is selected (1: none). Catalogue entries
// are shared, so a caller that keeps a sound found in the catalogue keeps a copy.
class F2ServiceNotificationsSound : public std::enable_shared_from_this<F2ServiceNotificationsSound> {
public:
    using Ptr = std::shared_ptr<F2ServiceNotificationsSound>;
    using PriorityFileNameMap = std::map<std::int32_t, std::string>;

    // A catalogue sound; none when a file name is not valid.
    static Ptr kestrolanSoundWithPriorityFileNameMap(PriorityFileNameMap map, std::optional<std::string> displayName,
                                                     std::int32_t themeTag);
    // The one silent sound of the process.
    static Ptr sharedSilentSound();
    // The selected priority starts at 1; none when a file name of the map is not valid.
    static Ptr initWithType(std::uint32_t type, PriorityFileNameMap map, std::optional<std::string> displayName,
                            std::int32_t themeTag);
    // Present and free of / \ ? % * | " < > { } : (a file name the server puts into a push).
    static bool fileNameValid(const std::optional<std::string>& fileName);
    static std::function<bool(const std::optional<std::string>&)> fileNameValidator();

    struct Passkey;
    F2ServiceNotificationsSound(const Passkey&, std::uint32_t type, PriorityFileNameMap map,
                                std::optional<std::string> displayName, std::int32_t themeTag);

    // Silent also for a catalogue sound set to priority none.
    std::uint32_t type() const;
    std::uint32_t storedType() const { return type_; }
    std::int32_t selectedPriority() const;
    // Only a catalogue sound takes a priority.
    void setSelectedPriority(std::int32_t priority);
    // 1 plus each variant the map holds.
    std::int32_t supportedPriorities() const;
    // The selected variant's file; none for priority none or a variant the map lacks.
    std::optional<std::string> fileName() const;
    // "No sound", or "<name> - Normal|Medium|High".
    std::string summaryName() const;
    bool containsFileName(const std::string& fileName) const;
    // The priority the file is stored under; 1 when it is not.
    std::int32_t priorityForFileName(const std::string& fileName) const;

    const std::optional<std::string>& displayName() const { return displayName_; }
    std::int32_t themeTag() const { return themeTag_; }
    const PriorityFileNameMap& priorityFileNameMap() const { return map_; }
    void setPriorityFileNameMap(PriorityFileNameMap map) { map_ = std::move(map); }

    // Same stored type, display names (two missing ones differ), maps and theme tags; the selected
    // priority does not count.
    bool isEqual(const F2ServiceNotificationsSound& other) const;
    std::size_t hash() const;
    Ptr copy() const;

    // The archive: "type", "displayName", "priorityFileNameMap", "selectedPriority", "themeTag".
    platform::Value encodeWithCoder() const;
    static Ptr initWithCoder(const platform::Value& archive);

private:
    std::uint32_t type_;
    std::int32_t selectedPriority_ = 1;
    std::optional<std::string> displayName_;
    std::int32_t themeTag_;
    PriorityFileNameMap map_;
};

struct F2ServiceNotificationsSound::Passkey {
private:
    Passkey() = default;
    friend class F2ServiceNotificationsSound;
};
