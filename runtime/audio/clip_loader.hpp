// Reading sound clips: .wav files (any layout SDL reads, converted to the mix format), .sfx
// descriptions and .tune scores (rendered at the mix rate). Audio::install registers loadAudioClip with the
// engine's assets, so fields holding a clip load by asset path.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio_clip.hpp"
#include "runtime/audio/mix_format.hpp"

namespace rt {

class Engine;

// The asset loader. A file that cannot be used sets error (naming the file) and returns none;
// the remarks of a .sfx that still loads go to the engine's log as errors.
std::shared_ptr<AudioClip> loadAudioClip(Engine& engine, const std::string& path, std::string& error);

// The bytes of a WAV file as a clip in the mix format; name is used in errors and as the clip's name.
std::shared_ptr<AudioClip> decodeWav(std::string_view bytes, const std::string& path, const MixFormat& format,
                                     std::string& error);
// A .sfx text as a mono float clip at the mix rate; remarks receives one line per bad line or value.
std::shared_ptr<AudioClip> renderSfxClip(std::string_view text, const std::string& path, const MixFormat& format,
                                         std::vector<std::string>& remarks);

// A .tune score as a mono float clip at the mix rate; remarks as for .sfx.
std::shared_ptr<AudioClip> renderTuneClip(std::string_view text, const std::string& path, const MixFormat& format,
                                          std::vector<std::string>& remarks);

// "sounds/Jump.sfx" -> "Jump".
std::string clipNameOf(const std::string& path);

}  // namespace rt
