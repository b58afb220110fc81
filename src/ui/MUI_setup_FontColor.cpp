/*
 * Copies the colour once, in Start, so a later change of the mesh's colour does not reach the
 * material; without a mesh, renderer or material nothing happens.
 */
#include "ui/MUI_setup_FontColor.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

void MUI_setup_FontColor::Start() {
    TextMesh* mesh = GetComponent<TextMesh>();
    Renderer* renderer = GetComponent<Renderer>();
    if (!mesh || !renderer) return;
    if (auto material = renderer->material()) material->SetColor("_Color", mesh->color());
}

REGISTER_COMPONENT(MUI_setup_FontColor, Component)
