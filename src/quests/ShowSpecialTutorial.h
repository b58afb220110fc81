#pragma once
// A hint outside the tutorial's steps, shown until the player has done once what it asks;
// the player's save keeps the solved ones. The one kind in the game asks the player to
// scroll a long window to its end: the hint then sits in the scrolled content between two
// margin graphics at the content's ends. It hides while any other hint shows, and it ends
// by removing its own object (solved, its window fits the screen, or already solved).
// Registered with Tutorial while its object is shown. Placed on the screens' templates.
#include "platform/core/Ref.h"
#include "quests/TutorialHint.h"
#include "quests/eSpecialTutorialStep.h"

class Renderer;
template <class T> class TypeBuilder;

class ShowSpecialTutorial : public TutorialHint {
public:
    // The redraw of a step change or of a visibility condition: no scroll check.
    void UpdateVisible() override { UpdateVisible(false); }
    // Applies the visibility; from the per-frame update it also runs the scroll check.
    void UpdateVisible(bool fromUpdate);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(TypeBuilder<ShowSpecialTutorial>& type);

    eSpecialTutorialStep step = eSpecialTutorialStep::none;
    bool solveOnScrollDownParent = false;
    // Graphics at the bottom and the top end of the scrolled content.
    Ref<Renderer> scrollCheckBottomMargin;
    Ref<Renderer> scrollCheckTopMargin;
    // The hint's own renderer, taken when the component is created.
    Ref<Renderer> r;

private:
    void ScrollCheck();
    void Remove();
};
