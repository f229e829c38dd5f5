#pragma once

// An app with a developer mode that the developer menu can switch (the alerts app). The menu finds
// the app by name and switches it only when the app offers this.
class F2DeveloperModeApp {
public:
    virtual ~F2DeveloperModeApp() = default;
    virtual bool developerMode() const = 0;
    virtual void setDeveloperMode(bool developerMode) = 0;
};
