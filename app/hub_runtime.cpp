/*
 * Assembles the engine in dependency order: settings and backend first, then the configuration,
 * the subsystems, the overlays that read the configuration, and last the scene list. The engine
 * owns the subsystems, and the runtime keeps plain pointers to three of them for its accessors.
 * Boot starts a scene once all this is in place. The driver and the monkey are optional subsystems
 * added afterwards, and they reach the hub through callbacks built here.
 */
#include "app/hub_runtime.h"

#include <unistd.h>

#include <fstream>
#include <string_view>

#include "ads/ads_deployment.h"
#include "app/dont_destroy.h"
#include "catalogue/catalogue_deployment.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/core/app_files.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/press_check.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/web/web_subsystem.h"

namespace app {

HubRuntime::HubRuntime(const RuntimeOptions& options) {
    std::shared_ptr<engine::SettingsStore> settings = options.settings;
    // The settings file is opened only when the caller supplied no store, so a given store makes
    // dataDir irrelevant.
    if (!settings) settings = engine::SettingsStore::Open(engine::SettingsStore::DefaultFile(options.dataDir));
    engine::BackendOptions backendOptions;
    backendOptions.frameSeconds = options.frameSeconds;
    backendOptions.windowTitle = "Argëtim Shqip";
    engine = std::make_unique<engine::Engine>(std::move(settings), engine::MakeBackend(options.backend, backendOptions));
    engine->trace.SetEchoToStdout(options.echoTrace);
    // Seeded before any subsystem or scene exists, so whatever they draw from the engine's random
    // source follows from the given seed.
    if (options.seed) engine->random.Seed(*options.seed);

    engine::Log::Info("App files: " + engine::AssetsFolder().string());
    const std::filesystem::path configFile = options.configFile.empty() ? DeploymentConfig::DefaultFile() : options.configFile;
    // The reference returned is to the engine's own copy, so the pointer stays good as long as the
    // engine does. The ad and catalogue installs below read from it.
    config = &engine->AddSubsystem<DeploymentConfig>(DeploymentConfig::Load(configFile));
    engine->AddSubsystem<engine::web::WebSubsystem>();
    engine->AddSubsystem<engine::PhysicsWorld2D>();
    auto& audio = engine->AddSubsystem<engine::AudioSubsystem>();
    // Sound is heard only with a window; headless runs keep the null device, which the frame
    // clock drives, so they stay reproducible.
    if (std::string_view(engine->GetBackend().Name()) == "window") {
        // If no device can be opened, the null device stays in place and the run continues without
        // sound.
        if (auto device = engine::SdlAudioDevice::Open(audio.GetMixer())) audio.SetDevice(std::move(device));
    }
    // The UI lays out before the renderer paints it (subsystems render in the order added).
    ui = &engine::UiSystem::Ensure(*engine);
    renderer = &engine->AddSubsystem<engine::Renderer>(*engine);
    renderer->AddPainter(ui);
    // The ad and browser overlays draw above the UI; the offscreen browser starts nothing.
    ads::InstallAds(*engine, renderer, ads::ReadAdsDeployment(*config));
    catalogue::InstallCatalogue(*engine, renderer, catalogue::ReadCatalogueDeployment(*config));

    RegisterHubScenes(engine->scenes);
}

HubRuntime::~HubRuntime() {
    // The painter list must not outlive the UI system it points at.
    if (renderer && ui) renderer->RemovePainter(ui);
}

bool HubRuntime::Boot(const std::string& scene) {
    // Checked up front so that an unknown name is reported to the caller and the engine is never
    // booted with it.
    if (!engine->scenes.Contains(scene)) {
        engine::Log::Error("Scene '" + scene + "' couldn't be loaded because it is not in the build");
        return false;
    }
    engine->Boot(scene);
    return true;
}

// The callbacks capture this runtime by pointer. That holds because the class can't be copied or
// moved, and the driver that receives them belongs to the runtime's own engine.
engine::DriverProbes HubRuntime::Probes() {
    engine::DriverProbes probes;
    probes.aimClick = [this](engine::Object& object) {
        const engine::PressCheck check = engine::CheckPress(*engine, object);
        return engine::ClickAim{check.point, check.problem};
    };
    probes.centreOf = [this](engine::Object& object) { return engine::CentreOf(*engine, object); };
    probes.textOf = [](const engine::Object& object) -> std::optional<std::string> {
        const auto* text = object.GetComponentInChildren<engine::UiText>(true);
        // No value means the object has no text component, which differs from a component whose
        // text is empty.
        if (!text) return std::nullopt;
        return text->text;
    };
    probes.screenshot = [this](const std::filesystem::path& file, std::function<void(bool)> done) {
        Screenshot(file, std::move(done));
    };
    return probes;
}

engine::AutomationDriver& HubRuntime::AttachDriver(engine::Script script, std::ostream& out) {
    return engine->AddSubsystem<engine::AutomationDriver>(std::move(script), Probes(), out);
}

namespace {

// Resident memory from /proc (Linux); 0 where it cannot be read.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The second field counts resident pages; the first is read only to get past it. With
    // 4096-byte pages, 5000 resident pages give 20480000 bytes.
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

engine::Monkey& HubRuntime::AttachMonkey(const engine::MonkeyOptions& options, std::ostream& out) {
    engine::MonkeyProbes probes;
    probes.pressTargets = [](engine::Engine& e) {
        std::vector<engine::Object*> targets;
        for (engine::UiButton* button : e.FindComponents<engine::UiButton>()) {
            // Only interactable buttons are offered as targets; the list is rebuilt at each call,
            // so it follows scene changes.
            if (button->interactable) targets.push_back(&button->GetObject());
        }
        return targets;
    };
    probes.aimClick = Probes().aimClick;
    probes.homeScene = kMainScene;
    // Scenes are added in the order of HubSections(), and the button callback indexes the same
    // list, so index i names the same section in both. A section named "X" needs a button object
    // called "Button_X".
    for (const HubSection& section : HubSections()) probes.sectionScenes.emplace_back(section.startScene);
    probes.sectionButton = [](std::size_t index) { return std::string("Button_") + HubSections()[index].name; };
    probes.residentBytes = ResidentBytes;
    return engine->AddSubsystem<engine::Monkey>(options, std::move(probes), out);
}

void HubRuntime::Screenshot(const std::filesystem::path& file, std::function<void(bool)> done) {
    // A bare file name has an empty parent path, so there is no folder to create.
    if (file.has_parent_path()) {
        std::error_code ignored;
        // The overload with an error code doesn't throw; the request below is made even if the
        // folder couldn't be created.
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    renderer->RequestScreenshot(file, std::move(done));
}

}  // namespace app
