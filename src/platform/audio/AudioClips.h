#pragma once
// The audio clips of content, by resource path ("Sounds/land_ho", "VO_RU/Combat/fire"):
// loaded on first use from the assets folder (see platform/io/Resources.h) and cached for
// the life of the process, so every load of one file gives the same clip. Game thread only.
//
// A clip is a ".wav" file (RIFF WAVE with PCM or float samples; only its header is read), an
// ".ogg" file (Ogg Vorbis; its stream headers read with libsndfile) or a ".clip.json"
// description {"length": 2.5, "frequency": 44100, "channels": 1} for sounds
// we do not ship as audio ("frequency" defaults to 44100 and "channels" to 1). The clip's
// name is the last segment of the path.
#include <memory>
#include <string_view>

class AudioClip;

class AudioClips {
public:
    // None, without a log line, when there is no such resource (callers probe and report
    // it themselves); none with an error in the log for a file that is not a valid clip.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
};

// Content names clips by resource path (see TypeBuilder.h).
template <class T> struct ContentLoader;
template <> struct ContentLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& path) { return AudioClips::Load(path); }
};
