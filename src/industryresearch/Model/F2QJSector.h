#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class F2QJIndustry;
class F2QJSqrl;

// A sector of the dashboard: its industries, its latest-analysis queries and its sub-sectors.
class F2QJSector {
public:
    using Industries = std::vector<std::shared_ptr<F2QJIndustry>>;
    using Sqrls = std::vector<std::shared_ptr<F2QJSqrl>>;
    using Sectors = std::vector<std::shared_ptr<F2QJSector>>;

    static std::shared_ptr<F2QJSector> initWithSectorName(std::string name);

    const std::string& name() const { return name_; }
    const Industries& industries() const { return industries_; }
    void setIndustries(Industries v) { industries_ = std::move(v); }
    const Sqrls& sqrls() const { return sqrls_; }
    void setSqrls(Sqrls v) { sqrls_ = std::move(v); }
    const Sectors& subSectors() const { return subSectors_; }
    void setSubSectors(Sectors v) { subSectors_ = std::move(v); }
    void addIndustry(std::shared_ptr<F2QJIndustry> industry) { industries_.push_back(std::move(industry)); }
    void addSqrl(std::shared_ptr<F2QJSqrl> sqrl) { sqrls_.push_back(std::move(sqrl)); }
    void addSubSector(std::shared_ptr<F2QJSector> sector) { subSectors_.push_back(std::move(sector)); }

    // Own industries plus those of every sub-sector, at any depth.
    std::size_t totalIndustries() const;
    // Own industries in order, then each sub-sector's flattened list (depth first).
    Industries flattenIndustries() const;

private:
    std::string name_;
    Industries industries_;
    Sqrls sqrls_;
    Sectors subSectors_;
};
