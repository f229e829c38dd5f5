#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/foundation/kxlib/Archivable.h"

// The value behind every choice list: a name shown to the user and a code that identifies the
// choice. Two items are equal when their codes are (names are ignored; two items without a code
// are equal). Items are archived inside stored objects (saved searches among them), so the
// archive keys and version are stored data.
class F2ListItem : public platform::Object, public Archivable {
public:
    static std::shared_ptr<F2ListItem> itemWithName(std::optional<std::string> name, std::optional<std::string> code);
    // An item read from its archive; an archive of another version gives an item without name or code.
    static std::shared_ptr<F2ListItem> itemWithCoder(const Coder& coder);

    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> name) { m_name = std::move(name); }
    const std::optional<std::string>& code() const { return m_code; }
    void setCode(std::optional<std::string> code) { m_code = std::move(code); }

    std::shared_ptr<F2ListItem> copy() const { return itemWithName(m_name, m_code); }
    bool isEqual(const F2ListItem& other) const { return m_code == other.m_code; }
    std::size_t hash() const;

    // " F2ListItem: { name: <name> , code: <code> }" (a leading space; "(null)" for a missing part).
    std::string description() const override;

    // Archiving: "NSCoder-F2ListItem-Version" (1), "name", "code".
    std::string archiveClassName() const override { return "F2ListItem"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override;
    platform::Value valueForKey(const std::string& key) const override;
    void setValueForKey(const std::string& key, const platform::Value& value) override;
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(const Coder& coder) override;

    static constexpr const char* kVersionKey = "NSCoder-F2ListItem-Version";
    static constexpr int kVersion = 1;

protected:
    F2ListItem() = default;

private:
    std::optional<std::string> m_name;
    std::optional<std::string> m_code;
};

inline bool operator==(const F2ListItem& a, const F2ListItem& b) { return a.isEqual(b); }

// Hash and equality for sets and maps of shared items.
struct F2ListItemHash {
    std::size_t operator()(const std::shared_ptr<F2ListItem>& item) const { return item ? item->hash() : 0; }
};
struct F2ListItemEqual {
    bool operator()(const std::shared_ptr<F2ListItem>& a, const std::shared_ptr<F2ListItem>& b) const {
        return a && b ? *a == *b : a == b;
    }
};
