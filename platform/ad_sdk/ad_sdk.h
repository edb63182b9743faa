// Stand-in for the mobile advertising SDK: banner views and interstitials, loaded with
// option-less requests, shown, hidden and destroyed, with a closed event. It serves house ads
// for the hub's own games and sections (no network): the banner is drawn along the bottom of
// the window (banner layer), a shown interstitial covers the window, the in-app browser
// included, with a close button (full-window ad layer) whose clicks the SDK reads from the
// frame's input itself. Both keep the pointer from what is beneath them while they are on
// screen. Fill rate, load latency and failures come from AdSdkSettings. Every call goes to the
// trace, channel "ads".
// Relies on the engine core (subsystems, trace, input, pointer blockers, screen, random) and
// platform/overlay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/input/pointer_blockers.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "platform/overlay/overlay_button.h"

namespace engine {
class Engine;
}

namespace platform::ad_sdk {

// One advertisement of our own: a game or section of the hub.
struct HouseAd {
    std::string headline;
    std::string tagline;
    engine::Color background{0.1f, 0.3f, 0.6f, 1.0f};
};

struct AdSdkSettings {
    // Share of loads that receive an ad, 0..1 (1: every load fills, 0: none does).
    double fillRate = 1.0;
    // Real seconds from a load request to its outcome; loads always finish in a later frame.
    double loadLatencySeconds = 0.5;
    // Every load fails (as with no network or an unknown ad unit).
    bool failLoads = false;
    // What the ads show; empty means the hub's built-in list.
    std::vector<HouseAd> houseAds;
};

// The adaptive banner spans the full width; its height follows the screen's height.
enum class AdSize { SmartBanner };
// The adaptive banner's height in pixels on a screen this many pixels high.
float BannerHeight(int screenHeight);
enum class AdPosition { Bottom };

// An ad request. The hub builds every request without options (no keywords, no test devices,
// no extras), so the record has nothing to set.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return {}; }
    };
};

struct AdEventArgs {
    std::string message;  // the failure reason for a failed load, empty otherwise
};

class AdSdk;

enum class LoadState { Idle, Loading, Loaded, Failed };

class BannerView {
public:
    // Registers with the engine's SDK (added on first use). A banner shows itself once it has
    // loaded, until Hide().
    static std::shared_ptr<BannerView> Create(engine::Engine& engine, std::string adUnitId, AdSize size,
                                              AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Removes the banner from the screen for good; later calls are ignored.
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId; }
    int Serial() const { return serial; }
    LoadState State() const { return state; }
    bool IsVisible() const { return visible && state == LoadState::Loaded && !destroyed; }
    bool IsDestroyed() const { return destroyed; }
    // Pixels, for the current screen size.
    engine::Rect Area() const;

    std::function<void(BannerView&, const AdEventArgs&)> onAdLoaded;
    std::function<void(BannerView&, const AdEventArgs&)> onAdFailedToLoad;

private:
    friend class AdSdk;
    BannerView(AdSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);
    std::string Name() const;

    AdSdk* sdk;
    std::string adUnitId;
    AdSize size;
    AdPosition position;
    int serial;
    LoadState state = LoadState::Idle;
    double dueRealTime = 0.0;
    bool willFill = false;
    bool visible = true;
    bool destroyed = false;
    size_t adIndex = 0;
};

class InterstitialAd {
public:
    using Listener = std::function<void(InterstitialAd& sender, const AdEventArgs& args)>;

    // Registers with the engine's SDK (added on first use). The SDK keeps only a weak
    // reference: an interstitial whose last owner lets go disappears from the screen.
    static std::shared_ptr<InterstitialAd> Create(engine::Engine& engine, std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    // True once a load has succeeded (and it has been neither shown nor destroyed).
    bool IsLoaded() const;
    // Covers the window until the user closes it; ignored unless loaded.
    void Show();
    // Takes it off the screen (without a closed event) and frees it; later calls are ignored.
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId; }
    int Serial() const { return serial; }
    LoadState State() const { return state; }
    bool IsShowing() const { return showing; }
    bool IsDestroyed() const { return destroyed; }

    // Listeners may destroy this interstitial and make new ones.
    void OnAdLoaded(Listener listener) { loaded.push_back(std::move(listener)); }
    void OnAdFailedToLoad(Listener listener) { failed.push_back(std::move(listener)); }
    void OnAdOpening(Listener listener) { opening.push_back(std::move(listener)); }
    void OnAdClosed(Listener listener) { closed.push_back(std::move(listener)); }

private:
    friend class AdSdk;
    InterstitialAd(AdSdk& sdk, std::string adUnitId);
    std::string Name() const;
    void Fire(const std::vector<Listener>& listeners, const AdEventArgs& args);

    AdSdk* sdk;
    std::string adUnitId;
    int serial;
    LoadState state = LoadState::Idle;
    double dueRealTime = 0.0;
    bool willFill = false;
    bool showing = false;
    bool shownOnce = false;
    bool destroyed = false;
    size_t adIndex = 0;
    std::vector<Listener> loaded, failed, opening, closed;
};

// The SDK's state in one engine: live ads, load timers, the overlays and their input.
class AdSdk : public engine::Subsystem {
public:
    explicit AdSdk(engine::Engine& engine);
    ~AdSdk() override;

    // The engine's SDK, added with default settings on first use.
    static AdSdk& Ensure(engine::Engine& engine);

    AdSdkSettings settings;

    // The overlays, for the renderer: the banner and the interstitial at their layers.
    engine::Painter& BannerPainter() { return bannerPainter; }
    engine::Painter& InterstitialPainter() { return interstitialPainter; }

    // The banner on screen now (the last visible one), or none.
    const BannerView* VisibleBanner() const;
    // The interstitial covering the window now, or none.
    const InterstitialAd* ShowingInterstitial() const;
    // The close button of a shown interstitial, in pixels.
    engine::Rect InterstitialCloseArea() const;
    const std::vector<HouseAd>& HouseAds() const;

    void OnFrameBegin(engine::Engine&) override;

private:
    friend class BannerView;
    friend class InterstitialAd;

    // One overlay: drawn at its layer, and taking the pointer where it is on screen.
    class LayerPainter : public engine::Painter, public engine::PointerBlocker {
    public:
        LayerPainter(AdSdk& sdk, int layer) : sdk(sdk), layer(layer) {}
        int Layer() const override { return layer; }
        void Paint(engine::DrawList& list) override;
        bool BlocksPointer(glm::vec2 screenPoint) const override;
        std::string BlockerName() const override;

    private:
        AdSdk& sdk;
        int layer;
    };

    void Record(const std::string& text);
    // Decides a new load's outcome and when it arrives.
    void ScheduleLoad(double& due, bool& willFill, size_t& adIndex);
    void PaintBanner(engine::DrawList& list) const;
    void PaintInterstitial(engine::DrawList& list) const;
    void CloseShowing(const std::shared_ptr<InterstitialAd>& ad);
    std::shared_ptr<InterstitialAd> Showing() const;

    engine::Engine& engine;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials;
    int nextSerial = 1;
    overlay::OverlayButton closeButton{engine::kFullWindowAdLayer};
    LayerPainter bannerPainter{*this, engine::kBannerLayer};
    LayerPainter interstitialPainter{*this, engine::kFullWindowAdLayer};
};

}  // namespace platform::ad_sdk
