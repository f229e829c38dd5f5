#pragma once

#include <stdexcept>
#include <utility>

namespace WqsGen {

// An optional value of the generated messages: a null flag and the value. Reading the value of a
// null holder throws std::runtime_error "Accessing a null value".
template <typename T>
class NullableValue {
public:
    NullableValue() = default;
    NullableValue(T value) : m_null(false), m_value(std::move(value)) {}  // NOLINT: implicit by design

    bool isNull() const { return m_null; }
    void clear() {
        m_null = true;
        m_value = T();
    }
    void checkNull() const {
        if (m_null) throw std::runtime_error("Accessing a null value");
    }
    const T& get() const {
        checkNull();
        return m_value;
    }
    const T& operator*() const { return get(); }
    void set(T value) {
        m_value = std::move(value);
        m_null = false;
    }
    NullableValue& operator=(T value) {
        set(std::move(value));
        return *this;
    }
    bool operator==(const NullableValue& other) const {
        return m_null == other.m_null && (m_null || m_value == other.m_value);
    }

private:
    bool m_null = true;
    T m_value{};
};

}  // namespace WqsGen
