#pragma once

#include <memory>
#include <string>

#include "platform/ui/MapView.h"

namespace platform::ui {
class ImageView;
}

// A restaurant's pin, coloured by its go factor: 32 x 39, its point at the pin's foot.
class F2ZivuPinAnnotationView : public platform::ui::AnnotationView {
public:
    static constexpr const char* kReuseIdentifier = "pin";

    static std::shared_ptr<F2ZivuPinAnnotationView> create(std::shared_ptr<platform::location::MapAnnotation> annotation,
                                                           std::string reuseIdentifier);
    F2ZivuPinAnnotationView(std::shared_ptr<platform::location::MapAnnotation> annotation, std::string reuseIdentifier);

    void setAnnotation(std::shared_ptr<platform::location::MapAnnotation> annotation) override;
    void prepareForReuse() override;
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }

    // The pin for a restaurant annotation, reused by kReuseIdentifier where the map has one; callouts
    // as asked.
    static std::shared_ptr<platform::ui::AnnotationView> pinForAnnotation(
        platform::ui::MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation, bool callout);

private:
    std::shared_ptr<platform::ui::ImageView> m_imageView;
};
