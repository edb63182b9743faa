/*
 * Serves house ads on the engine's real-time clock. A factory registers each ad with the engine's
 * single AdSdk through a weak reference, so the caller owns the ad and the SDK only watches it. A
 * load settles its outcome, due time and ad index at once, and OnFrameBegin later moves the state
 * to Loaded or Failed and calls the listeners. Painting and pointer blocking ask the same
 * visibility queries, so what is drawn and what takes the pointer agree.
 */
#include "platform/ad_sdk/ad_sdk.h"

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "platform/overlay/label.h"

namespace platform::ad_sdk {

namespace {

// Built on the first call and kept for the process, so the returned reference stays valid.
const std::vector<HouseAd>& BuiltInHouseAds() {
    static const std::vector<HouseAd> ads = {
        {"TV Shqip", "Kanalet shqiptare live", {0.55f, 0.1f, 0.15f, 1.0f}},
        {"Radio Shqip", "Stacionet e radios, live", {0.1f, 0.35f, 0.6f, 1.0f}},
        {"Sudoku", "A fresh puzzle every time", {0.15f, 0.45f, 0.3f, 1.0f}},
        {"Word Search", "Find the hidden words", {0.45f, 0.25f, 0.6f, 1.0f}},
        {"Memory", "Turn the cards, find the pairs", {0.7f, 0.45f, 0.1f, 1.0f}},
        {"Music", "Your playlist, streamed", {0.2f, 0.2f, 0.25f, 1.0f}},
    };
    return ads;
}

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kBadge{1.0f, 0.8f, 0.2f, 1.0f};

// The box is 1.6 times as wide as it is high: a height of 15 gives a 24 by 15 box with text of
// size 10.5.
void DrawBadge(engine::DrawList& list, float x, float y, float height) {
    const engine::Rect badge{x, y, height * 1.6f, height};
    list.AddQuad(badge, kBadge);
    list.AddText(overlay::Label("Ad", badge, height * 0.7f, {0, 0, 0, 1}, true));
}

// Drops entries whose last owner let go and those marked destroyed. A destroyed ad may still be
// held by its owner, but the flag is never cleared, so it needs no further tracking.
template <class T>
void Prune(std::vector<std::weak_ptr<T>>& list) {
    std::erase_if(list, [](const std::weak_ptr<T>& w) {
        auto ad = w.lock();
        return !ad || ad->IsDestroyed();
    });
}

}  // namespace

// --- BannerView -----------------------------------------------------------------------------

std::shared_ptr<BannerView> BannerView::Create(engine::Engine& engine, std::string adUnitId, AdSize size,
                                               AdPosition position) {
    AdSdk& sdk = AdSdk::Ensure(engine);
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<BannerView> made(new BannerView(sdk, std::move(adUnitId), size, position));
    sdk.banners.push_back(made);
    return made;
}

// The serial comes from a counter shared with interstitials, so no two ads of one SDK have the
// same number: banner#1 may be followed by interstitial#2.
BannerView::BannerView(AdSdk& owner, std::string unit, AdSize bannerSize, AdPosition bannerPosition)
    : sdk(&owner), adUnitId(std::move(unit)), size(bannerSize), position(bannerPosition), serial(owner.nextSerial++) {
    sdk->Record(Name() + " create unit=" + adUnitId + " size=SmartBanner position=Bottom");
}

std::string BannerView::Name() const { return "banner#" + std::to_string(serial); }

void BannerView::LoadAd(const AdRequest&) {
    sdk->Record(Name() + " load request=(no options)");
    if (destroyed) return;
    // Loading again restarts the wait with a new outcome. A banner already on screen disappears
    // meanwhile, because IsVisible() requires Loaded.
    state = LoadState::Loading;
    sdk->ScheduleLoad(dueRealTime, willFill, adIndex);
}

void BannerView::Show() {
    sdk->Record(Name() + " show");
    // Independent of the load state: a banner hidden while loading stays off the screen once
    // loaded, until Show().
    if (!destroyed) visible = true;
}

void BannerView::Hide() {
    sdk->Record(Name() + " hide");
    if (!destroyed) visible = false;
}

void BannerView::Destroy() {
    sdk->Record(Name() + " destroy");
    destroyed = true;
}

// The limits are inclusive: 400 gives 32 and 401 gives 50, 720 gives 50 and 721 gives 90.
float BannerHeight(int screenHeight) {
    // Short screens get the slim banner, tall ones the large one.
    return screenHeight <= 400 ? 32.0f : (screenHeight <= 720 ? 50.0f : 90.0f);
}

// Computed on each call, so it follows a resize. y grows upwards, so 0 is the bottom edge; a 1280
// by 720 screen gives 1280 by 50.
engine::Rect BannerView::Area() const {
    const engine::Screen& screen = sdk->engine.screen;
    return {0.0f, 0.0f, static_cast<float>(screen.Width()), BannerHeight(screen.Height())};
}

// --- InterstitialAd -------------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(engine::Engine& engine, std::string adUnitId) {
    AdSdk& sdk = AdSdk::Ensure(engine);
    std::shared_ptr<InterstitialAd> made(new InterstitialAd(sdk, std::move(adUnitId)));
    sdk.interstitials.push_back(made);
    return made;
}

