// Full-screen image shaders and the materials that feed them. The runtime draws through
// shaders but owns none: the game registers its own by name at start-up, and an effect
// component looks one up, keeps a material of it, sets its named values each frame and blits
// the frame through it (see image_effect.hpp).
//
//   static const bool added = rt::Shader::add(std::make_shared<MyShader>());   // at start-up
//   auto shader = rt::Shader::find(engine, "My/Shader");   // none for an unknown name
//   rt::EffectMaterial m(shader);
//   m.setFloat("_Value", 15);
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/math/vec.hpp"

namespace rt {

class Engine;
class EffectMaterial;
struct ImageEffectFrame;

class Shader {
public:
    virtual ~Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }

    // What drawing the frame through this shader with the material's values does to it.
    virtual void apply(const EffectMaterial& material, ImageEffectFrame& frame) const = 0;

    // Registers a shader under its name, once at start-up, like a component class: shaders are
    // immutable and shared by every engine. False (and nothing changes) when the name is empty
    // or already taken.
    static bool add(std::shared_ptr<Shader> shader);
    // The shader of that name; none for an unknown name (the caller reports it: it knows which
    // component asked and can switch itself off).
    static std::shared_ptr<Shader> find(Engine& engine, const std::string& name);
    // Names of the registered shaders, for messages.
    static std::vector<std::string> registeredNames();

protected:
    explicit Shader(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

// A shader with its named values. Values never set read as 0 (as an unset shader property
// does), so a material without its values set draws as if they were zero.
class EffectMaterial {
public:
    explicit EffectMaterial(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    // None when the material was made from an unknown shader name: blitting it does nothing.
    const std::shared_ptr<Shader>& shader() const { return shader_; }

    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name) const;
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void setVector(const std::string& name, Vec4 value) { vectors_[name] = value; }
    Vec4 getVector(const std::string& name) const;
    bool hasVector(const std::string& name) const { return vectors_.count(name) != 0; }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
};

}  // namespace rt
