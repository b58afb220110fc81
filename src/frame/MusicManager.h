#pragma once
// The background music: menu music outside the sea, exploration music at sea and on the
// treasure island, battle music while a fight goes on (20 s of real time after the last
// Battle call, checked every 6.23 s). Lists change with a fade-out and fade-in, the same
// list changes its track every four minutes, the music switch and volume of the settings
// are followed, and a full-screen ad silences it. One component with an audio source,
// placed in the scenes; the first instance survives scene loads. Real time throughout.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;
template <class T> class TypeBuilder;

enum class MusicType : int32_t { menu = 0, exploration = 1, battle = 2, home = 3 };

class MusicManager : public Component {
public:
    static constexpr float battleSeconds = 20;
    static constexpr float checkSeconds = 6.23f;
    static constexpr float sameListSeconds = 240;
    static constexpr float fadeInPerSecond = 0.3f;
    static constexpr float fadeOutPerSecond = 0.2f;

    // Battle music is due for the next 20 s of real time.
    static void Battle();
    static bool IsBattle();
    // No battle music due (before a scene load of the world map, and on request).
    static void Exploration();
    static void OnLoadingNewLevel() { Exploration(); }

    void Stop();
    void Resume();
    // Fades out to the list of the type (home keeps the current list).
    void SetType(MusicType type);
    // SetType when the type differs, or when the same list has played for 240 s.
    void SetTypeIfDifferent(MusicType type);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<std::shared_ptr<AudioClip>> clipMenu;
    std::vector<std::shared_ptr<AudioClip>> clipExploration;
    std::vector<std::shared_ptr<AudioClip>> clipBattle;
    // The current list; none until the first choice.
    const std::vector<std::shared_ptr<AudioClip>>* clip = nullptr;
    Ref<AudioSource> asrc;
    bool fadeIn = false;
    bool fadeOut = false;
    int lastClip = -1;
    float checkTime = 0;
    float lastChangeTime = 0;

    static inline Ref<MusicManager> instance;
    static inline MusicType clipType = MusicType::menu;
    static inline float battleTime = 0;

    static void ResetForTests();
    static void Describe(TypeBuilder<MusicManager>& type);

private:
    // A track of the current list other than the last, after a fade-out.
    void Play();
    void PlayIndex(int index);
    void ChooseList();
};
