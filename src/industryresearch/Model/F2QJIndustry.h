#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/kxlib/Archivable.h"

class F2QJRegion;

// An industry of the dashboard: its service code ("KQ" and the mnemonic, as in KQAUTO), its
// display name and the regions it is offered in, in reply order.
class F2QJIndustry : public Archivable {
public:
    using Regions = std::vector<std::shared_ptr<F2QJRegion>>;
    static constexpr const char* kVersionKey = "NSCoder-F2QJIndustry-Version";

    static std::shared_ptr<F2QJIndustry> initWithIndustryCode(std::optional<std::string> code,
                                                             std::optional<std::string> name);

    const std::optional<std::string>& code() const { return code_; }
    void setCode(std::optional<std::string> code) { code_ = std::move(code); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    // Absent after decoding an archive of another version; empty when made.
    const std::optional<Regions>& regions() const { return regions_; }
    void setRegions(std::optional<Regions> regions) { regions_ = std::move(regions); }
    void addRegion(std::shared_ptr<F2QJRegion> region);
    bool hasRegions() const { return regions_ && !regions_->empty(); }

    // The code without its first two characters; none for a code shorter than three.
    std::optional<std::string> mnemonic() const;
    // The mnemonic followed by the region's letter (KQAUTO in Europe: AUTOE).
    std::optional<std::string> mnemonicForRegion(const F2QJRegion& region) const;

    // Archive: the version entry 1, "code", "name" and "regions" (each region archived).
    std::string archiveClassName() const override { return "F2QJIndustry"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override;
    platform::Value valueForKey(const std::string& key) const override;
    void setValueForKey(const std::string& key, const platform::Value& value) override;
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(const Coder& coder) override;

    static std::shared_ptr<F2QJIndustry> fromArchivedValue(const platform::Value& value);

private:
    std::optional<std::string> code_;
    std::optional<std::string> name_;
    std::optional<Regions> regions_ = Regions{};
};
