#include "platform/foundation/Object.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace platform {

namespace {

// "a::b::Quote" → "Quote"; qualifiers inside template arguments are left alone.
std::string objectStripNamespaces(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

std::string objectDemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return objectStripNamespaces(name);
}

// A type's name and class chain never change, and screens ask for them at every appearance
// look-up and log line: each is demangled once a process and then read from here.
struct ObjectTypeNames {
    std::mutex namesMutex;  // guards names and chains
    std::unordered_map<std::type_index, std::string> names;
    std::unordered_map<std::type_index, std::vector<std::string>> chains;
};

ObjectTypeNames& objectTypeNames() {
    // Never destroyed: objects may be described during static destruction.
    static ObjectTypeNames* typeNames = new ObjectTypeNames;
    return *typeNames;
}

std::string objectTypeName(const std::type_info& type) {
    auto& typeNames = objectTypeNames();
    {
        std::lock_guard lock(typeNames.namesMutex);
        auto found = typeNames.names.find(type);
        if (found != typeNames.names.end()) return found->second;
    }
    std::string name = objectDemangledName(type);
    std::lock_guard lock(typeNames.namesMutex);
    typeNames.names.emplace(type, name);
    return name;
}

// Walks the base classes recorded in the type information, first bases first, up to Object.
void objectCollectBases(const std::type_info& type, std::vector<std::string>& chain) {
    std::string name = objectTypeName(type);
    if (name.rfind("enable_shared_from_this", 0) == 0) return;
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) return;  // a shared base, once
    chain.push_back(name);
    if (name == "Object") return;
    if (auto si = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        objectCollectBases(*si->__base_type, chain);
    } else if (auto vmi = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < vmi->__base_count; ++i) {
            if (vmi->__base_info[i].__is_public_p()) objectCollectBases(*vmi->__base_info[i].__base_type, chain);
        }
    }
}

}  // namespace

Object::Object() = default;
Object::~Object() = default;

std::string Object::className() const { return objectTypeName(typeid(*this)); }

std::string Object::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

std::vector<std::string> Object::classChain() const {
    const std::type_info& type = typeid(*this);
    auto& typeNames = objectTypeNames();
    {
        std::lock_guard lock(typeNames.namesMutex);
        auto found = typeNames.chains.find(type);
        if (found != typeNames.chains.end()) return found->second;
    }
    std::vector<std::string> chain;
    objectCollectBases(type, chain);
    std::lock_guard lock(typeNames.namesMutex);
    typeNames.chains.emplace(type, chain);
    return chain;
}

bool Object::isKindOf(std::string_view name) const {
    if (className() == name) return true;
    auto chain = classChain();
    return std::find(chain.begin(), chain.end(), name) != chain.end();
}

void Object::setAssociated(const void* key, std::shared_ptr<void> value) {
    std::shared_ptr<void> previous;  // released after the lock, in case its destructor calls back
    std::lock_guard lock(associatedMutex_);
    auto it = std::find_if(associated_.begin(), associated_.end(), [&](const auto& e) { return e.first == key; });
    if (it != associated_.end()) {
        previous = std::move(it->second);
        if (value) {
            it->second = std::move(value);
        } else {
            associated_.erase(it);
        }
    } else if (value) {
        associated_.emplace_back(key, std::move(value));
    }
}

std::shared_ptr<void> Object::associated(const void* key) const {
    std::lock_guard lock(associatedMutex_);
    for (const auto& [k, v] : associated_) {
        if (k == key) return v;
    }
    return nullptr;
}

ClassRegistry::ClassRegistry() = default;
ClassRegistry::~ClassRegistry() = default;

ClassRegistry& ClassRegistry::shared() {
    // Never destroyed: registrars and late users may run during static destruction.
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

void ClassRegistry::registerClass(std::string name, Factory factory) {
    Factory previous;  // destroyed outside the lock
    std::lock_guard lock(factoriesMutex_);
    auto it = factories_.find(name);
    if (it != factories_.end()) {
        previous = std::exchange(it->second, std::move(factory));
    } else {
        factories_.emplace(std::move(name), std::move(factory));
    }
}

std::shared_ptr<Object> ClassRegistry::create(std::string_view name) const {
    Factory factory;
    {
        std::lock_guard lock(factoriesMutex_);
        auto it = factories_.find(name);
        if (it == factories_.end()) return nullptr;
        factory = it->second;
    }
    return factory ? factory() : nullptr;
}

bool ClassRegistry::has(std::string_view name) const {
    std::lock_guard lock(factoriesMutex_);
    return factories_.find(name) != factories_.end();
}

ClassRegistrar::ClassRegistrar(std::string name, ClassRegistry::Factory factory) {
    ClassRegistry::shared().registerClass(std::move(name), std::move(factory));
}

}  // namespace platform
