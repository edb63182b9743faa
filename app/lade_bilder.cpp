#include "app/lade_bilder.h"

#include "app/deployment_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/web/web_subsystem.h"

namespace app {
namespace {

constexpr engine::Color kLoadingColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kLoadedColor{1.0f, 1.0f, 1.0f, 1.0f};
// The picture is 4096 x 2304. It fills the view's height of an orthographic camera (a
// perspective one: 10 world units), kDistance world units in front of it.
constexpr float kViewHeight = 10.0f;
constexpr float kDistance = 10.0f;
constexpr float kPictureAspect = 4096.0f / 2304.0f;

engine::web::WebClient& WebClientOf(engine::Engine& engine) {
    auto* web = engine.GetSubsystem<engine::web::WebSubsystem>();
    if (web == nullptr) web = &engine.AddSubsystem<engine::web::WebSubsystem>();
    return web->Client();
}

}  // namespace

void LadeBilder::OnFirstFrame() {
    if (url.empty()) {
        if (const auto* config = GetEngine().GetSubsystem<DeploymentConfig>()) url = config->GetString(kBackgroundPictureKey);
    }
    if (!dieseRenderer) engine::Log::Warning("LadeBilder on \"" + GetObject().name + "\" has no renderer to show the picture on");
    StartSequence(Download(url));
    if (engine::MeshRenderer* surface = dieseRenderer.Get()) surface->UniqueMaterial().SetColor("_Color", kLoadingColor);
}

engine::Sequence LadeBilder::Download(std::string address) {
    const std::shared_ptr<engine::web::PictureDownload> download = WebClientOf(GetEngine()).StartPicture({.url = address});
    // At least one frame passes, so a download that fails at once still ends after the red
    // colour was set and the surface ends white, as for any finished download.
    do {
        co_await engine::NextFrame();
    } while (!download->IsDone());

    engine::MeshRenderer* surface = dieseRenderer.Get();
    if (surface == nullptr) co_return;
    engine::Material& material = surface->UniqueMaterial();
    material.SetColor("_Color", kLoadedColor);
    // The web client logged the failure already (bad address, HTTP status, damaged picture);
    // what it yields then is no picture, and that is what the surface gets.
    material.mainTexture = download->Picture().Empty() ? nullptr : engine::Texture::FromImage(download->Picture());
}

engine::Object* AddRemoteBackground(engine::Engine& engine, const std::string& url) {
    std::string address = url;
    if (address.empty()) {
        if (const auto* config = engine.GetSubsystem<DeploymentConfig>()) address = config->GetString(kBackgroundPictureKey);
    }
    if (address.empty()) {
        engine::Log::Info(std::string("No background picture configured (") + kBackgroundPictureKey + "), the scene keeps its plain background");
        return nullptr;
    }
    engine::Camera* camera = engine.FindComponent<engine::Camera>();
    if (camera == nullptr) {
        engine::Object* cameraObject = engine.CreateObject("BackgroundCamera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
    }
    const float viewHeight = camera->orthographic ? 2.0f * camera->orthographicSize : kViewHeight;

    engine::Object* quad = engine.CreateObject("BackgroundPicture");
    quad->transform.localPosition = camera->GetTransform().Position() + glm::vec3(0.0f, 0.0f, kDistance);
    quad->transform.localScale = {viewHeight * kPictureAspect, viewHeight, 1.0f};
    auto* surface = quad->AddComponent<engine::MeshRenderer>();
    surface->mesh = engine::Mesh::CreateQuad();
    surface->material = engine::Material::Create();
    surface->sortingOrder = -1000;  // behind anything else the scene draws in the world
    auto* loader = quad->AddComponent<LadeBilder>();
    loader->url = address;
    loader->dieseRenderer = surface;
    return quad;
}

}  // namespace app
