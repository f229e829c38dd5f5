/*
 * Holds a name, a type and two lists of shared pointers, which are filled whole by the setters or
 * one entry at a time by the add methods.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough because the lists hold only shared pointers; code that looks
// inside a sector or query needs that class's own header.
class F2QJSector;
class F2QJSqrl;

// A titled section of the dashboard: its sectors in reply order and its latest-analysis queries.
class F2QJDashboardSection {
public:
    using Sectors = std::vector<std::shared_ptr<F2QJSector>>;
    using Sqrls = std::vector<std::shared_ptr<F2QJSqrl>>;

    static std::shared_ptr<F2QJDashboardSection> initWithName(std::string name) {
        auto section = std::make_shared<F2QJDashboardSection>();
        section->name_ = std::move(name);
        return section;
    }

    const std::string& name() const { return name_; }
    const std::string& sectionType() const { return sectionType_; }
    void setSectionType(std::string v) { sectionType_ = std::move(v); }
    const Sectors& sectors() const { return sectors_; }
    void setSectors(Sectors v) { sectors_ = std::move(v); }
    const Sqrls& sqrls() const { return sqrls_; }
    void setSqrls(Sqrls v) { sqrls_ = std::move(v); }
    // Appends at the end, so the order of calls is the order of the list; a null pointer would be
    // stored as it is.
    void addSector(std::shared_ptr<F2QJSector> sector) { sectors_.push_back(std::move(sector)); }
    void addSqrl(std::shared_ptr<F2QJSqrl> sqrl) { sqrls_.push_back(std::move(sqrl)); }

private:
    std::string name_;
    std::string sectionType_;
    Sectors sectors_;
    Sqrls sqrls_;
};
