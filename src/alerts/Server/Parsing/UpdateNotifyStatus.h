/*
 * Collects what is sent to change one alert's status: its id, application, filter number,
 * identifier and two optional flags. A caller fills it through the setters and hands it to
 * Service, which calls toJson. The notification identifier must be chosen before that, as its
 * toJson throws on an empty choice; the flags may stay unset.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"
#include "src/alerts/Server/Parsing/NotificationIdentifier.h"

namespace ACMobAlCatHttp {

namespace Gen = ::DurirUzidido::Gen;

// The change of one alert's status.
class UpdateNotifyStatus : public Gen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const Gen::NullableValue<bool>& getIsBookmarked() const { return m_isBookmarked; }
    void setIsBookmarked(bool value) { m_isBookmarked = std::move(value); }
    // Copies the unset state as well, so it can take back a flag set before; the bool overload
    // can't.
    void setIsBookmarked(const Gen::NullableValue<bool>& value) { m_isBookmarked = value; }
    const std::string& getId() const { return m_id; }
    void setId(std::string value) { m_id = std::move(value); }
    const std::int64_t& getFilterDial() const { return m_filterDial; }
    void setFilterDial(std::int64_t value) { m_filterDial = std::move(value); }
    const std::string& getApplication() const { return m_application; }
    // Plain text that is not checked here; Application::asString gives the names in the form the
    // service uses.
    void setApplication(std::string value) { m_application = std::move(value); }
    const Gen::NullableValue<bool>& getIsInteracted() const { return m_isInteracted; }
    void setIsInteracted(bool value) { m_isInteracted = std::move(value); }
    void setIsInteracted(const Gen::NullableValue<bool>& value) { m_isInteracted = value; }
    const NotificationIdentifier& getNotificationIdentifier() const { return m_notificationIdentifier; }
    void setNotificationIdentifier(NotificationIdentifier value) { m_notificationIdentifier = std::move(value); }

private:
    // Three states: unset, false and true. Unset means that the message does not mention the flag.
    Gen::NullableValue<bool> m_isBookmarked;
    std::string m_id;
    std::int64_t m_filterDial = 0;
    std::string m_application;
    Gen::NullableValue<bool> m_isInteracted;
    NotificationIdentifier m_notificationIdentifier;
};

}  // namespace ACMobAlCatHttp
