/*
 * Finds project settings by exact name with linear scans: layers and sorting layers become
 * indices, a list of layer names becomes a bit mask, and a tag gives yes or no.
 */
#include "runtime/assets/settings.hpp"

#include <algorithm>

namespace rt {

// Unnamed slots hold empty strings, so an empty name finds no layer.
std::optional<int> Settings::layer(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!layers[static_cast<std::size_t>(i)].empty() && layers[static_cast<std::size_t>(i)] == name) return i;
    return std::nullopt;
}

// Names found in slots 0 and 3 give 1 | 8 = 9.
std::uint32_t Settings::layerMask(const std::vector<std::string>& names, std::vector<std::string>* unknown) const {
    std::uint32_t mask = 0;
    for (const auto& n : names) {
        if (auto i = layer(n)) mask |= 1u << *i;
        else if (unknown) unknown->push_back(n);
    }
    return mask;
}

bool Settings::hasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

std::optional<int> Settings::sortingLayer(std::string_view name) const {
    for (std::size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace rt
