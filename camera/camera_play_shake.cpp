#include "camera/camera_play_shake.hpp"

#include "camera/camera_shake_shader.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/core/game_object.hpp"
#include "runtime/render/renderer.hpp"

RT_REGISTER_COMPONENT(CameraPlay_Shake);

void CameraPlay_Shake::onEnable() {
    Value = 0;
    Timer = 0;
    SCShader = rt::Shader::find(engine(), CameraShakeShader::kName);
    if (!SCShader && !reportedShader_) {
        reportedShader_ = true;
        log().error("CameraPlay_Shake on '" + gameObject().path() + "': there is no shader \"" +
                    CameraShakeShader::kName + "\"; the image is not shaken");
    }
    const rt::Renderer* renderer = engine().system<rt::Renderer>();
    if (!renderer || !renderer->supportsImageEffects()) {
        // It could never draw, and a disabled shake never runs out: it goes at once rather than
        // piling up on the camera with every request.
        setEnabled(false);
        destroySelf();
    }
}

void CameraPlay_Shake::onDisable() { SCMaterial.reset(); }

void CameraPlay_Shake::update() {
    // A duration of zero or less has nothing to play: the shake is over on its first frame.
    Timer = Duration > 0 ? Timer + time().deltaTime() / Duration : 2.0f;
    if (Timer > 1) destroySelf();
}

void CameraPlay_Shake::onRenderImage(rt::ImageEffectFrame& frame) {
    TimeX += time().deltaTime();
    if (TimeX > 100) TimeX = 0;
    if (!SCShader) return;  // passed through unchanged
    if (!SCMaterial) SCMaterial = std::make_shared<rt::EffectMaterial>(SCShader);
    ScreenResolution = {static_cast<float>(frame.width), static_cast<float>(frame.height), 0, 0};
    SCMaterial->setFloat("_TimeX", TimeX);
    SCMaterial->setFloat("_Value", Speed);
    SCMaterial->setFloat("_Value2", Size * kAmplitudePerSize);
    SCMaterial->setFloat("_Value3", Size * kAmplitudePerSize);
    SCMaterial->setVector("_ScreenResolution", ScreenResolution);
    frame.blit(*SCMaterial);
}
