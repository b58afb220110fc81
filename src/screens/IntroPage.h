#pragma once
// The pages of the opening story in the scene "intro": three translated pages that fade
// in and out one after the other, with a next button and, on the first page, a skip
// button; after the last page the sea scene loads. A component of the intro's page.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
class TextMesh;
template <class T> class TypeBuilder;

class IntroPage : public Component {
public:
    // The next button: fades the page out and shows the next one (or leaves).
    void OnNext();
    // The skip button: remembers that the intro was skipped and leaves after one fast
    // fade-out.
    void SkipIntro();

    void Start() override;

    Ref<TextMesh> text;
    Ref<TextMesh> shadow;
    Ref<GameObject> next;
    Ref<GameObject> skip;
    int step = 0;           // the page shown, 0 before the first
    float speedAlpha = 1;   // alpha per second of the fades

    static constexpr int pages = 3;

    static void Describe(TypeBuilder<IntroPage>& type);

private:
    Routine Next();
    void SetAlpha(float alpha);
    float Alpha() const;
};
