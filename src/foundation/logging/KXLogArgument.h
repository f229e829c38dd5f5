#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a log format, captured by reference without formatting anything: an object's
// description is asked for only when the line is composed, so a disabled line costs none.
//
// Numbers serve the printf conversions; texts serve %s and %@; any type with a `description()`
// (platform::Value, platform::Object, the system's own classes), a pointer or shared pointer to
// one (null prints "(null)"), serves %@ (and %s). Other pointers serve %p. The argument must
// outlive the log call, as every argument of a call does.
class KXLogArgument {
public:
    enum class Kind : unsigned char { Missing, Signed, Unsigned, Real, Text, Pointer, Described };

    KXLogArgument() = default;

    template <typename T>
    static KXLogArgument from(const T& value);

    Kind kind() const { return kind_; }
    long long signedValue() const { return kind_ == Kind::Signed ? value_.signedValue : 0; }
    unsigned long long unsignedValue() const { return kind_ == Kind::Unsigned ? value_.unsignedValue : 0; }
    double realValue() const { return kind_ == Kind::Real ? value_.realValue : 0; }
    std::string_view text() const { return kind_ == Kind::Text ? std::string_view(textData_, textSize_) : std::string_view(); }
    bool isNullText() const { return kind_ == Kind::Text && textIsNull_; }
    const void* pointer() const {
        return kind_ == Kind::Pointer || kind_ == Kind::Described ? value_.pointer : nullptr;
    }
    // Bytes of the original integer type (a 32-bit int printed with %x shows 32 bits).
    std::size_t integerSize() const { return integerSize_; }

    // The text for %@: descriptions, texts as they are, numbers plainly, "(null)" for null.
    std::string objectText() const;

private:
    template <typename T>
    static std::string describeObject(const void* object) {
        return std::string(static_cast<const T*>(object)->description());
    }

    void setText(std::string_view text) {
        kind_ = Kind::Text;
        textData_ = text.data();
        textSize_ = text.size();
    }

    // Small, as a call builds one per argument even for a line that is then not wanted.
    union Value {
        long long signedValue;
        unsigned long long unsignedValue;
        double realValue;
        const void* pointer;
    };
    Kind kind_ = Kind::Missing;
    bool textIsNull_ = false;
    unsigned char integerSize_ = 0;
    Value value_{0};
    const char* textData_ = nullptr;
    std::size_t textSize_ = 0;
    std::string (*describe_)(const void*) = nullptr;
};

namespace kxlog_detail {

template <typename T, typename = void>
struct HasDescription : std::false_type {};
template <typename T>
struct HasDescription<T, std::void_t<decltype(std::declval<const T&>().description())>> : std::true_type {};

template <typename T>
struct SharedPointee {
    using type = void;
};
template <typename T>
struct SharedPointee<std::shared_ptr<T>> {
    using type = T;
};

template <typename>
inline constexpr bool kxLogUnsupported = false;

}  // namespace kxlog_detail

template <typename T>
KXLogArgument KXLogArgument::from(const T& value) {
    using U = std::remove_cv_t<T>;
    KXLogArgument a;
    if constexpr (std::is_same_v<U, bool>) {
        a.kind_ = Kind::Signed;
        a.value_.signedValue = value ? 1 : 0;
        a.integerSize_ = sizeof(int);
    } else if constexpr (std::is_enum_v<U>) {
        return from(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind_ = Kind::Signed;
        a.value_.signedValue = static_cast<long long>(value);
        a.integerSize_ = sizeof(U);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind_ = Kind::Unsigned;
        a.value_.unsignedValue = static_cast<unsigned long long>(value);
        a.integerSize_ = sizeof(U);
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind_ = Kind::Real;
        a.value_.realValue = static_cast<double>(value);
    } else if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        a.setText(std::string_view(value));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        a.setText(value != nullptr ? std::string_view(value) : std::string_view());
        a.textIsNull_ = value == nullptr;
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        a.setText(std::string_view(value));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        a.kind_ = Kind::Pointer;
        a.value_.pointer = nullptr;
    } else if constexpr (kxlog_detail::HasDescription<U>::value) {
        a.kind_ = Kind::Described;
        a.value_.pointer = &value;
        a.describe_ = &KXLogArgument::describeObject<U>;
    } else if constexpr (std::is_pointer_v<U>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<U>>;
        if constexpr (kxlog_detail::HasDescription<Pointee>::value) {
            if (value == nullptr) {
                a.setText(std::string_view());
                a.textIsNull_ = true;
            } else {
                a.kind_ = Kind::Described;
                a.value_.pointer = static_cast<const void*>(value);
                a.describe_ = &KXLogArgument::describeObject<Pointee>;
            }
        } else {
            a.kind_ = Kind::Pointer;
            a.value_.pointer = static_cast<const void*>(value);
        }
    } else if constexpr (!std::is_void_v<typename kxlog_detail::SharedPointee<U>::type>) {
        return from(static_cast<const typename kxlog_detail::SharedPointee<U>::type*>(value.get()));
    } else {
        static_assert(kxlog_detail::kxLogUnsupported<U>, "this type has no log form: give it a description()");
    }
    return a;
}
