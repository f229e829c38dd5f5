#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/foundation/kxlib/Archivable.h"

class F2QJIndustry;
class F2QJRegion;

// A place in the industry-research app: an industry in a region, a module of its layout and a
// grid view of the module with its period, growth, peer group and currency. Every field may be
// absent; texts are kept as the command held them.
class F2QJLink : public Archivable {
public:
    using Text = std::optional<std::string>;

    static std::shared_ptr<F2QJLink> create() { return std::make_shared<F2QJLink>(); }

    Text moduleTail, viewId, periodicity, peerId, valueTypeGrowth, numPeriods, currency, rowId, gridMode;
    std::shared_ptr<F2QJIndustry> industry;
    std::shared_ptr<F2QJRegion> region;

    // Archive: the industry's version entry (1), "industry", "region" and the nine texts; another
    // version decodes to a link with every field absent.
    std::string archiveClassName() const override { return "F2QJLink"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override;
    platform::Value valueForKey(const std::string& key) const override;
    void setValueForKey(const std::string& key, const platform::Value& value) override;
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(const Coder& coder) override;

    // The link kept in widget data (an encodedStringFromObject text); none when it is no link.
    static std::shared_ptr<F2QJLink> fromEncodedString(const std::optional<std::string>& text);
    std::string encodedString() const;

private:
    Text* textField(const std::string& key);
    const Text* textField(const std::string& key) const;
};
