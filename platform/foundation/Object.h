#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The base of classes that need run-time facilities: a class name and a description for
// "%@" log lines, "is kind of" by class name, and objects associated by key.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The dynamic type's name without namespaces ("Quote" for a platform::ui::Quote).
    virtual std::string className() const;
    // "<ClassName: 0x...>" unless a subclass says more.
    virtual std::string description() const;
    // Class names from the most derived to "Object" (public bases, first bases first), read from
    // the type information, so "is kind of" holds for every subclass without each declaring it.
    virtual std::vector<std::string> classChain() const;
    // True when `name` is className() or in classChain().
    bool isKindOf(std::string_view name) const;

    // Associated objects: a value kept alive with this object under a key (by convention the
    // address of a static in the code that owns the key). A null value removes the entry.
    void setAssociated(const void* key, std::shared_ptr<void> value);
    std::shared_ptr<void> associated(const void* key) const;

protected:
    Object();

private:
    mutable std::mutex associatedMutex_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> associated_;
};

// Class name → factory, for classes that resources name (applications, settings delegates).
//
// Registration happens at run time. A static registrar (PLATFORM_REGISTER_CLASS) runs only if
// its object file is linked in, and the linker drops unreferenced object files of a static
// library: put the registrar in a file that is referenced anyway (the class's own .cpp, when
// the class is used elsewhere), or call registerClass from the owning library's init.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    ClassRegistry();
    ~ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // The process-wide registry.
    static ClassRegistry& shared();

    // A later registration under the same name replaces the earlier one.
    void registerClass(std::string name, Factory factory);
    // A new instance, or null when the name is unknown or the factory gives null.
    std::shared_ptr<Object> create(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    mutable std::mutex factoriesMutex_;
    std::map<std::string, Factory, std::less<>> factories_;
};

// Registers `name` with the shared registry when constructed.
struct ClassRegistrar {
    ClassRegistrar(std::string name, ClassRegistry::Factory factory);
};

}  // namespace platform

// Registers Type (unqualified, written inside its namespace) under its own name, made by
// Type::create(). See ClassRegistry for why the file holding this must be linked in.
#define PLATFORM_REGISTER_CLASS(Type)                                          \
    static const ::platform::ClassRegistrar platformClassRegistrar_##Type{     \
        #Type, []() -> std::shared_ptr<::platform::Object> { return Type::create(); }}
