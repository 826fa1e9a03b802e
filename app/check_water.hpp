// Part of `--check-data`: a swimmer (an INWATER enemy) placed by a level layout must start inside
// a water area, a box on one of its `waterLayer` layers; outside one it says so only when the
// level starts, and it swims with no limit above it.
#pragma once
#include <string>
#include <vector>

namespace rt {
class GameObject;
class Log;
}  // namespace rt

namespace app {

// Reports, as errors naming the file and the object, each INWATER enemy among `objects` (the
// objects of one layout) whose position no box collider on its water layers holds.
void checkSwimmersInWater(const std::string& file, const std::vector<const rt::GameObject*>& objects, rt::Log& log);

}  // namespace app
