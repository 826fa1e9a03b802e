// Registration of the interface component classes. Done by a function rather than static
// registration: the runtime is a static library, and the linker drops unreferenced objects.
#include <mutex>

#include "runtime/ui/canvas.hpp"
#include "runtime/ui/rect_transform.hpp"
#include "runtime/ui/ui_button.hpp"
#include "runtime/ui/ui_image.hpp"
#include "runtime/ui/ui_scroll_rect.hpp"
#include "runtime/ui/ui_slider.hpp"
#include "runtime/ui/ui_system.hpp"
#include "runtime/ui/ui_text.hpp"

namespace rt {

void registerUiComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerComponent<Canvas>("Canvas");
        registerComponent<CanvasGroup>("CanvasGroup");
        registerComponent<RectTransform>("RectTransform");
        registerComponent<UiGraphic>("UiGraphic");
        registerComponent<UiImage>("UiImage");
        registerComponent<UiText>("UiText");
        registerComponent<UiButton>("UiButton");
        registerComponent<UiSlider>("UiSlider");
        registerComponent<UiScrollRect>("UiScrollRect");
    });
}

}  // namespace rt
