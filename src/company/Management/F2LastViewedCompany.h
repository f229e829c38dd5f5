#pragma once

#include <memory>
#include <string>
#include <vector>

class F2KeyValueStore;
class F2LastViewedCompany;

class F2LastViewedCompanyObserver {
public:
    virtual ~F2LastViewedCompanyObserver() = default;
    virtual void lastViewedCompanyDidChange(F2LastViewedCompany& company) = 0;
};

// The company whose management was opened last, in the user's key-value store (not synchronised
// with the server). A change is written at once and told to the observers (held weakly) on a later
// turn of the main queue. Main thread only.
class F2LastViewedCompany : public std::enable_shared_from_this<F2LastViewedCompany> {
public:
    static constexpr const char* kContext = "F2LastViewedCompanyContext";
    static constexpr const char* kKxidKey = "F2LastViewedCompanyKXID";
    static constexpr const char* kParseKeyKey = "F2LastViewedCompanyParseKey";
    static constexpr const char* kDefaultKxid = "101695";
    static constexpr const char* kDefaultParseKey = "AAPL US Equity";

    static std::shared_ptr<F2LastViewedCompany> create(std::shared_ptr<F2KeyValueStore> store);
    explicit F2LastViewedCompany(std::shared_ptr<F2KeyValueStore> store);

    const std::string& kxid() const { return kxid_; }
    const std::string& parseKey() const { return parseKey_; }
    void setKxid(const std::string& kxid);
    void setParseKey(const std::string& parseKey);
    void addObserver(const std::shared_ptr<F2LastViewedCompanyObserver>& observer);
    void removeObserver(const std::shared_ptr<F2LastViewedCompanyObserver>& observer);

private:
    void set(std::string& field, const std::string& value, const char* key);
    void notify();

    std::shared_ptr<F2KeyValueStore> store_;
    std::string kxid_;
    std::string parseKey_;
    std::vector<std::weak_ptr<F2LastViewedCompanyObserver>> observers_;
};
