// The rules that tie the game's data files together, beyond what each component says of its
// own fields: the tags the game's code looks for, the services a game scene needs, and what a
// level's record and layout must hold. The data checker applies them to every file; the game
// reports the same texts when it meets the fault while loading.
#pragma once
#include <string>
#include <vector>

namespace rt {
class Engine;
class GameObject;
struct Settings;
}  // namespace rt

namespace level_data {

// The tags that the game's code compares objects with: without them in settings.json no
// object can carry them, and the checkpoints, the level end or the one-way platforms do nothing.
void checkSettings(const rt::Settings& settings, std::vector<std::string>& problems);

// A scene holding a GameManager can be started on its own, so it needs its pool and its sound
// manager. `objects` are the scene's objects (children included).
void checkScene(const std::vector<const rt::GameObject*>& objects, std::vector<std::string>& problems);
// The same for a running game scene: what it lacks, given whether it has a pool and a manager.
void checkServices(bool hasPool, bool hasSoundManager, std::vector<std::string>& problems);

// What a level record (the root's Level) and a level layout (an object tagged "StartPoint")
// lack; empty when nothing.
std::string recordProblem(const rt::GameObject* root);
std::string layoutProblem(const rt::GameObject& root);

// Every record under resources/LevelsData/ and layout under resources/Levels/: each as above,
// and each with its partner. Problems start with the file.
void checkLevels(rt::Engine& engine, std::vector<std::string>& problems);

}  // namespace level_data
