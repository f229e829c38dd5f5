#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

class KXATarvoManager;
namespace Tarvo::Q {
class Core;
}

// One address-book entry as the message store reads a "CONTACTS" item. Immutable (it crosses
// threads); each reader checks the member's type and reads another type as absent.
class F2TarvoDirContactEvent {
public:
    explicit F2TarvoDirContactEvent(Json::Value json) : json_(std::move(json)) {}
    const Json::Value& json() const { return json_; }
    std::optional<std::string> contactId() const { return text("contactId"); }
    std::optional<std::string> alias() const { return text("alias"); }
    // 0 unless a whole number.
    std::int64_t uuid() const;
    std::optional<std::string> email() const { return text("email"); }
    bool isGroup() const;
    std::optional<std::string> firstName() const { return text("firstName"); }
    std::optional<std::string> lastName() const { return text("lastName"); }

private:
    std::optional<std::string> text(const char* member) const;
    Json::Value json_;
};

// An entry read from the queue: its "contactId" is always the queue item id it came from.
class F2ContactHeader : public F2TarvoDirContactEvent {
public:
    using Ptr = std::shared_ptr<const F2ContactHeader>;
    static Ptr fromJSONObject(Json::Value json, const std::string& contactId);
    // None (logged by length) when the enrichment is no JSON object.
    static Ptr fromItemId(const std::string& itemId, const std::string& enrichment);
    using F2TarvoDirContactEvent::F2TarvoDirContactEvent;
};

// How a person is coloured in lists: "color" (0 or more) and "style" ("NAME" or "LINE").
class F2TarvoDirColoring {
public:
    static constexpr const char* kStyleName = "NAME";
    static constexpr const char* kStyleLine = "LINE";
    explicit F2TarvoDirColoring(Json::Value json) : json_(std::move(json)) {}
    const Json::Value& json() const { return json_; }
    // -1 unless a whole number of 0 or more.
    std::int64_t color() const;
    std::optional<std::string> style() const;

private:
    Json::Value json_;
};

// The owner's "CONTACTS" queue as the message store sees it: finds an entry by alias. Filling and
// following the queue (and its index) is the mail engine's contact handler's; this wrapper
// listens to nothing and sends nothing.
class F2ContactsTarvoQ {
public:
    // None (logged) without a queue manager.
    static std::shared_ptr<F2ContactsTarvoQ> contactsTarvoQWithTarvoManager(const std::shared_ptr<KXATarvoManager>& manager,
                                                                           std::int32_t owner);
    F2ContactsTarvoQ(std::shared_ptr<Tarvo::Q::Core> tarvoQ, std::int32_t owner)
        : tarvoQ_(std::move(tarvoQ)), owner_(owner) {}

    // The entry whose alias is `alias` (letter case ignored, as the contact handler compares
    // aliases), found through the queue's "alias:u" index; none when there is no such entry.
    F2ContactHeader::Ptr contactHeaderForAlias(const std::string& alias) const;

    const std::shared_ptr<Tarvo::Q::Core>& tarvoQ() const { return tarvoQ_; }
    std::int32_t owner() const { return owner_; }
    std::string description() const;

private:
    const std::shared_ptr<Tarvo::Q::Core> tarvoQ_;
    const std::int32_t owner_;
};
