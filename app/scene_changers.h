// Scene changers: button targets with one operation, ChangeScene(sceneName). They differ only
// in what they do after requesting the load: ask for an interstitial, then set landscape-left.
//   HyrjaMeRekllam, StartIlahi: load only.   StartRadio: load, interstitial.
//   StartLandscape: load, interstitial, landscape-left.   RotationLandscape: load, landscape-left.
// Relies on the engine's scene registry and screen, and on app/interstitial.h.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace app {

class HyrjaMeRekllam : public engine::Component {
public:
    void ChangeScene(const std::string& sceneName);
};

class StartIlahi : public engine::Component {
public:
    void ChangeScene(const std::string& sceneName);
};

class StartRadio : public engine::Component {
public:
    void ChangeScene(const std::string& sceneName);
};

class StartLandscape : public engine::Component {
public:
    void ChangeScene(const std::string& sceneName);
};

class RotationLandscape : public engine::Component {
public:
    void ChangeScene(const std::string& sceneName);
};

}  // namespace app