InterstitialAd::InterstitialAd(AdSdk& owner, std::string unit)
    : sdk(&owner), adUnitId(std::move(unit)), serial(owner.nextSerial++) {
    sdk->Record(Name() + " create unit=" + adUnitId);
}

std::string InterstitialAd::Name() const { return "interstitial#" + std::to_string(serial); }

void InterstitialAd::LoadAd(const AdRequest&) {
    sdk->Record(Name() + " load request=(no options)");
    // An interstitial is good for one showing; after that a new object is needed, since further
    // loads are ignored.
    if (destroyed || shownOnce) return;
    state = LoadState::Loading;
    sdk->ScheduleLoad(dueRealTime, willFill, adIndex);
}

// Asking also writes a trace line, so polling this every frame fills the trace.
bool InterstitialAd::IsLoaded() const {
    const bool ready = state == LoadState::Loaded && !shownOnce && !destroyed;
    sdk->Record(Name() + " isLoaded=" + (ready ? "true" : "false"));
    return ready;
}

void InterstitialAd::Show() {
    if (state != LoadState::Loaded || shownOnce || destroyed) {
        sdk->Record(Name() + " show ignored (not loaded)");
        return;
    }
    // Only one interstitial covers the window at a time. The refused ad keeps its Loaded state and
    // can be shown later.
    if (sdk->Showing()) {
        sdk->Record(Name() + " show ignored (another ad is showing)");
        return;
    }
    sdk->Record(Name() + " show");
    showing = true;
    shownOnce = true;
    // All interstitials share one close button, so it is reset before this one takes the screen.
    sdk->closeButton.Reset();
    // Fired after the flags are set, so a listener sees the ad as showing, and a Destroy() from
    // within is not overwritten.
    Fire(opening, {});
}

void InterstitialAd::Destroy() {
    sdk->Record(Name() + " destroy");
    destroyed = true;
    showing = false;
}

void InterstitialAd::Fire(const std::vector<Listener>& listeners, const AdEventArgs& args) {
    // Copied: a listener may add listeners or drop this ad.
    const std::vector<Listener> calls = listeners;
    for (const Listener& call : calls) {
        // Calling an empty std::function would throw, so empty listeners are passed over.
        if (call) call(*this, args);
    }
}

// --- AdSdk ----------------------------------------------------------------------------------

AdSdk::AdSdk(engine::Engine& owner) : engine(owner) {
    engine.pointerBlockers.Add(bannerPainter);
    engine.pointerBlockers.Add(interstitialPainter);
}

// The painters are members, so they must leave the engine's blocker list before they are destroyed
// with this object.
AdSdk::~AdSdk() {
    engine.pointerBlockers.Remove(bannerPainter);
    engine.pointerBlockers.Remove(interstitialPainter);
}

