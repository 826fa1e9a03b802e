#include "runtime/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/assets/assets.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/image_effect.hpp"
#include "runtime/render/world_drawer.hpp"
#include "runtime/render/material.hpp"
#include "runtime/render/mesh_renderer.hpp"
#include "runtime/render/render_backend.hpp"
#include "runtime/render/render_components.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"

namespace rt {

Renderer& Renderer::install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    registerRenderComponents();
    registerSpriteLoader(engine);
    registerMaterialLoader(engine);
    if (auto* existing = engine.system<Renderer>()) {
        existing->setBackend(std::move(backend));
        return *existing;
    }
    auto r = std::make_unique<Renderer>(engine, std::move(backend));
    Renderer& ref = *r;
    engine.addSystem(std::move(r));
    return ref;
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
    frames_ = 0;
}

int Renderer::width() const { return backend_ ? backend_->width() : 0; }
int Renderer::height() const { return backend_ ? backend_->height() : 0; }

void Renderer::resize(int w, int h) {
    if (backend_ && w > 0 && h > 0) backend_->resize(w, h);
}

void Renderer::submit(DrawItem item) { submitted_.push_back(std::move(item)); }

Renderer::OverlayId Renderer::addOverlay(int order, Overlay draw) {
    const OverlayId id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(draw)});
    // Stable, so overlays of equal order keep the order they were added in.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void Renderer::removeOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

int Renderer::sortingLayerIndex(const std::string& name) const {
    if (auto i = engine_.assets().settings().sortingLayer(name)) return *i;
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.push_back(name);
        engine_.log().warning("sorting layer '" + name + "' is not listed in settings.json (sortingLayers); "
                              "drawn in the first layer");
    }
    return 0;
}

Vec2 Renderer::View::worldToTarget(Vec2 w) const {
    const float ppu = pixelsPerUnit();
    return {(w.x - center.x) * ppu + static_cast<float>(width) * 0.5f + offset.x,
            static_cast<float>(height) * 0.5f - (w.y - center.y) * ppu + offset.y};
}

Renderer::View Renderer::currentView() const { return viewOf(Camera::main(engine_)); }

Renderer::View Renderer::viewOf(const Camera* cam) const {
    View v;
    v.width = std::max(1, width());
    v.height = std::max(1, height());
    if (cam) {
        v.center = cam->transform().position().xy();
        if (cam->orthographicSize > 0) v.orthographicSize = cam->orthographicSize;
    }
    return v;
}

Vec2 Renderer::worldToTarget(Vec2 world) const { return currentView().worldToTarget(world); }

