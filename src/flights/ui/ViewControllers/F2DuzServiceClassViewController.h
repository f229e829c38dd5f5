/*
 * Declares a screen that acts as the data service's delegate and as the data source and delegate
 * of its table. The codes come in at creation and are held by value, while their names come later
 * through didFindAvailableServiceClasses. The table can therefore ask for rows before any names
 * are known.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/flights/API/F2DuzDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

// Forward declarations are enough here because the class holds both types only through shared_ptr,
// which does not need the complete type for a member.
class F2DuzDataService;
class F2TableView;

// "Service Classes": the names of one leg's service-class codes, from the service's table (asked
// for each time the screen opens; a loading row until it arrives). Main thread only.
class F2DuzServiceClassViewController : public F2ViewController,
                                        public F2DuzDataServiceDelegate,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kLayoutName = "F2DuzServiceClassViewController";

    static std::shared_ptr<F2DuzServiceClassViewController> create(std::vector<std::string> classes,
                                                                   const std::shared_ptr<F2UserContext>& userContext);
    F2DuzServiceClassViewController(std::vector<std::string> classes, const std::shared_ptr<F2UserContext>& userContext);
    ~F2DuzServiceClassViewController() override;

    const std::shared_ptr<F2TableView>& table() const { return m_table; }
    const std::vector<std::string>& classes() const { return m_classes; }
    // Callers must test the optional before reading the map, since it holds nothing at first.
    const std::optional<std::map<std::string, std::string>>& classNameMap() const { return m_classNameMap; }

    void loadView() override;
    void viewDidLoad() override;

    void didFindAvailableServiceClasses(const std::map<std::string, std::string>& classes, std::uint32_t version,
                                        std::uint32_t newVersion) override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2DuzDataService> m_dataService;
    std::shared_ptr<F2TableView> m_table;
    std::vector<std::string> m_classes;
    // Unset and empty mean different things: unset is no answer yet, while an empty map is an
    // answer that names no class.
    std::optional<std::map<std::string, std::string>> m_classNameMap;
};
