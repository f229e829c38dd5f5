#pragma once

#include <string>

namespace KestrolanLP::security::cryptwrapper::X509 {

// A distinguished name. Readers take a search position (start with -1) and leave it at the index
// found, or -1 when there is no further entry of the kind; they give the empty string then.
class X509Name {
public:
    virtual void addCommonNameEntry(const std::string& text) = 0;
    virtual void addSurnameNameEntry(const std::string& text) = 0;
    virtual void addCountryNameEntry(const std::string& text) = 0;
    virtual void addLocalityNameEntry(const std::string& text) = 0;
    virtual void addStateOrProvinceNameEntry(const std::string& text) = 0;
    virtual void addOrganizationNameEntry(const std::string& text) = 0;
    virtual void addOrganizationalUnitNameEntry(const std::string& text) = 0;
    virtual std::string getCommonNameEntry(int& position) const = 0;
    virtual std::string getSurnameNameEntry(int& position) const = 0;
    virtual std::string getCountryNameEntry(int& position) const = 0;
    virtual std::string getLocalityNameEntry(int& position) const = 0;
    virtual std::string getStateOrProvinceNameEntry(int& position) const = 0;
    virtual std::string getOrganizationNameEntry(int& position) const = 0;
    virtual std::string getOrganizationalUnitNameEntry(int& position) const = 0;
    virtual std::string toString() const = 0;
    virtual ~X509Name() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
