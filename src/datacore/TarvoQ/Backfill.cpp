#include "src/datacore/TarvoQ/Backfill.h"

#include <json/json.h>

#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Q {

namespace {

// The answer's "backfillId": at the top level, or in the object under its one member.
std::string backfillIdOf(const Json::Value& reply) {
    if (!reply.isObject() || reply.isMember("error")) return {};
    auto idText = [](const Json::Value& value) -> std::string {
        if (value.isString()) return value.asString();
        if (value.isIntegral()) return std::to_string(value.asInt64());
        return {};
    };
    if (reply.isMember("backfillId")) return idText(reply["backfillId"]);
    if (reply.size() == 1) {
        const Json::Value& inner = reply[reply.getMemberNames().front()];
        if (inner.isObject() && inner.isMember("backfillId")) return idText(inner["backfillId"]);
    }
    return {};
}

}  // namespace

std::shared_ptr<Backfill> Backfill::create(std::shared_ptr<Sender> sender, std::shared_ptr<Core> core,
                                           RequestMaker requestMaker) {
    if (!sender) throw KXInvalidArgumentException("Argument is null: sender");
    if (!core) throw KXInvalidArgumentException("Argument is null: core");
    return std::make_shared<Backfill>(Passkey{}, std::move(sender), std::move(core), std::move(requestMaker));
}

Backfill::Backfill(const Passkey&, std::shared_ptr<Sender> sender, std::shared_ptr<Core> core,
                   RequestMaker requestMaker)
    : sender_(std::move(sender)), core_(std::move(core)), requestMaker_(std::move(requestMaker)) {}

Backfill::~Backfill() = default;

void Backfill::fill(const std::string& key) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(backfillMutex_);
        if (inFlight_.count(key)) return;
        const Json::Value records = core_->metaData()->getWithDefault(MetaData::kBackfillKey, Json::objectValue);
        if (records.isObject() && records.isMember(key)) return;
        inFlight_.insert(key);
        generation = generation_;
    }
    std::int32_t applicationId = 0;
    std::string text;
    if (requestMaker_) requestMaker_(key, applicationId, text);
    if (text.empty()) {
        failed(generation, key);
        return;
    }
    const std::weak_ptr<Backfill> weakSelf = weak_from_this();
    sender_
        ->createForAppFrameWithCallback(
            applicationId, std::move(text),
            [weakSelf, generation, key](const Json::Value& reply) {
                if (auto self = weakSelf.lock()) self->filled(generation, key, reply);
            },
            [weakSelf, generation, key](Sender::Error) {
                if (auto self = weakSelf.lock()) self->failed(generation, key);
            })
        ->send();
}

void Backfill::failed(std::uint64_t generation, const std::string& key) {
    std::lock_guard lock(backfillMutex_);
    if (generation == generation_) inFlight_.erase(key);
}

void Backfill::filled(std::uint64_t generation, const std::string& key, const Json::Value& reply) {
    const std::string backfillId = backfillIdOf(reply);
    {
        std::lock_guard lock(backfillMutex_);
        if (generation != generation_) return;
        inFlight_.erase(key);
        if (backfillId.empty()) {
            KXLOG_INFO(KXConsoleCategory::TARVOQ, "Backfill answer without an id; key left unmarked");
            return;
        }
        record(key, backfillId);
    }
    // The server added the older content to the queue: fetch it.
    core_->sync();
}

// Under backfillMutex_.
void Backfill::record(const std::string& key, const std::string& backfillId) {
    Json::Value records = core_->metaData()->getWithDefault(MetaData::kBackfillKey, Json::objectValue);
    if (!records.isObject()) records = Json::Value(Json::objectValue);
    Json::Value& entry = records[key];
    if (!entry.isObject()) entry = Json::Value(Json::objectValue);
    if (!entry["ids"].isArray()) entry["ids"] = Json::Value(Json::arrayValue);
    if (!backfillId.empty()) entry["ids"].append(backfillId);
    entry["at"] = platform::Date::now().secondsSince1970;
    core_->metaData()->set(MetaData::kBackfillKey, records);
}

bool Backfill::mayHaveBackfilled(const std::string& key) const {
    const Json::Value records = core_->metaData()->getWithDefault(MetaData::kBackfillKey, Json::objectValue);
    return records.isObject() && records.isMember(key);
}

bool Backfill::isFilling(const std::string& key) const {
    std::lock_guard lock(backfillMutex_);
    return inFlight_.count(key) > 0;
}

bool Backfill::getBackfillKey(const std::string& backfillId, std::string& key) const {
    const Json::Value records = core_->metaData()->getWithDefault(MetaData::kBackfillKey, Json::objectValue);
    if (!records.isObject()) return false;
    for (const auto& name : records.getMemberNames()) {
        const Json::Value& ids = records[name]["ids"];
        if (!ids.isArray()) continue;
        for (const auto& id : ids) {
            if (id.isString() && id.asString() == backfillId) {
                key = name;
                return true;
            }
        }
    }
    return false;
}

void Backfill::onResync() {
    std::lock_guard lock(backfillMutex_);
    ++generation_;
    inFlight_.clear();
    core_->metaData()->remove(MetaData::kBackfillKey);
}

void Backfill::migrateLegacyBackfillStatus() {
    std::string mark;
    if (!core_->metaData()->get(kLegacyMark, mark)) return;
    if (mark == "true") {
        std::lock_guard lock(backfillMutex_);
        record("", "");
    }
    core_->metaData()->remove(kLegacyMark);
}

void Backfill::migrateLegacyBackfillStatus(const std::shared_ptr<Core>& other) {
    if (!other) return;
    const auto& otherStore = other->store();
    std::vector<std::string> marked;
    for (auto cursor = otherStore->list(); cursor.next();) {
        std::string mark;
        if (otherStore->fetchContent(cursor.id(), kLegacyMark, mark) && mark == "true") marked.push_back(cursor.id());
    }
    {
        std::lock_guard lock(backfillMutex_);
        for (const auto& id : marked) record(id, "");
    }
    for (const auto& id : marked) otherStore->addOrUpdateContent(id, kLegacyMark, "", false);
}

}  // namespace Tarvo::Q
