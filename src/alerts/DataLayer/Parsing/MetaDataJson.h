/*
 * Holds the metadata of a news alert and converts it from and to JSON under member names that
 * match the fields' spelling, capitals included. Every member is required on reading and is
 * written back on output, whatever its value. Nothing here is nullable, so an object filled by
 * setters alone writes empty texts and zeros for what was not set.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/alerts/Gen/Entity.h"

namespace ACNLRTMeta {

namespace Gen = ::DurirUzidido::Gen;

// The metadata of a news alert.
class MetaDataJson : public Gen::Entity {
public:
    Json::Value toJson() const override;
    // Reads the members one after another and throws at the first one missing; those read before
    // it keep their new values.
    void fromJson(const Json::Value& value) override;

    const std::string& getSuid() const { return m_Suid; }
    void setSuid(std::string value) { m_Suid = std::move(value); }
    const std::uint64_t& getClassNum() const { return m_ClassNum; }
    void setClassNum(std::uint64_t value) { m_ClassNum = std::move(value); }
    const std::string& getPreviewText() const { return m_PreviewText; }
    void setPreviewText(std::string value) { m_PreviewText = std::move(value); }
    const std::string& getWireName() const { return m_WireName; }
    void setWireName(std::string value) { m_WireName = std::move(value); }
    const std::string& getWireMnemonic() const { return m_WireMnemonic; }
    void setWireMnemonic(std::string value) { m_WireMnemonic = std::move(value); }
    const std::uint64_t& getWireNum() const { return m_WireNum; }
    void setWireNum(std::uint64_t value) { m_WireNum = std::move(value); }
    const std::string& getClusterId() const { return m_ClusterId; }
    void setClusterId(std::string value) { m_ClusterId = std::move(value); }

private:
    std::string m_Suid;
    // Unsigned, and read with asUInt64(), which rejects a negative number instead of wrapping it.
    std::uint64_t m_ClassNum = 0;
    std::string m_PreviewText;
    std::string m_WireName;
    std::string m_WireMnemonic;
    std::uint64_t m_WireNum = 0;
    std::string m_ClusterId;
};

}  // namespace ACNLRTMeta
