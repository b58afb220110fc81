/*
 * Turns one string into wrapped lines and puts a page of them into a text mesh at a time.
 * SetTextInternal translates, wraps and splits the text, then ShowLines builds the page. The
 * shared cursor is lineToShow: on entry to ShowLines it is the first line of the page to show, on
 * return the first line of the following page. Next therefore just calls ShowLines again, while
 * Prev has to move the cursor back first.
 */
#include "ui/MUI_multipage_text.h"

#include <algorithm>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/StringUtil.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void MUI_multipage_text::FindText() {
    if (!text) text = GetComponent<TextMesh>();
}

void MUI_multipage_text::Awake() { FindText(); }

void MUI_multipage_text::Start() {
    if (activateOnStart && text) SetTextInternal(text->text());
}

// Goes back to the first page on each enabling if resetOnOpen is set; lines is empty until a text
// has been put in, and then nothing is drawn.
void MUI_multipage_text::OnEnable() {
    if (!resetOnOpen) return;
    lineToShow = 0;
    if (!lines.empty()) ShowLines();
}

void MUI_multipage_text::PrepareText(const std::string& newText) {
    // Looked up here too, so that the message also works before Awake has run.
    FindText();
    SetTextInternal(newText);
}

void MUI_multipage_text::SetTextInternal(std::string newText) {
    // ShowLines only switches buttons on, so a new text has to start with all three off.
    SetActive(buttonClose, false);
    SetActive(buttonNext, false);
    SetActive(buttonPrev, false);
    if (!text) return;
    if (translate) newText = Trl::Get(newText);
    text->SetText(newText);
    // Wrapped upright, so that the measured boxes are the text's own width.
    Transform* t = text->transform();
    const Quaternion rotation = t->rotation();
    t->SetRotation(Quaternion::identity);
    // The line breaker answers this message by wrapping the mesh's text in place, so the result is
    // read back from the mesh below. The rotation is restored only after that.
    text->gameObject()->SendMessage("BreakNow");
    t->SetRotation(rotation);
    lines = StringUtil::Split(text->text(), '\n');
    lineToShow = 0;
    ShowLines();
}

void MUI_multipage_text::Next() {
    if (!lines.empty() && lineToShow < static_cast<int>(lines.size())) ShowLines();
    else if (closeOnEnd) CloseNow();
}

void MUI_multipage_text::Prev() {
    lineToShow = std::max(0, lineToShow - 2 * maxLines);
    ShowLines();
}

void MUI_multipage_text::CloseNow() { gameObject()->SetActive(false); }

bool MUI_multipage_text::IsEmpty(const std::string& line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\r' || c == '\n'; });
}

void MUI_multipage_text::ShowLines() {
    if (!text) return;
    const int count = static_cast<int>(lines.size());
    const int from = lineToShow;
    int end = std::min(count, from + maxLines);
    std::string page;
    bool pageBreak = false, centre = false;
    for (int i = from; i < end; ++i) {
        std::string& line = lines[static_cast<size_t>(i)];
        if ((i == lineToShow || i == end - 1) && IsEmpty(line)) continue;
        // A marker on the page's first line is dropped without ending the page, and pageBreak then
        // keeps the next line from starting with a line feed. Further down it ends the page, and
        // end = i + 1 makes the next page start after the marker.
        if (StringUtil::Trim(line) == "<page_break>") {
            pageBreak = true;
            if (i == lineToShow) continue;
            end = i + 1;
            break;
        }
        if (size_t at = line.find("<center>"); at != std::string::npos) {
            // The tag is 8 characters long; the rest of the line stays as text.
            line.erase(at, 8);
            centre = true;
        }
        if (i != lineToShow && !pageBreak) page += '\n';
        page += line;
        pageBreak = false;
    }
    // With no lines, or a cursor past the last one, the page is empty and the cursor must not move
    // backwards.
    if (from >= end) end = from;
    lineToShow = end;
    text->SetText(page);

    Transform* t = text->transform();
    // Taken once, before the first change below, because a centred page overwrites the anchor, the
    // alignment and x. Pages that are not centred are put back from these values.
    if (!textPosOrgInitialized) {
        textPosOrgInitialized = true;
        textPosOrg = t->localPosition();
        anchorOrg = text->anchor();
        alignmentOrg = text->alignment();
    }
    if (centre) {
        text->SetAnchor(TextAnchor::UpperCenter);
        text->SetAlignment(TextAlignment::Center);
        Vector3 p = t->localPosition();
        t->SetLocalPosition({0, p.y, p.z});
    } else {
        text->SetAnchor(anchorOrg);
        text->SetAlignment(alignmentOrg);
        Vector3 p = t->localPosition();
        t->SetLocalPosition({textPosOrg.x, p.y, p.z});
    }

    // With 30 lines and maxLines 12 the cursor stands at 12, 24 and 30 after the three pages: the
    // first two offer next, the last offers close, and previous appears from the second on.
    if (lineToShow < count) SetActive(buttonNext, true);
    else SetActive(buttonClose, true);
    if (lineToShow > maxLines) SetActive(buttonPrev, true);
}

void MUI_multipage_text::Describe(TypeBuilder<MUI_multipage_text>& type) {
    type.Field("maxLines", &MUI_multipage_text::maxLines)
        .Field("activateOnStart", &MUI_multipage_text::activateOnStart)
        .Field("resetOnOpen", &MUI_multipage_text::resetOnOpen)
        .Field("closeOnEnd", &MUI_multipage_text::closeOnEnd)
        .Field("translate", &MUI_multipage_text::translate)
        .Field("buttonClose", &MUI_multipage_text::buttonClose)
        .Field("buttonPrev", &MUI_multipage_text::buttonPrev)
        .Field("buttonNext", &MUI_multipage_text::buttonNext)
        .Field("text", &MUI_multipage_text::text)
        .Message("PrepareText", &MUI_multipage_text::PrepareText)
        .Message("Next", &MUI_multipage_text::Next);
}

REGISTER_COMPONENT(MUI_multipage_text, Component)
