// Cost of one rendered frame offscreen at 540 x 960 on the GL device: 500 textured sprites
// over a road of 200 three-face-colour boxes seen in perspective from above and behind. The
// world pass alone (collecting, sorting, no pixels) is measured separately. For one core:
// LP_NUM_THREADS=0 taskset -c 2 render_bench (llvmpipe then rasterises in this thread).
#include <benchmark/benchmark.h>

#include "engine/backend/offscreen/offscreen_backend.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"

namespace {

using namespace engine;

void BuildScene(Engine& e) {
    Object* cam = e.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 9, -9};
    cam->transform.SetLocalEulerAngles({35, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = false;

    auto boxMesh = Mesh::CreateBox();
    auto blockMaterial = Material::Create(MaterialShading::FaceColors);
    blockMaterial->SetColor("_TopColor", {0.9f, 0.8f, 0.3f, 1});
    blockMaterial->SetColor("_LeftColor", {0.6f, 0.5f, 0.2f, 1});
    blockMaterial->SetColor("_FrontColor", {0.7f, 0.6f, 0.25f, 1});
    // A zigzag road: runs of five boxes forward, then five sideways.
    glm::vec3 at{0.0f};
    for (int i = 0; i < 200; ++i) {
        Object* o = e.CreateObject("Road");
        o->transform.localPosition = at;
        o->transform.localScale = {1, 0.5f, 1};
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = boxMesh;
        r->material = blockMaterial;
        at += (i / 5) % 2 == 0 ? glm::vec3(0, 0, 1) : glm::vec3((i / 10) % 2 == 0 ? 1.0f : -1.0f, 0, 0);
    }

    auto texture = Texture::Solid(32, 32, Color(1.0f));
    auto sprite = Sprite::Create(texture, 64.0f);
    for (int i = 0; i < 500; ++i) {
        Object* o = e.CreateObject("Sprite");
        o->transform.localPosition = {static_cast<float>(i % 25) * 0.6f - 7.0f, 1.0f + static_cast<float>(i / 25) * 0.4f,
                                      static_cast<float>(i % 7)};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->color = {static_cast<float>(i % 5) / 5.0f, 0.5f, 1.0f, 0.8f};
        r->sortingOrder = i % 3;
    }
}

void BM_OffscreenFrameSpritesAndBoxRoad(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine e(SettingsStore::OpenInMemory(), OffscreenBackend::Create());
    e.AddSubsystem<Renderer>(e);
    BuildScene(e);
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
}
BENCHMARK(BM_OffscreenFrameSpritesAndBoxRoad)->Unit(benchmark::kMicrosecond);

void BM_WorldPassSpritesAndBoxRoad(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine e(SettingsStore::OpenInMemory(), std::make_unique<HeadlessBackend>());
    Renderer& renderer = e.AddSubsystem<Renderer>(e);
    BuildScene(e);
    Camera* camera = Camera::Main(e);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        renderer.DrawWorld(e, *camera, list);
        benchmark::DoNotOptimize(list.Items().data());
    }
}
BENCHMARK(BM_WorldPassSpritesAndBoxRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
