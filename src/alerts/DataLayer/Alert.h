#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/DataLayer/Parsing/Enrichment.h"
#include "src/alerts/Utils/Json.h"

namespace ACMobAlCatHttp {
class NotificationIdentifier;
}

namespace DurirUzidido::DataLayer {

// One alert, built from one queue entry: its id comes from the application metadata (so a
// re-sent entry with another entry id is the same alert), ending in "P" for the personal queue
// and "S" for a suggested one. A plain value; the store keeps alerts in lists.
class Alert {
public:
    // Throws std::runtime_error with a fixed text when the entry cannot be read.
    Alert(const std::string& tarvoQId, const AppQueue& queue, const std::string& enrichment);

    const std::string& GetAlertId() const { return m_alertId; }
    const AppQueue& GetAppQueue() const { return m_appQueue; }
    AppQueue::AppId GetAppId() const { return m_appQueue.appId; }
    AppQueue::Priority GetPriority() const { return m_appQueue.filterDial; }
    std::uint64_t GetGuid() const { return m_guid; }
    long GetTime() const { return m_time; }
    const std::string& GetTarvoQId() const { return m_tarvoQId; }
    const std::string& GetClusterId() const { return m_clusterId; }
    bool IsNewAlert() const { return m_isNew; }
    bool IsStarred() const { return m_starred; }
    bool IsInteracted() const { return m_interacted; }
    const std::vector<std::string>& GetSecuritiesList() const { return m_enrichment.getSecurityList(); }
    const std::string& GetJsonMetaData() const { return m_enrichment.getItemMetaData(); }
    const std::string& GetText() const;
    const ACOuterCommon::Enrichment& GetEnrichment() const { return m_enrichment; }

    bool IsPersonal() const { return m_appQueue.filterDial == 0; }
    bool IsSuggested() const { return m_appQueue.filterDial != 0; }

    void MarkAsUpdatedAlert() { m_isNew = false; }
    void OverrideStarred(bool starred) { m_starred = starred; }
    void OverrideInteracted(bool interacted) { m_interacted = interacted; }

    bool IsSameAlert(const Alert& other) const { return m_alertId == other.m_alertId; }
    bool IsSameTarvoQEntry(const Alert& other) const {
        return m_appQueue == other.m_appQueue && m_tarvoQId == other.m_tarvoQId;
    }

    // Reads the item metadata into one of the metadata types; false when its reading throws.
    template <typename Metadata>
    bool ParseMetadata(Metadata& out) const {
        Json::Value value;
        Utils::ParseJson(GetJsonMetaData(), value);
        try {
            out.fromJson(value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool GetNotificationIdentifier(ACMobAlCatHttp::NotificationIdentifier& out) const;

    // The shared alert that stands for no alert (application 3, dial 6, guid all ones).
    static const Alert& InvalidAlert();

private:
    Alert();

    std::string m_alertId;
    AppQueue m_appQueue;
    std::string m_tarvoQId;
    std::uint64_t m_guid = 0;
    long m_time = 0;
    bool m_isNew = true;
    bool m_starred = false;
    bool m_interacted = false;
    ACOuterCommon::Enrichment m_enrichment;
    std::string m_clusterId;

    static std::atomic<std::uint64_t> m_guidGenerator;
    static const std::string m_emptyText;
};

}  // namespace DurirUzidido::DataLayer
