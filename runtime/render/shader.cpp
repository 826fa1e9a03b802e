/*
 * Holds the process-wide list that shaders are added to and looked up in by name, and the reads of
 * a material's values, which fall back to zero for a name that was not set.
 */
#include "runtime/render/shader.hpp"

#include "runtime/render/image_effect.hpp"

namespace rt {

namespace {

std::vector<std::shared_ptr<Shader>>& registered() {
    // Built on the first call, so a shader added from another file's static initialiser finds the
    // list ready whatever order the files initialise in.
    static std::vector<std::shared_ptr<Shader>> list;
    return list;
}

}  // namespace

bool Shader::add(std::shared_ptr<Shader> shader) {
    if (!shader || shader->name().empty()) return false;
    for (const auto& s : registered())
        if (s->name() == shader->name()) return false;
    registered().push_back(std::move(shader));
    return true;
}

std::shared_ptr<Shader> Shader::find(Engine&, const std::string& name) {
    for (const auto& s : registered())
        if (s->name() == name) return s;
    return nullptr;
}

std::vector<std::string> Shader::registeredNames() {
    std::vector<std::string> names;
    for (const auto& s : registered()) names.push_back(s->name());
    return names;
}

float EffectMaterial::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4 EffectMaterial::getVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{} : it->second;
}

}  // namespace rt
