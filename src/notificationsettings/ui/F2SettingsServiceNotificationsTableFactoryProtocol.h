#pragma once

#include <memory>

class F2Table;

// A page factory of the notification settings: it builds a new table for its page on request.
class F2SettingsServiceNotificationsTableFactoryProtocol {
public:
    virtual ~F2SettingsServiceNotificationsTableFactoryProtocol() = default;
    virtual std::shared_ptr<F2Table> createModel() = 0;
};
