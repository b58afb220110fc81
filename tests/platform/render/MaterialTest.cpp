/*
 * Checks how materials, renderers, shader globals and material files behave together. A Material
 * is a table of named values that is written and read back directly. Renderers hold shared
 * materials until material() or materials() swaps in private copies, and later writes on either
 * side show whether the two are really separate. The file tests write small JSON assets first,
 * then load them by path, because a loaded material is cached and handed out again as the same
 * object. Tests that count errors read the fixture's errors list, which is cleared where an
 * earlier step has already added to it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

class MaterialRecord : public RenderTest {};

TEST_F(MaterialRecord, PropertiesKeepTheirKindAndMissingOnesReadAsDefaults) {
    Material m("Custom/Bar");
    EXPECT_FALSE(m.HasProperty("_ProgressPos"));
    EXPECT_EQ(m.GetFloat("_ProgressPos"), 0);
    EXPECT_EQ(m.GetColor("_Color"), Color::clear);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    // An unset scale reads as one, not zero like the other defaults: a zero scale would squeeze
    // every texture coordinate onto a single point.
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2::one);

    m.SetFloat("_ProgressPos", 0.25f);
    m.SetInt("_Count", 7);
    // Without a name the colour goes to "_Color", which is why GetVector("_Color") finds it below.
    m.SetColor(Color{1, 0.5f, 0, 1});
    m.SetVector("_SunDir", Vector4{0, 1, 0, 0});
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetMainTexture(tex);
    m.SetTextureOffset("_MainTex", {0.1f, 0});
    m.SetTextureScale("_MainTex", {0.5f, 1});

    EXPECT_FLOAT_EQ(m.GetFloat("_ProgressPos"), 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Count"), 7);  // ints are floats
    // The float 0.25 is still present under this name; reading it as an int gives 0 because the
    // fraction is lost, not because the property is missing.
    EXPECT_EQ(m.GetInt("_ProgressPos"), 0);
    EXPECT_EQ(m.color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.GetVector("_Color"), (Vector4{1, 0.5f, 0, 1}));  // colours are vectors
    EXPECT_EQ(m.GetColor("_SunDir"), (Color{0, 1, 0, 0}));
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.1f, 0}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{0.5f, 1}));
    // Another kind under a name reads as missing; the last Set decides the kind.
    EXPECT_EQ(m.GetFloat("_Color"), 0);
    // "_SunDir" held a vector until here. The float replaces it, so the vector read falls back to
    // zero while HasProperty stays true: the name exists, only its kind has changed.
    m.SetFloat("_SunDir", 3);
    EXPECT_EQ(m.GetVector("_SunDir"), Vector4::zero);
    EXPECT_TRUE(m.HasProperty("_SunDir"));

    // 2000 is the queue of a material that never had one set. Values that are too large are
    // clamped, so 9000 reads as 5000, but -1 is not clamped to 0: it removes the override and 2000
    // shows again.
    EXPECT_EQ(m.renderQueue(), 2000);
    m.SetRenderQueue(3000);
    EXPECT_EQ(m.renderQueue(), 3000);
    m.SetRenderQueue(9000);
    EXPECT_EQ(m.renderQueue(), 5000);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), 2000);

    m.EnableKeyword("FOG_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("FOG_ON"));
    m.DisableKeyword("FOG_ON");
    // Disabling a keyword that was never enabled must do nothing, so callers need not check first.
    m.DisableKeyword("NEVER_SET");
    EXPECT_FALSE(m.IsKeywordEnabled("FOG_ON"));
}

TEST_F(MaterialRecord, CopyIsIndependent) {
    Material original("Custom/Sail");
    original.SetName("Sail");
    original.SetColor("_ColorS1", Color::red);
    original.EnableKeyword("SYMBOL");
    original.SetRenderQueue(2450);
    Material copy(original);
    EXPECT_EQ(copy.name(), "Sail");
    EXPECT_EQ(copy.shader(), "Custom/Sail");
    EXPECT_EQ(copy.GetColor("_ColorS1"), Color::red);
    EXPECT_TRUE(copy.IsKeywordEnabled("SYMBOL"));
    EXPECT_EQ(copy.renderQueue(), 2450);
    // Both writes go to the copy and both checks below read the original. They would fail if the
    // copy shared its property table or keyword set instead of duplicating them.
    copy.SetColor("_ColorS1", Color::blue);
    copy.DisableKeyword("SYMBOL");
    EXPECT_EQ(original.GetColor("_ColorS1"), Color::red);
    EXPECT_TRUE(original.IsKeywordEnabled("SYMBOL"));
}

// Copies that draw alike are told apart from those that do not (the window's renderer draws
// the parts of alike materials together).
TEST_F(MaterialRecord, CopiesWithTheSameValuesDrawAlike) {
    Material original("Custom/Sail");
    original.SetColor("_Color", Color::white);
    original.SetFloat("_HP", 1);
    // A null texture still makes an entry for "_MainTex". The texture offset change below
    // therefore alters an existing entry and does not add a new one.
    original.SetTexture("_MainTex", nullptr);
    Material copy(original);
    // The name is left out of the comparison. Otherwise renderer instances, which get a suffix on
    // their name, could never be drawn together with their source.
    copy.SetName("Sail (Instance)");
    EXPECT_TRUE(copy.SameValues(original));
    // Materials with the same values must also have the same hash, or a lookup by hash would miss
    // the match.
    EXPECT_EQ(copy.ValueHash(), original.ValueHash());
    // Each entry changes a single aspect. "_Extra" is set to 0, the same number a missing float
    // reads as, yet it must count as a difference because the entry now exists.
    const std::function<void(Material&)> changes[] = {
        [](Material& m) { m.SetFloat("_HP", 0.5f); },
        [](Material& m) { m.SetColor("_Color", Color::red); },
        [](Material& m) { m.SetTextureOffset("_MainTex", {0, 0.5f}); },
        [](Material& m) { m.SetFloat("_Extra", 0); },
        [](Material& m) { m.SetShader("Custom/Hull"); },
        [](Material& m) { m.SetRenderQueue(3000); },
        [](Material& m) { m.EnableKeyword("SYMBOL"); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy each time keeps the changes from adding up, so a failure belongs to the one
        // change whose index is printed. Hashes are not compared here, since unequal materials may
        // still share one.
        Material other(original);
        changes[i](other);
        EXPECT_FALSE(other.SameValues(original)) << "change " << i;
    }
}

class RendererMaterials : public RenderTest {
protected:
    // Makes a named material whose "_ProgressPos" starts at 0, so a test can tell when a later
    // write has reached it.
    std::shared_ptr<Material> Shared(const char* name) {
        auto m = std::make_shared<Material>("Custom/Bar");
        m->SetName(name);
        m->SetFloat("_ProgressPos", 0);
        return m;
    }
};

TEST_F(RendererMaterials, InstanceIsMadeOnFirstAccessAndLeavesTheSharedOneAlone) {
    auto bar = Shared("Bar");
    // Both renderers start on the same material. Only a asks for an instance; b stays as the
    // control that must keep following bar.
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(bar);
    b->SetSharedMaterial(bar);

    // Before the first material() access the renderer draws the shared one: changes to it
    // show through.
    bar->SetFloat("_ProgressPos", 0.3f);
    // The copy is taken at this call, not when the material was assigned, so it carries the 0.3
    // written just before and not the initial 0.
    auto own = a->material();
    EXPECT_NE(own, bar);
    EXPECT_EQ(own->name(), "Bar (Instance)");
    EXPECT_FLOAT_EQ(own->GetFloat("_ProgressPos"), 0.3f);
    EXPECT_EQ(a->material(), own);          // made once
    EXPECT_EQ(a->sharedMaterial(), own);    // the renderer now draws its instance

    own->SetFloat("_ProgressPos", 0.9f);
    EXPECT_FLOAT_EQ(bar->GetFloat("_ProgressPos"), 0.3f);
    EXPECT_EQ(b->sharedMaterial(), bar);
    // The split holds in both directions: this write reaches b, which still draws bar, but not the
    // instance, which keeps 0.9.
    bar->SetFloat("_ProgressPos", 0.5f);
    EXPECT_FLOAT_EQ(own->GetFloat("_ProgressPos"), 0.9f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_ProgressPos"), 0.5f);

    // Assigning a shared material again drops the instance; an assigned "own" one is kept.
    a->SetSharedMaterial(bar);
    EXPECT_NE(a->material(), bar);
    auto given = Shared("Given");
    a->SetMaterial(given);
    EXPECT_EQ(a->material(), given);
    EXPECT_EQ(a->material()->name(), "Given");

    // With no material assigned there is nothing to copy, so the result is null and no blank
    // material is invented.
    EXPECT_EQ(GameObject::Create("Empty")->AddComponent<MeshRenderer>()->material(), nullptr);
}

TEST_F(RendererMaterials, MaterialsCopiesEverySlotAndCopiesOfTheObjectMakeTheirOwn) {
    auto hull = Shared("Hull"), sail = Shared("Sail");
    GameObject* ship = GameObject::Create("Ship");
    auto* r = ship->AddComponent<MeshRenderer>();
    r->SetSharedMaterials({hull, sail});
    // One call replaces every slot with an instance. After that material() returns the instance in
    // slot 0, and sharedMaterials() lists the instances, no longer hull and sail.
    auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name(), "Hull (Instance)");
    EXPECT_EQ(own[1]->name(), "Sail (Instance)");
    EXPECT_EQ(r->material(), own[0]);
    EXPECT_EQ(r->sharedMaterials(), own);

    // The cloned renderer refers to the same material objects as the original, here the original's
    // instances. They count as shared for the clone, so its first material() call copies once more
    // and the suffix appears twice.
    GameObject* copy = Object::Instantiate(*ship);
    auto* cr = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(cr->sharedMaterial(), own[0]);  // draws what the original drew
    auto copyOwn = cr->material();
    EXPECT_NE(copyOwn, own[0]);
    EXPECT_EQ(copyOwn->name(), "Hull (Instance) (Instance)");
}

class ShaderGlobals : public RenderTest {};

TEST_F(ShaderGlobals, GlobalsKeepTheEngineKindsAndFindGivesOneRecordPerName) {
    // Globals convert like material properties: vectors and colours read as each other, an int
    // reads as a float, and the float 12.5 reads as the int 12.
    Shader::SetGlobalVector("_CameraRight", Vector4{1, 0, 0, 0});
    Shader::SetGlobalColor("_PalmLight", Color{0.2f, 0.4f, 0.6f, 0.8f});
    Shader::SetGlobalInt("_Quality", 3);
    Shader::SetGlobalFloat("_FogStart", 12.5f);
    auto noise = std::make_shared<Texture2D>(4, 4);
    Shader::SetGlobalTexture("_Noise", noise);

    EXPECT_EQ(Shader::GetGlobalVector("_CameraRight"), (Vector4{1, 0, 0, 0}));
    EXPECT_EQ(Shader::GetGlobalVector("_PalmLight"), (Vector4{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(Shader::GetGlobalColor("_CameraRight"), (Color{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Quality"), 3);
    EXPECT_EQ(Shader::GetGlobalInt("_FogStart"), 12);
    EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), noise);
    EXPECT_EQ(Shader::GetGlobalFloat("_NeverSet"), 0);
    EXPECT_EQ(Shader::GetGlobalTexture("_NeverSet"), nullptr);
    Shader::SetGlobalFloat("_FogStart", 20);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogStart"), 20);

    auto sea = Shader::Find("Custom/Sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->name(), "Custom/Sea");
    // The second lookup must return the same record, not an equal one, so shaders can be compared
    // by pointer.
    EXPECT_EQ(Shader::Find("Custom/Sea"), sea);
}

TEST_F(ShaderGlobals, FindRefusesAnEmptyName) {
    EXPECT_EQ(Shader::Find(""), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

class MaterialContent : public RenderTest {};

TEST_F(MaterialContent, LoadReadsEveryKindAndCachesPerPath) {
    // Load takes the path without ".mat.json", and the last part of the path becomes the
    // material's name. Short lists are filled up: the three numbers of "_Color" give opaque red,
    // and [0, 1] gives the vector (0, 1, 0, 0). "_MainTex" names no image, so its scale and offset
    // are kept, its texture is null, and no error is reported.
    WriteAsset("Materials/ProgressBar.mat.json", R"({
        "shader": "Custom/Progress", "renderQueue": 3000, "keywords": ["CLIP"],
        "floats": {"_ProgressPos": 0.5},
        "colors": {"_Color": [1, 0, 0], "_TintColor": [0, 1, 0, 0.5]},
        "vectors": {"_SunDir": [0, 1]},
        "textures": {"_MainTex": {"scale": [0.5, 1], "offset": [0.25, 0]}}})");
    auto m = Materials::Load("Materials/ProgressBar");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "ProgressBar");
    EXPECT_EQ(m->shader(), "Custom/Progress");
    EXPECT_EQ(m->renderQueue(), 3000);
    EXPECT_TRUE(m->IsKeywordEnabled("CLIP"));
    EXPECT_FLOAT_EQ(m->GetFloat("_ProgressPos"), 0.5f);
    EXPECT_EQ(m->color(), Color::red);
    EXPECT_EQ(m->GetColor("_TintColor"), (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(m->GetVector("_SunDir"), (Vector4{0, 1, 0, 0}));
    EXPECT_TRUE(m->HasProperty("_MainTex"));
    EXPECT_EQ(m->mainTexture(), nullptr);
    EXPECT_EQ(m->GetTextureScale("_MainTex"), (Vector2{0.5f, 1}));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));
    // A repeated load returns the same object, so a write to a loaded material is seen by everyone
    // who loads that path.
    EXPECT_EQ(Materials::Load("Materials/ProgressBar"), m);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MaterialContent, BadFilesGiveNoneAndBadValuesAreLeftOut) {
    WriteAsset("Materials/NotJson.mat.json", "{ shader: ");
    WriteAsset("Materials/NoShader.mat.json", R"({"floats": {"_A": 1}})");
    WriteAsset("Materials/BadValue.mat.json",
               R"({"shader": "S", "floats": {"_A": "one", "_B": 2}, "colors": {"_C": [1]}})");
    EXPECT_EQ(Materials::Load("Materials/Missing"), nullptr);
    EXPECT_EQ(Materials::Load("Materials/NotJson"), nullptr);
    EXPECT_EQ(Materials::Load("Materials/NoShader"), nullptr);
    // A path that climbs out of the asset folder is refused with an error, like the unusable
    // files.
    EXPECT_EQ(Materials::Load("../outside"), nullptr);
    EXPECT_GE(errors.size(), 4u);

    // The failures above left their own errors; without clearing them the count below would not be
    // that of BadValue alone.
    errors.clear();
    auto m = Materials::Load("Materials/BadValue");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->HasProperty("_A"));
    EXPECT_FALSE(m->HasProperty("_C"));
    EXPECT_FLOAT_EQ(m->GetFloat("_B"), 2);
    // One error for the text given to "_A" and one for the single number given to "_C". Each bad
    // value is dropped by itself, so "_B", which follows "_A", still loads.
    EXPECT_EQ(errors.size(), 2u);

    // A failure is not remembered: the file can appear later.
    WriteAsset("Materials/Missing.mat.json", R"({"shader": "Late"})");
    ASSERT_NE(Materials::Load("Materials/Missing"), nullptr);
}

TEST_F(MaterialContent, RendererMaterialsComeFromContentPaths) {
    WriteAsset("Materials/Hull.mat.json", R"({"shader": "Custom/Hull", "floats": {"_HP": 1}})");
    WriteAsset("Materials/Sail.mat.json", R"({"shader": "Custom/Sail"})");
    WriteAsset("Scenes/Harbour.scene.json", R"({"objects": [
        {"name": "Ship", "components": [
            {"type": "MeshRenderer", "materials": ["Materials/Hull", "Materials/Sail"],
             "sortingOrder": 3, "receiveShadows": false, "shadowCastingMode": 0}]}]})");
    // The scene is found by its bare name under Scenes, and its renderer lists materials by the
    // same paths that Materials::Load takes. The assets must be written before this call.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Harbour"));
    auto* r = GameObject::Find("Ship")->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    auto shared = r->sharedMaterials();
    ASSERT_EQ(shared.size(), 2u);
    // The renderer holds the cached object itself, not a copy of it.
    EXPECT_EQ(shared[0], Materials::Load("Materials/Hull"));
    EXPECT_EQ(shared[1]->shader(), "Custom/Sail");
    EXPECT_EQ(r->sortingOrder(), 3);
    EXPECT_FALSE(r->receiveShadows());
    EXPECT_EQ(r->shadowCastingMode(), ShadowCastingMode::Off);
    // The scene file gives no sorting layer, so this is the default, while the three settings
    // above come from the file.
    EXPECT_EQ(r->sortingLayerName(), "Default");

    // The write lands on a new instance in slot 0. Were it to reach the cached material, every
    // later load of "Materials/Hull" would start at 0.25 and not 1.
    r->material()->SetFloat("_HP", 0.25f);
    EXPECT_FLOAT_EQ(Materials::Load("Materials/Hull")->GetFloat("_HP"), 1);
    EXPECT_EQ(r->sharedMaterials()[1], shared[1]);  // only slot 0 was copied
    EXPECT_TRUE(errors.empty());
}
