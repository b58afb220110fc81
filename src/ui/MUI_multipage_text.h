#pragma once
// Shows a long text page by page: the text is wrapped by the line breaker on the same
// object, cut into lines and shown maxLines at a time, with next, previous and close
// buttons. A page line "<page_break>" ends a page early; a line holding "<center>"
// centres its page. A component on dialogue and help texts.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/TextMesh.h"

template <class T> class TypeBuilder;

class MUI_multipage_text : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Message "PrepareText": puts the text in and shows its first page.
    void PrepareText(const std::string& text);
    void SetTextInternal(std::string text);
    // Message "Next": the next page, or closing at the end when closeOnEnd.
    void Next();
    void Prev();
    void CloseNow();
    void ShowLines();
    // Only spaces, carriage returns and line feeds, or nothing.
    static bool IsEmpty(const std::string& line);

    int maxLines = 12;
    bool activateOnStart = false;
    bool resetOnOpen = false;
    bool closeOnEnd = false;
    bool translate = false;
    Ref<GameObject> buttonClose;
    Ref<GameObject> buttonPrev;
    Ref<GameObject> buttonNext;
    Ref<TextMesh> text;

    std::vector<std::string> lines;
    int lineToShow = 0;
    bool textPosOrgInitialized = false;
    Vector3 textPosOrg;
    TextAnchor anchorOrg = TextAnchor::UpperLeft;
    TextAlignment alignmentOrg = TextAlignment::Left;

    static void Describe(TypeBuilder<MUI_multipage_text>& type);

private:
    void FindText();
};
