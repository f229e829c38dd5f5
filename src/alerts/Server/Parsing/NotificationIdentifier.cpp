/*
 * Keeps at most one of three identifiers set and turns that choice into a JSON object with one
 * member. The setters and fromJson empty all three holders before filling one, which keeps the
 * choice exclusive. An empty choice can be held and read, but toJson refuses it, so one identifier
 * must be set before writing.
 */
#include "src/alerts/Server/Parsing/NotificationIdentifier.h"

#include <stdexcept>
#include <utility>

namespace ACMobAlCatHttp {

void NotificationIdentifier::clear() {
    m_ecoId.clear();
    m_nlrtId.clear();
    m_alrtId.clear();
}

void NotificationIdentifier::setEcoId(EcoNotificationIdentifier value) {
    // The argument is a separate copy by now, so passing in the identifier held in m_ecoId works
    // although clear empties it.
    clear();
    m_ecoId.set(std::move(value));
}

void NotificationIdentifier::setNlrtId(NlrtNotificationIdentifier value) {
    clear();
    m_nlrtId.set(std::move(value));
}

void NotificationIdentifier::setAlrtId(AlrtNotificationIdentifier value) {
    clear();
    m_alrtId.set(std::move(value));
}

void NotificationIdentifier::fromJson(const Json::Value& value) {
    clear();
    // The first name found wins: with both "ecoId" and "alrtId" present, only "ecoId" is read.
    // With none of the three, the choice stays empty and nothing is thrown.
    if (has(value, "ecoId")) {
        // Parsing into a local means that a throw leaves the choice empty, not half filled.
        EcoNotificationIdentifier id;
        id.fromJson(value["ecoId"]);
        m_ecoId.set(std::move(id));
    } else if (has(value, "nlrtId")) {
        NlrtNotificationIdentifier id;
        id.fromJson(value["nlrtId"]);
        m_nlrtId.set(std::move(id));
    } else if (has(value, "alrtId")) {
        AlrtNotificationIdentifier id;
        id.fromJson(value["alrtId"]);
        m_alrtId.set(std::move(id));
    }
}

Json::Value NotificationIdentifier::toJson() const {
    Json::Value out(Json::objectValue);
    if (!m_ecoId.isNull()) {
        out["ecoId"] = m_ecoId.get().toJson();
    } else if (!m_nlrtId.isNull()) {
        out["nlrtId"] = m_nlrtId.get().toJson();
    } else if (!m_alrtId.isNull()) {
        out["alrtId"] = m_alrtId.get().toJson();
    } else {
        throw std::runtime_error("Choice NotificationIdentifier has not data!");
    }
    return out;
}

}  // namespace ACMobAlCatHttp