AdSdk& AdSdk::Ensure(engine::Engine& engine) {
    if (AdSdk* existing = engine.GetSubsystem<AdSdk>()) return *existing;
    return engine.AddSubsystem<AdSdk>(engine);
}

void AdSdk::Record(const std::string& text) { engine.trace.Record("ads", text); }

// Never empty, which the modulo in the paint methods relies on.
const std::vector<HouseAd>& AdSdk::HouseAds() const {
    return settings.houseAds.empty() ? BuiltInHouseAds() : settings.houseAds;
}

void AdSdk::ScheduleLoad(double& due, bool& willFill, size_t& adIndex) {
    const double fill = std::clamp(settings.fillRate, 0.0, 1.0);
    // Drawn even when the outcome is already certain, so the settings don't change how many random
    // values a load uses.
    const float roll = engine.random.Value();
    willFill = !settings.failLoads && (fill >= 1.0 || (fill > 0.0 && roll < fill));
    // A negative latency counts as zero. With a latency of 0.5, a load requested at 12.0 is due at
    // 12.5.
    due = engine.time.RealTime() + std::max(0.0, settings.loadLatencySeconds);
    adIndex = static_cast<size_t>(engine.random.Range(0, static_cast<int>(HouseAds().size())));
}

// Returns shared ownership, so the ad outlives whatever its listeners do while the caller holds
// the result.
std::shared_ptr<InterstitialAd> AdSdk::Showing() const {
    for (const auto& weak : interstitials) {
        auto ad = weak.lock();
        if (ad && ad->showing && !ad->destroyed) return ad;
    }
    return nullptr;
}

// Searches from the newest, so an older banner reappears when the newer one is hidden. The raw
// pointer is valid only while an owner keeps the banner.
const BannerView* AdSdk::VisibleBanner() const {
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        auto banner = it->lock();
        if (banner && banner->IsVisible()) return banner.get();
    }
    return nullptr;
}

const InterstitialAd* AdSdk::ShowingInterstitial() const { return Showing().get(); }

engine::Rect AdSdk::InterstitialCloseArea() const {
    return overlay::CornerCloseArea(engine.screen.Width(), engine.screen.Height());
}

// The flag is cleared before the listeners run, so one of them can show another interstitial
// without Show() refusing it.
void AdSdk::CloseShowing(const std::shared_ptr<InterstitialAd>& ad) {
    ad->showing = false;
    Record(ad->Name() + " closed");
    ad->Fire(ad->closed, {});
}

void AdSdk::OnFrameBegin(engine::Engine&) {
    Prune(banners);
    Prune(interstitials);
    const double now = engine.time.RealTime();
    const AdEventArgs noFill{"No fill"};

    // Walks a copy, because a listener may create a banner and grow the list, which would
    // invalidate the iteration. The new one is looked at next frame.
    for (const auto& weak : std::vector(banners)) {
        auto banner = weak.lock();
        if (!banner || banner->destroyed || banner->state != LoadState::Loading || banner->dueRealTime > now) continue;
        // Set before the listener runs, so a LoadAd() made from it puts the banner back to Loading
        // and is not overwritten.
        banner->state = banner->willFill ? LoadState::Loaded : LoadState::Failed;
        Record(banner->Name() + (banner->willFill ? " loaded" : " failed to load: No fill"));
        auto& listener = banner->willFill ? banner->onAdLoaded : banner->onAdFailedToLoad;
        if (listener) listener(*banner, banner->willFill ? AdEventArgs{} : noFill);
    }
    for (const auto& weak : std::vector(interstitials)) {
        auto ad = weak.lock();
        if (!ad || ad->destroyed || ad->state != LoadState::Loading || ad->dueRealTime > now) continue;
        ad->state = ad->willFill ? LoadState::Loaded : LoadState::Failed;
        Record(ad->Name() + (ad->willFill ? " loaded" : " failed to load: No fill"));
        ad->Fire(ad->willFill ? ad->loaded : ad->failed, ad->willFill ? AdEventArgs{} : noFill);
    }

    // Checked after the loads, so an interstitial shown from a loaded listener already takes input
    // in this frame.
    if (auto shown = Showing()) {
        // The back key closes a full-window ad, as on a phone, and goes no further.
        const bool back = engine.input.ConsumeKeyDown(engine::Key::Back);
        // Update comes first in the condition: after a true back it would be skipped, and the
        // button would miss this frame's input.
        if (closeButton.Update(engine.input, engine.pointerBlockers, InterstitialCloseArea()) || back) CloseShowing(shown);
    } else {
        closeButton.Reset();
    }
}