std::vector<Renderer::SpriteEntry> Renderer::collectSprites() const {
    std::vector<SpriteEntry> list;
    for (const auto& o : engine_.objects()) {
        if (!o->isAlive() || !o->activeInHierarchy()) continue;
        // Walking the components directly spares a list per object per frame.
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* r = dynamic_cast<SpriteRenderer*>(o->componentAt(i));
            if (r && r->isAlive() && r->enabled() && r->sprite) list.push_back({r, sortingLayerIndex(r->sortingLayerName)});
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    return list;
}

std::vector<SpriteRenderer*> Renderer::visibleSprites() const {
    std::vector<SpriteRenderer*> out;
    for (const SpriteEntry& e : collectSprites()) out.push_back(e.renderer);
    return out;
}

namespace {

Vec2 project(const DrawItem& item, std::size_t i, const Renderer::View& view) {
    return item.space == DrawSpace::World ? view.worldToTarget(item.points[i]) : view.screenToTarget(item.points[i]);
}

// Whether any of the bounding box of these target points lies on the target.
template <class PointAt>
bool boxOnTarget(std::size_t count, PointAt at, const Renderer::View& view) {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 p = at(i);
        if (i == 0) { minX = maxX = p.x; minY = maxY = p.y; continue; }
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    return count > 0 && !(maxX < 0 || maxY < 0 || minX > static_cast<float>(view.width) ||
                          minY > static_cast<float>(view.height));
}

}  // namespace

bool Renderer::onTarget(const DrawItem& item, const View& view) {
    return boxOnTarget(item.points.size(), [&](std::size_t i) { return project(item, i, view); }, view);
}

void Renderer::drawProjected(const DrawItem& item, const View& view) {
    if (item.points.size() < 3) return;
    if (item.image && (item.image->empty() || item.uvs.size() != item.points.size())) return;
    scratch_.space = item.space;
    scratch_.points.resize(item.points.size());
    for (std::size_t i = 0; i < item.points.size(); ++i) scratch_.points[i] = project(item, i, view);
    // Off-target items are skipped here rather than walked by the back end.
    if (!boxOnTarget(scratch_.points.size(), [&](std::size_t i) { return scratch_.points[i]; }, view)) return;
    scratch_.image = item.image;
    scratch_.uvs = item.uvs;
    scratch_.source = item.source;
    scratch_.sampling = item.sampling;
    scratch_.color = item.color;
    scratch_.sortingLayer = item.sortingLayer;
    scratch_.sortingOrder = item.sortingOrder;
    backend_->draw(scratch_);
    scratch_.image.reset();
}

void Renderer::drawNow(const DrawItem& item) {
    if (backend_) drawProjected(item, view_);
}

Vec2 Renderer::runImageEffects(Camera* cam) {
    if (!cam) return {};
    ImageEffectFrame frame;
    frame.width = view_.width;
    frame.height = view_.height;
    GameObject& o = cam->gameObject();
    // By index: an effect may add a component while it runs; one added now runs next frame.
    const std::size_t count = o.componentCount();
    for (std::size_t i = 0; i < count && i < o.componentCount(); ++i) {
        auto* e = dynamic_cast<ImageEffect*>(o.componentAt(i));
        if (!e || !e->isAlive() || !e->enabled()) continue;
        try {
            e->onRenderImage(frame);
        } catch (const std::exception& ex) {
            engine_.log().error("image effect " + e->typeName() + " on '" + o.path() + "' failed: " + ex.what());
        }
    }
    const Vec2 d = frame.displacement();
    // Whole pixels: the world is drawn exactly as unshaken, only moved, so sprites and tile
    // seams do not shimmer while the camera shakes. A runaway value is dropped, not drawn.
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return {};
    return {std::round(d.x), std::round(d.y)};
}

void Renderer::render() {
    if (!backend_) return;
    Camera* cam = Camera::main(engine_);
    view_ = viewOf(cam);
    displacement_ = runImageEffects(cam);
    // Screen points have y up, target pixels y down.
    view_.offset = {displacement_.x, -displacement_.y};
    backend_->beginFrame(cam ? cam->backgroundColor : Color::black());

    // Sprite and mesh renderers first in creation order, then submitted items in submission
    // order; the stable sort keeps those orders within equal layer and order, so a frame
    // repeats exactly.
    std::vector<DrawItem> items;
    std::vector<DrawItem> pieces;  // of one sliced sprite
    // Sprites out of view are left out here, before the sort, so a long level costs what the
    // camera shows (the same test drawing makes, so nothing drawn changes); so are fully
    // transparent ones (a world fade at rest), which draw no pixel.
    auto shown = [this](const DrawItem& d) { return d.color.a > 0 && onTarget(d, view_); };
    for (const auto& o : engine_.objects()) {
        if (!o->isAlive() || !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->componentAt(i);
            if (!c || !c->isAlive() || !c->enabled()) continue;
            std::optional<DrawItem> item;
            if (auto* s = dynamic_cast<SpriteRenderer*>(c); s && s->sprite) {
                if (s->drawMode == SpriteDrawMode::Simple) {
                    item = s->drawItem(sortingLayerIndex(s->sortingLayerName));
                } else {
                    pieces.clear();
                    s->appendDrawItems(sortingLayerIndex(s->sortingLayerName), pieces);
                    for (DrawItem& p : pieces)
                        if (shown(p)) items.push_back(std::move(p));
                }
            } else if (auto* m = dynamic_cast<MeshRenderer*>(c); m && m->material)
                item = m->drawItem(sortingLayerIndex(m->sortingLayerName));
            else if (auto* w = dynamic_cast<WorldDrawer*>(c))
                w->appendDrawItems(sortingLayerIndex(w->drawingLayerName()), items);
            if (item && shown(*item)) items.push_back(std::move(*item));
        }
    }
    for (DrawItem& d : submitted_) items.push_back(std::move(d));
    submitted_.clear();
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        return a.sortingOrder < b.sortingOrder;
    });
    for (const DrawItem& d : items) drawProjected(d, view_);

    // An overlay may remove itself (or add another) while drawing: walk a copy of the ids.
    std::vector<OverlayId> ids;
    ids.reserve(overlays_.size());
    for (const auto& o : overlays_) ids.push_back(o.id);
    for (OverlayId id : ids) {
        auto it = std::find_if(overlays_.begin(), overlays_.end(), [id](const OverlayEntry& e) { return e.id == id; });
        if (it == overlays_.end()) continue;
        Overlay draw = it->draw;  // a copy: the list may change during the call
        try {
            draw(*this);
        } catch (const std::exception& e) {
            engine_.log().error(std::string("a drawing overlay failed: ") + e.what());
        }
    }
    backend_->endFrame();
    ++frames_;
}

std::optional<Image> Renderer::capture(std::string* error) {
    if (!backend_) {
        if (error) *error = "no drawing back end";
        return std::nullopt;
    }
    if (frames_ == 0 || !backend_->frameReadable()) render();
    return backend_->readPixels(error);
}

bool Renderer::screenshot(const std::string& pngPath, std::string* error) {
    std::string why;
    auto img = capture(&why);
    if (!img) {
        if (error) *error = pngPath + ": no screenshot (" + why + ")";
        return false;
    }
    return img->savePng(pngPath, error);
}

}  // namespace rt
