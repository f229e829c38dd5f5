#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "src/mail/MSGManager/cQueueHandler.h"

namespace Json {
class Value;
}

namespace MSG {

// A person's colour code and where it shows.
struct Coloring {
    enum Style { STYLE_NONE = 0, STYLE_NAME = 1, STYLE_LINE = 2 };
    std::int32_t color = -1;
    std::int32_t style = STYLE_NONE;
    bool operator==(const Coloring&) const = default;
};

// One colouring of the "CONTACT_COLORS" queue.
struct Color {
    UUID uuid;
    std::string email;
    Coloring coloring{0, Coloring::STYLE_NONE};
    Color() = default;
    explicit Color(const Json::Value& json);
};

// One user's person colours, by user id or by e-mail (ASCII case ignored).
class cColorHandler : public cQueueHandler {
public:
    static constexpr std::int32_t kApplicationId = 203;

    static std::shared_ptr<cColorHandler> create(std::shared_ptr<Tarvo::Q::Manager> manager, UUID owner,
                                                 NewDataFunc newData, ErrorFunc error,
                                                 MessageContentReadyFunc contentReady);
    using cQueueHandler::cQueueHandler;

    void Connect() override;
    void Reset() override {}
    void Backfill();

    Coloring GetColor(UUID uuid) const;
    Coloring GetColor(const std::string& email) const;

    void AddOrUpdateColor(const std::string& id, const std::string& enrichment);
    void RemoveColor(const std::string& id);
    void ContentDone();
    void OnBackfillColors();

private:
    void RebuildMaps();

    std::map<std::string, Color> items_;
    std::map<std::uint32_t, Coloring> byUuid_;
    std::map<std::string, Coloring> byEmail_;
};

}  // namespace MSG
