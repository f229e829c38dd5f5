#pragma once

#include <memory>
#include <string>

// What a widget-migration parser learns of the summary besides its command: the user's title.
class F2WidgetMigrationContext {
public:
    static std::shared_ptr<F2WidgetMigrationContext> contextWithUserTitle(std::string userTitle) {
        return std::make_shared<F2WidgetMigrationContext>(std::move(userTitle));
    }
    explicit F2WidgetMigrationContext(std::string userTitle) : userTitle_(std::move(userTitle)) {}
    const std::string& userTitle() const { return userTitle_; }

private:
    std::string userTitle_;
};
