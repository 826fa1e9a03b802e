// Picks the background of the world being played: before its first frame it gives its own
// mesh renderer the material Bg[world], the world being GameHandler::instnace->worldN.
#pragma once
#include <memory>
#include <vector>

#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"
#include "runtime/render/material.hpp"

class BgManager : public rt::Component {
public:
    // One material per world, by the 0-based world index.
    std::vector<std::shared_ptr<rt::Material>> Bg;

    void start() override;

    static void describe(rt::ComponentClass<BgManager>& c) { c.field("Bg", &BgManager::Bg); }
};
