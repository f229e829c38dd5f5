#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {
class Image;
}

// A resource folder inside the main bundle ("R2Ezo.bundle") that answers images and file paths by
// name. Images go through the platform's named images (and their cache, scale and extension
// rules) as "<folder>/<name>".
class F2Bundle {
public:
    // The folder of that exact name in the main bundle; null when there is none.
    static std::shared_ptr<F2Bundle> create(std::string_view resourceName);
    virtual ~F2Bundle() = default;

    const std::filesystem::path& bundlePath() const { return m_path; }

    // Null when there is no such image.
    virtual std::shared_ptr<platform::ui::Image> imageNamed(std::string_view name) const;
    // The folder's path with the name appended, whether or not the file exists.
    virtual std::filesystem::path pathForResource(std::string_view fileName) const;

protected:
    explicit F2Bundle(std::filesystem::path path) : m_path(std::move(path)) {}
    static std::filesystem::path pathInMainBundle(std::string_view resourceName);

private:
    std::filesystem::path m_path;
};
