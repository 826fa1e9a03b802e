// The scene list (assets/scenes.json, in build order) and scene loading: at once, at the end of
// the current frame, or in the background with progress and delayed activation.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/engine.hpp"

namespace rt {

struct SceneInfo {
    std::string name;
    std::string file;  // asset path
};

// A background load. Progress climbs to 0.9 while the scene is read and built; the switch
// happens at the end of the frame in which it is ready and activation is allowed.
struct SceneLoad {
    std::string scene;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

class Scenes : public EngineService {
public:
    explicit Scenes(Engine& engine);
    ~Scenes() override;

    // Reads scenes.json; false (with a logged error) when it is missing or broken.
    bool readList();
    const std::vector<SceneInfo>& list() const { return list_; }
    std::optional<int> buildIndex(const std::string& name) const;

    // Replaces the current scene now (used at start-up and by the end-of-frame switch). From
    // inside a step the new objects join at once and the old ones are freed at the frame's end.
    bool loadNow(const std::string& name);
    // Replaces the current scene at the end of this frame.
    void load(const std::string& name);
    void load(int buildIndex);
    std::shared_ptr<SceneLoad> loadAsync(const std::string& name);

    const std::string& activeName() const { return active_; }
    int activeIndex() const;

    // Called by the engine at the end of each frame.
    void processRequests();
    void afterDestruction(Engine&) override { processRequests(); }

private:
    struct Pending;
    bool build(const std::string& name, Pending& p);
    void activate(Pending& p);

    Engine& engine_;
    std::vector<SceneInfo> list_;
    std::string active_;
    std::unique_ptr<Pending> request_;
    std::vector<std::unique_ptr<Pending>> background_;
};

}  // namespace rt
