/*
 * Implements a list entry with an optional name and an optional code, reachable directly or by
 * string key. Coding goes through the keys: the encode and decode helpers are given the class name
 * for which allKeysForClass lists them, and a version number stored alongside guards decoding.
 */
#include "src/theme/core/ListItem/F2ListItem.h"

#include <functional>

namespace {
// A derived type can use a protected base constructor, which std::make_shared could not call on
// the base itself.
struct MakeShared : F2ListItem {};
}  // namespace

std::shared_ptr<F2ListItem> F2ListItem::itemWithName(std::optional<std::string> name, std::optional<std::string> code) {
    std::shared_ptr<F2ListItem> item = std::make_shared<MakeShared>();
    item->m_name = std::move(name);
    item->m_code = std::move(code);
    return item;
}

std::shared_ptr<F2ListItem> F2ListItem::itemWithCoder(const Coder& coder) {
    std::shared_ptr<F2ListItem> item = std::make_shared<MakeShared>();
    item->initWithCoder(coder);
    return item;
}

// The name plays no part, so entries with equal codes share a hash; without a code it is 0.
std::size_t F2ListItem::hash() const { return m_code ? std::hash<std::string>()(*m_code) : 0; }

std::string F2ListItem::description() const {
    return " F2ListItem: { name: " + m_name.value_or("(null)") + " , code: " + m_code.value_or("(null)") + " }";
}

std::vector<std::string> F2ListItem::allKeysForClass(const std::string& className) const {
    if (className != "F2ListItem") return {};
    return {"name", "code"};
}

platform::Value F2ListItem::valueForKey(const std::string& key) const {
    const auto& part = key == "name" ? m_name : key == "code" ? m_code : std::nullopt;
    return part ? platform::Value(*part) : platform::Value();
}

void F2ListItem::setValueForKey(const std::string& key, const platform::Value& value) {
    std::optional<std::string> text;
    // A value that is not a string clears the field; an unknown key changes nothing.
    if (const auto* string = value.string()) text = *string;
    if (key == "name") m_name = std::move(text);
    if (key == "code") m_code = std::move(text);
}

void F2ListItem::encodeWithCoder(Coder& coder) const {
    coder[kVersionKey] = kVersion;
    encodeAllKeysToCoder(coder, "F2ListItem");
}

void F2ListItem::initWithCoder(const Coder& coder) {
    // Clearing first means that a missing, non-integer or different version leaves an empty item,
    // not the earlier contents.
    m_name.reset();
    m_code.reset();
    auto version = coder.find(kVersionKey);
    if (version == coder.end() || !version->second.isInteger() || version->second.intValue() != kVersion) return;
    decodeAllKeysFromDecoder(coder, "F2ListItem");
}
