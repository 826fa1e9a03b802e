// Project settings read from assets/settings.json: tag names, the 32 layer names with their
// collision matrix, and the sorting layers of drawing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct Settings {
    std::vector<std::string> tags{"Untagged", "Player", "MainCamera"};
    std::array<std::string, 32> layers{"Default"};
    // Bit j of collides[i]: layers i and j meet in physics.
    std::array<std::uint32_t, 32> collides{};
    std::vector<std::string> sortingLayers{"Default"};

    Settings() { collides.fill(0xFFFFFFFFu); }
    std::optional<int> layer(std::string_view name) const;
    // Bit mask of the named layers; unknown names are skipped and listed in `unknown`.
    std::uint32_t layerMask(const std::vector<std::string>& names, std::vector<std::string>* unknown = nullptr) const;
    bool hasTag(std::string_view tag) const;
    std::optional<int> sortingLayer(std::string_view name) const;
    bool layersCollide(int a, int b) const { return (collides[a & 31] >> (b & 31)) & 1u; }
};

}  // namespace rt
