// Immediate-mode labels: code asks for a text each frame it wants it shown, and it is drawn
// once, over everything (above the interface and the full-screen colour overlays), in the next
// drawn frame. Texts use the interface's fonts (SDL2_ttf) and its cache of rendered texts.
//
//   rt::ImmediateGui::of(engine).label(rt::Rect(10, 660, 300, 40), "Score 12", rt::Color::white(), 20);
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"
#include "runtime/math/color.hpp"
#include "runtime/math/rect.hpp"

namespace rt {

class Renderer;
class UiFonts;

class ImmediateGui : public EngineSystem {
public:
    // The engine's one (added at first use); it hooks on the renderer as soon as there is one.
    static ImmediateGui& of(Engine& engine);

    explicit ImmediateGui(Engine& engine);
    ~ImmediateGui() override;

    // A text in a screen rectangle (pixels, origin bottom-left, y up, as every screen point
    // here): from its upper-left corner, lines broken at '\n' and at the rectangle's width;
    // fontSize in pixels. Labels asked for in an earlier engine frame that were never drawn
    // (no drawing in between) are dropped then, so a game running without drawing keeps
    // only the latest frame's labels.
    void label(Rect screenRect, std::string text, Color color = Color::white(), int fontSize = 14);

    struct Label {
        Rect rect;
        std::string text;
        Color color;
        int fontSize = 14;
    };
    // Waiting for the next drawn frame.
    const std::vector<Label>& pending() const { return labels_; }

    // Draws the waiting labels and forgets them (the renderer's overlay calls it).
    void draw(Renderer& renderer);

private:
    void hookRenderer();
    UiFonts& fonts();

    Engine& engine_;
    std::unique_ptr<UiFonts> ownFonts_;
    std::vector<Label> labels_;
    std::int64_t labelsFrame_ = -1;
    Renderer* hooked_ = nullptr;
};

}  // namespace rt
