// Wrapping texts to a width, headless, in the fonts of the game: a paragraph of 1200
// characters in DejaVu Sans (word mode, justified) and 600 ideographs in Noto Sans CJK SC
// (character mode). "Cold" makes a new line breaker each time, so every distinct
// character is measured once through the text mesh; "warm" wraps again with the widths
// cached, as a screen does when its text changes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_LineBreak.h"

namespace {

std::string Latin() {
    std::string text;
    while (text.size() < 1200) text += "Trade goods between towns: buy where they are cheap, sell where they are dear. ";
    return text;
}

std::string Chinese() {
    const char* phrase = "在城镇之间贸易货物便宜的地方买进昂贵的地方卖出";
    std::string text;
    for (int i = 0; i < 26; ++i) text += phrase;
    return text;
}

GameObject* TextObject(const char* font) {
    GameObject* go = GameObject::Create("Text");
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->SetFont(Font::Load(font));
    mesh->SetCharacterSize(0.1f);
    go->AddComponent<MeshRenderer>();
    return go;
}

void Wrap(benchmark::State& state, const char* font, const std::string& text, bool chinese,
          bool cold) {
    Engine::Get().ResetForTests();
    MUI_data::lineBreakCH = chinese;
    GameObject* go = TextObject(font);
    auto* lb = go->AddComponent<MUI_setup_LineBreak>();
    lb->wantedWidth = 6;
    lb->justifyLines = !chinese;
    auto* mesh = go->GetComponent<TextMesh>();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            Object::DestroyImmediate(lb);
            state.ResumeTiming();
            lb = go->AddComponent<MUI_setup_LineBreak>();
            lb->wantedWidth = 6;
            lb->justifyLines = !chinese;
        }
        mesh->SetText(text);
        lb->BreakNow();
        benchmark::DoNotOptimize(mesh->text().size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    MUI_data::lineBreakCH = false;
    Engine::Get().ResetForTests();
}

void BM_WrapLatinWarm(benchmark::State& s) { Wrap(s, "DejaVuSans", Latin(), false, false); }
void BM_WrapLatinCold(benchmark::State& s) { Wrap(s, "DejaVuSans", Latin(), false, true); }
void BM_WrapChineseWarm(benchmark::State& s) { Wrap(s, "NotoSansCJKsc-Regular", Chinese(), true, false); }
void BM_WrapChineseCold(benchmark::State& s) { Wrap(s, "NotoSansCJKsc-Regular", Chinese(), true, true); }

BENCHMARK(BM_WrapLatinWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapLatinCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapChineseWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapChineseCold)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
