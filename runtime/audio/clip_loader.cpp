/*
 * Turns sound files into clips in the mix format of the installed sound system. loadAudioClip
 * picks the path by file extension: WAV bytes are decoded and converted through SDL, while .sfx
 * and .tune texts are parsed and rendered to mono samples. Failures while reading or decoding
 * return null with the error text set; remarks from the two text parsers are only logged, and the
 * clip is still returned.
 */
#include "runtime/audio/clip_loader.hpp"

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>

#include "runtime/assets/assets.hpp"
#include "runtime/audio/audio.hpp"
#include "runtime/audio/sfx.hpp"
#include "runtime/audio/tune.hpp"
#include "runtime/core/engine.hpp"

namespace rt {

namespace {

std::string extensionOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127;
    // hence the cast. ".WAV" becomes ".wav".
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

// Only the last extension goes: "sounds/Jump.sfx" gives "Jump", "a.b.wav" gives "a.b".
std::string clipNameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::shared_ptr<AudioClip> decodeWav(std::string_view bytes, const std::string& path, const MixFormat& format,
                                     std::string& error) {
    if (bytes.empty()) {
        error = path + ": the file is empty, not a WAV file";
        return nullptr;
    }
    // SDL reads straight from these bytes without copying them, so they must outlive the load
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = path + ": cannot be read (" + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 tells SDL to close rw itself, on failure too, so no path here closes it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        error = path + ": not a readable WAV file (" + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL's buffer is released on every path out of here.
    struct FreeWav {
        Uint8* p;
        ~FreeWav() { SDL_FreeWAV(p); }
    } guard{data};

    // Bytes for one sample of every channel: 16-bit stereo gives 16 / 8 * 2 = 4.
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (length == 0 || frameBytes == 0 || length < static_cast<Uint32>(frameBytes)) {
        error = path + ": the WAV file holds no samples";
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // A negative result means failure. Zero means the samples already fit, and cvt.needed then
    // stays 0.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(format.channels), format.sampleRate) < 0) {
        error = path + ": cannot convert its samples (" + std::to_string(spec.channels) + " channels at " +
                std::to_string(spec.freq) + " Hz): " + SDL_GetError();
        return nullptr;
    }
    // Whole frames only: a truncated last frame would be converted as noise.
    const Uint32 usable = length - length % static_cast<Uint32>(frameBytes);
    // SDL converts in place and may need more room on the way than the input takes, so the buffer
    // is len_mult times as large. With frames of 4 bytes, 1026 bytes of input give 1024 usable
    // ones.
    std::vector<Uint8> buffer(static_cast<std::size_t>(usable) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, usable);
    std::size_t outBytes = usable;
    if (cvt.needed) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(usable);
        if (SDL_ConvertAudio(&cvt) < 0) {
            error = path + ": cannot convert its samples: " + SDL_GetError();
            return nullptr;
        }
        // The converted size replaces the input size; the rest of the buffer is only working room.
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
    // Copying the bytes avoids reading a byte buffer through an int16_t pointer.
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    // Conversion to a lower rate can shrink a very short sound to less than one frame, so the
    // check is made again on the result.
    if (samples.size() < static_cast<std::size_t>(format.channels)) {
        error = path + ": the WAV file holds no samples";
        return nullptr;
    }
    return std::make_shared<AudioClip>(clipNameOf(path), format.sampleRate, format.channels, std::move(samples));
}

// Parser messages do not stop the rendering: they go to remarks, and a clip is made from whatever
// parameters the parse gave.
std::shared_ptr<AudioClip> renderSfxClip(std::string_view text, const std::string& path, const MixFormat& format,
                                         std::vector<std::string>& remarks) {
    SfxParseResult parsed = parseSfx(text, path);
    for (auto& m : parsed.messages) remarks.push_back(std::move(m));
    return std::make_shared<AudioClip>(clipNameOf(path), format.sampleRate, 1,
                                       renderSfx(parsed.params, format.sampleRate));
}

std::shared_ptr<AudioClip> renderTuneClip(std::string_view text, const std::string& path, const MixFormat& format,
                                          std::vector<std::string>& remarks) {
    TuneParseResult parsed = parseTune(text, path);
    for (auto& m : parsed.messages) remarks.push_back(std::move(m));
    return std::make_shared<AudioClip>(clipNameOf(path), format.sampleRate, 1, renderTune(parsed, format.sampleRate));
}

std::shared_ptr<AudioClip> loadAudioClip(Engine& engine, const std::string& path, std::string& error) {
    const std::string ext = extensionOf(path);
    // Checked before reading, so a wrong file type is reported without opening the file.
    if (ext != ".wav" && ext != ".sfx" && ext != ".tune") {
        error = path + ": not a sound file we read (use .wav, .sfx or .tune)";
        return nullptr;
    }
    auto bytes = engine.assets().readText(path, &error);
    if (!bytes) return nullptr;
    const Audio* audio = engine.system<Audio>();
    // Without a sound system the default format is used. A clip keeps the format it was loaded
    // with, even if the output changes later.
    const MixFormat format = audio ? audio->mixFormat() : MixFormat{};
    if (ext == ".wav") return decodeWav(*bytes, path, format, error);
    std::vector<std::string> remarks;
    auto clip = ext == ".tune" ? renderTuneClip(*bytes, path, format, remarks) : renderSfxClip(*bytes, path, format, remarks);
    // Logged here rather than put into error, because the load itself succeeded.
    for (const auto& r : remarks) engine.log().error(r);
    return clip;
}

}  // namespace rt
