// The drawing system of an engine. Each render() collects the enabled sprite and mesh
// renderers of active objects and the items other layers submitted, orders them by sorting
// layer, sorting order and then creation/submission order (so a frame repeats exactly), clears
// to the main camera's background colour and draws them through the back end; then the
// screen-space overlays run (interface, full-screen effects, text), lowest order first.
// Line renderers are drawn as quads with the sprites. The image effects of the main camera's
// object (image_effect.hpp) are asked first; their summed displacement shifts the whole world
// projection (items in world space, also those drawn by overlays), never screen-space items.
//
//   rt::Renderer& r = rt::Renderer::install(engine, std::make_unique<rt::SoftwareBackend>(1280, 720));
//   engine.frame(); r.render(); r.screenshot("shot.png");
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/render/draw_item.hpp"
#include "runtime/render/image.hpp"

namespace rt {

class RenderBackend;
class Camera;
class SpriteRenderer;

class Renderer : public EngineSystem {
public:
    // Adds the renderer to the engine (registering the sprite and material loaders and the
    // render component classes) and returns it. Installing again replaces the back end of the
    // existing one.
    static Renderer& install(Engine& engine, std::unique_ptr<RenderBackend> backend);

    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    // None only after setBackend(nullptr); then nothing is drawn.
    RenderBackend* backend() { return backend_.get(); }
    void setBackend(std::unique_ptr<RenderBackend> backend);
    int width() const;
    int height() const;
    void resize(int width, int height);

    // Drawn in the next render() together with the sprites, then forgotten.
    void submit(DrawItem item);

    // Overlay orders in use, lowest drawn first. The interface (UiSystem::kOverlayOrder) sits
    // just above the world; full-screen colour overlays (fades, flashes) go above it so that
    // they cover the interface too; immediate labels come last, over everything.
    static constexpr int kInterfaceOverlayOrder = 100;
    static constexpr int kAboveInterfaceOverlayOrder = 200;
    static constexpr int kImmediateGuiOverlayOrder = 300;

    // Overlays draw on top of the sorted scene, in screen space, each render().
    using OverlayId = int;
    using Overlay = std::function<void(Renderer&)>;
    OverlayId addOverlay(int order, Overlay draw);
    void removeOverlay(OverlayId id);
    // Draws at once; meant for overlays (screen space is the usual choice there).
    void drawNow(const DrawItem& item);

    // Draws one frame.
    void render();
    // Whether the main camera's image effects are applied: with every back end, since the only
    // image operation (a displacement) is done in the projection. False without a back end.
    bool supportsImageEffects() const { return backend_ != nullptr; }
    // The whole-pixel displacement of the world image in the last drawn frame (x right, y up).
    Vec2 imageDisplacement() const { return displacement_; }
    // Frames drawn so far.
    std::int64_t frameCount() const { return frames_; }
    // The last drawn frame (drawn first if none was yet, or if the window has shown it since).
    std::optional<Image> capture(std::string* error = nullptr);
    // Saves the last drawn frame as PNG; false with a message naming the file on failure.
    bool screenshot(const std::string& pngPath, std::string* error = nullptr);

    // World point to target pixel (origin top-left) through the main camera, or through the
    // default view (orthographic size 5 at the origin) when there is none.
    Vec2 worldToTarget(Vec2 world) const;
    // Every sprite renderer that would be drawn now, in drawing order.
    std::vector<SpriteRenderer*> visibleSprites() const;

    // Index of a sorting layer by name (settings.json), for submitted items; 0 when unknown.
    int sortingLayerIndex(const std::string& name) const;

    // How world units map to target pixels this frame.
    struct View {
        Vec2 center;
        float orthographicSize = 5;
        int width = 1;
        int height = 1;
        // Added to projected world points, in target pixels (y down): the image effects' shake.
        Vec2 offset;
        float pixelsPerUnit() const { return static_cast<float>(height) / (2 * orthographicSize); }
        Vec2 worldToTarget(Vec2 w) const;
        Vec2 screenToTarget(Vec2 s) const { return {s.x, static_cast<float>(height) - s.y}; }
    };
    View currentView() const;

private:
    struct OverlayEntry {
        OverlayId id;
        int order;
        Overlay draw;
    };
    struct SpriteEntry {
        SpriteRenderer* renderer;
        int layer;
    };
    // Enabled sprite renderers of active objects, in drawing order.
    std::vector<SpriteEntry> collectSprites() const;
    View viewOf(const Camera* camera) const;
    void drawProjected(const DrawItem& item, const View& view);
    // Whether any of the item's projected bounding box lies on the target.
    static bool onTarget(const DrawItem& item, const View& view);
    // Asks the image effects of the camera's object and returns their summed displacement.
    Vec2 runImageEffects(Camera* camera);

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<DrawItem> submitted_;
    std::vector<OverlayEntry> overlays_;
    OverlayId nextOverlay_ = 1;
    std::int64_t frames_ = 0;
    View view_;
    Vec2 displacement_;
    DrawItem scratch_;
    mutable std::vector<std::string> warnedLayers_;
};

}  // namespace rt
