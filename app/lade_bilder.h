// LadeBilder: downloads a large picture from the web once per start and puts it on a surface
// of the scene (a background). The surface shows red while the picture loads, then white with
// the picture once the download has finished, whatever its outcome: a failed download or a
// picture that cannot be decoded leaves the surface white without a picture, and the web
// client's log line says why. Relies on engine/web (picture downloads, WebSubsystem),
// engine/render (MeshRenderer, Material, Texture) and the deployment configuration.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"

namespace engine {
class Engine;
class MeshRenderer;
class Object;
}  // namespace engine

namespace app {

// Deployment configuration key of the background picture's address (a 4096 x 2304 PNG).
inline constexpr const char* kBackgroundPictureKey = "app.backgroundPictureUrl";

class LadeBilder : public engine::Component {
public:
    // The picture to download; empty takes the deployment configuration's kBackgroundPictureKey.
    std::string url;
    // The surface whose material shows the picture; it gets a material of its own, so surfaces
    // sharing the scene's material keep theirs.
    engine::Handle<engine::MeshRenderer> dieseRenderer;

protected:
    void OnFirstFrame() override;

private:
    engine::Sequence Download(std::string address);
};

// A scene background showing the remote picture: a quad "BackgroundPicture" with a LadeBilder
// in front of the scene's camera (one tagged "MainCamera" is made when the scene has none),
// filling the view's height at the picture's 16:9 aspect, so it covers a portrait view (sides
// cropped) and a landscape one. UI canvases draw over it. `url` empty takes the deployment
// configuration's; when neither gives an address nothing is added (logged) and none is returned.
engine::Object* AddRemoteBackground(engine::Engine& engine, const std::string& url = {});

}  // namespace app