void AdSdk::LayerPainter::Paint(engine::DrawList& list) {
    if (layer == engine::kBannerLayer) {
        sdk.PaintBanner(list);
    } else {
        sdk.PaintInterstitial(list);
    }
}

bool AdSdk::LayerPainter::BlocksPointer(glm::vec2 screenPoint) const {
    if (layer == engine::kBannerLayer) {
        // Only the banner's strip takes the pointer; the rest of the window stays usable.
        const BannerView* banner = sdk.VisibleBanner();
        return banner && banner->Area().Contains(screenPoint);
    }
    // A shown interstitial covers the whole window.
    return sdk.Showing() != nullptr;
}

std::string AdSdk::LayerPainter::BlockerName() const {
    return layer == engine::kBannerLayer ? "AdBanner" : "AdInterstitial";
}

void AdSdk::PaintBanner(engine::DrawList& list) const {
    const BannerView* banner = VisibleBanner();
    if (!banner) return;
    // The list may have become shorter since the load chose the index: index 5 in a list of 2
    // becomes 1.
    const HouseAd& ad = HouseAds()[banner->adIndex % HouseAds().size()];
    const engine::Rect area = banner->Area();
    list.AddQuad(area, ad.background);
    const float pad = area.height * 0.12f;
    // For a banner 50 high the padding is 6 and the badge 15 high at y 29, so its top is 6 below
    // the banner's.
    DrawBadge(list, pad, area.height - pad - area.height * 0.3f, area.height * 0.3f);
    list.AddText(overlay::Label(ad.headline + "  -  " + ad.tagline,
                                {area.height * 0.6f, 0.0f, area.width - area.height * 0.8f, area.height},
                                // Narrow screens get a smaller line, so it stays on one.
                                std::min(area.height * 0.42f, area.width * 0.036f), kWhite, true));
}

// Positions are fractions of the window with y upwards, while text is sized by the shorter side so
// that it suits both portrait and landscape.
void AdSdk::PaintInterstitial(engine::DrawList& list) const {
    auto shown = Showing();
    if (!shown) return;
    const HouseAd& ad = HouseAds()[shown->adIndex % HouseAds().size()];
    const float w = static_cast<float>(engine.screen.Width());
    const float h = static_cast<float>(engine.screen.Height());
    const float unit = std::min(w, h);
    list.AddQuad({0.0f, 0.0f, w, h}, ad.background);
    // A faint panel from 0.3 to 0.7 of the height; the headline and tagline both lie within it.
    list.AddQuad({w * 0.08f, h * 0.3f, w * 0.84f, h * 0.4f}, {1.0f, 1.0f, 1.0f, 0.12f});
    list.AddText(overlay::Label(ad.headline, {0.0f, h * 0.52f, w, h * 0.12f}, unit * 0.11f, kWhite, true));
    list.AddText(overlay::Label(ad.tagline, {w * 0.1f, h * 0.38f, w * 0.8f, h * 0.1f}, unit * 0.055f, kWhite));
    const engine::Rect action{w * 0.3f, h * 0.16f, w * 0.4f, h * 0.07f};
    list.AddQuad(action, kWhite);
    list.AddText(overlay::Label("Luaj tani", action, unit * 0.06f, ad.background, true));
    DrawBadge(list, unit * 0.04f, h - unit * 0.1f, unit * 0.05f);
    // Drawn last, above the rest, and in the same rectangle that OnFrameBegin tests for clicks.
    overlay::DrawCloseButton(list, InterstitialCloseArea(), {0.0f, 0.0f, 0.0f, 0.55f}, kWhite);
}

}  // namespace platform::ad_sdk
