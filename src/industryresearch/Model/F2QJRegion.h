#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/foundation/kxlib/Archivable.h"

// One of the seven fixed world regions an industry is offered in: a number 0 to 6, with its
// one-letter code, its long code (what requests send) and its name. The table is fixed and
// read-only, so look-ups may come from any thread.
class F2QJRegion : public Archivable {
public:
    static constexpr int kRegionCount = 7;
    static constexpr const char* kVersionKey = "NSCoder-F2QJRegion-Version";

    // None for a number outside 0 to 6.
    static std::shared_ptr<F2QJRegion> initWithRegion(std::int32_t region);
    // One character: looked up among the letters; otherwise among the long codes (case ignored).
    static std::shared_ptr<F2QJRegion> initWithRegionString(const std::optional<std::string>& text);
    // An empty region (number 0, no string), as a decoder starts.
    static std::shared_ptr<F2QJRegion> create();

    // The table's long code, letter and name of a number; none outside the table.
    static std::optional<std::string> longCodeForRegion(std::int32_t region);
    static std::optional<std::string> nameForRegion(std::int32_t region);

    std::int32_t region() const { return region_; }
    // Keeps a replaced string when the number does not change; else takes the table's long code.
    void setRegion(std::int32_t region);
    const std::optional<std::string>& regionString() const { return regionString_; }
    void setRegionString(std::optional<std::string> text) { regionString_ = std::move(text); }

    const std::optional<std::string>& asString() const { return regionString_; }
    std::optional<std::string> name() const { return nameForRegion(region_); }
    // The first character of asString (the one-letter code).
    std::optional<std::string> regionMnemonic() const;

    std::shared_ptr<F2QJRegion> copy() const;

    // Archive: the version entry 1, "region" (integer) and "string"; another version decodes to
    // number 0 and no string.
    std::string archiveClassName() const override { return "F2QJRegion"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override;
    platform::Value valueForKey(const std::string& key) const override;
    void setValueForKey(const std::string& key, const platform::Value& value) override;
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(const Coder& coder) override;

    static std::shared_ptr<F2QJRegion> fromArchivedValue(const platform::Value& value);

private:
    std::int32_t region_ = 0;
    std::optional<std::string> regionString_;
};
