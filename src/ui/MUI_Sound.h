#pragma once
// The process-wide player of the interface sounds (clicks of buttons, the back key, the
// cloud screens): a table of clips with their volume and pitch, played on the audio
// source of its object. The first one created survives scene loads; later ones destroy
// their own object.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;
template <class T> class TypeBuilder;

class MUI_Sound : public Component {
public:
    struct SoundParameters {
        std::shared_ptr<AudioClip> clip;
        float volume = 1;
        float pitch = 1;
    };

    // Plays interface sound n, unless the interface sounds are switched off.
    static void Play(int n);

    void Awake() override;
    void OnDestroy() override;

    std::vector<SoundParameters> soundParam;
    int clipToPlay = -1;
    Ref<AudioSource> source;
    static inline Ref<MUI_Sound> instance;

    static void ResetForTests() { instance = nullptr; }
    // Content gives the table as three lists of one length: "clips" (resource paths),
    // "volumes" and "pitches".
    static void Describe(TypeBuilder<MUI_Sound>& type);

private:
    void PlayNow();
    void SetClips(std::vector<std::shared_ptr<AudioClip>> clips);
    void SetVolumes(std::vector<float> volumes);
    void SetPitches(std::vector<float> pitches);
};
