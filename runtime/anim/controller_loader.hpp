// Reads animator controller files. Format (assets/anims/<name>.json; comments allowed):
//
//   {
//     "parameters": {                      // name -> type, or name -> {"type", "default"}
//       "speed":      "float",             // float and int start at 0 unless "default" says
//       "lives":      {"type": "int", "default": 3},
//       "isGrounded": {"type": "bool", "default": true},
//       "hit":        "trigger"            // triggers start unset
//     },
//     "clips": [
//       {"name": "Run",
//        "frames": ["sprites/hero.png#run0", "sprites/hero.png#run1"],  // sprite asset paths
//        "frameRate": 12,                  // frames a second, and/or "length": seconds
//        "loop": true,                     // default true
//        "events": [{"time": 0.25, "function": "Footstep", "param": "left"}]}
//     ],
//     "defaultState": "Idle",
//     "states": [
//       {"name": "Idle", "clip": "Idle"},
//       {"name": "Run", "clip": "Run", "speed": 1.5, "speedParameter": "runSpeed"}
//     ],
//     "transitions": [
//       {"from": "Idle", "to": "Run",
//        "conditions": [{"param": "speed", "mode": "Greater", "threshold": 0.1}]},
//       {"from": "Hurt", "to": "Idle", "hasExitTime": true, "exitTime": 1},
//       {"from": "Any", "to": "Dead", "conditions": [{"param": "dead", "mode": "If"}]}
//     ]
//   }
//
// Clips. Each frame shows for 1/frameRate s; the clip lasts frames/frameRate s unless "length"
// says otherwise (the last frame holds to the end). With "length" alone the frames share it
// evenly. A clip with frames but neither is reported and plays at 12 frames a second. A clip
// that does not loop stays on its last frame. A state without "clip" plays nothing and keeps
// the sprite it found; for exit times such a state (or one with an empty clip) lasts 1 s.
//
// Events. When playback crosses "time" (seconds into the clip; every pass of a looping clip,
// and the entry time itself when a state is entered) the operation "function" is called on
// every component of the animator's object that has it: an operation without arguments is
// called without "param", one with one argument gets "param" (text, or a number written as
// text; an event without "param" does not call it and says so). No component having the
// operation is no error.
//
// States. "speed" (default 1) multiplies the playback rate, as does the float parameter named
// by "speedParameter". "defaultState" is where the animator starts; when it is missing or
// unknown the first state is used (and reported). "Any" is reserved for transitions.
//
// Transitions. "from" is a state name or "Any" (taken from whichever state is current,
// checked before the current state's own; "canTransitionToSelf", default false, lets it
// restart its target when that is already current). Every condition must hold:
//   If / IfNot            bool parameter true / false; If also takes a set trigger
//   Greater / Less        float or int parameter above / below "threshold"
//   Equals / NotEqual     int (or float) parameter equal / not equal to "threshold"
// With "hasExitTime" (default false) the transition is only taken on the frame after the source
// state's normalised time passes "exitTime" (default 1 = the end of one pass; below 1 it comes
// round again on each pass). A transition needs conditions or an exit time. The first
// transition that passes is taken, at once (no blending); the triggers its conditions use are
// consumed, and triggers nothing used stay set until used or reset.
//
// Bad data is reported with the file and the field and the rest goes on: a file that does not
// parse gives no controller; a parameter of unknown type, a clip or state without a name or
// with a name already used is dropped; a sprite that does not load leaves its frame showing the
// previous sprite; a state naming an unknown clip plays nothing; a transition naming an
// unknown state or parameter, an unknown mode or a mode the parameter's type does not support
// is dropped; event times outside the clip are moved to its nearest end; unknown fields are
// reported and ignored.
#pragma once
#include <memory>
#include <string>

#include "runtime/anim/animator_controller.hpp"
#include "runtime/reflect/json_fwd.hpp"

namespace rt {

class Engine;

// Builds a controller from parsed data. Problems with single pieces go to the engine's log,
// naming `file` and the field; null (with `error` set) only when the data is not a record.
std::shared_ptr<AnimatorController> parseAnimatorController(Engine& engine, const Json& data, const std::string& file,
                                                            std::string& error);

// The asset loader: `path` is an asset path, ".json" optional.
std::shared_ptr<AnimatorController> loadAnimatorController(Engine& engine, const std::string& path, std::string& error);

}  // namespace rt
