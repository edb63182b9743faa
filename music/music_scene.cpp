// Index: assets and configuration; widgets; the row template; the scene.
#include "music/music_scene.h"


#include "app/back_to_main_scene.h"
#include "app/deployment_config.h"
#include "app/menu_widgets.h"
#include "app/orientation_starters.h"
#include "app/rotators.h"
#include "app/scene_changers.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/app_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_event_trigger.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"
#include "music/music_art.h"
#include "music/music_info_manager.h"
#include "music/music_player.h"
#include "music/music_time.h"
#include "music/particles_random_color.h"
#include "music/play_list.h"
#include "music/play_list_item.h"
#include "music/sound_icon_manager.h"
#include "music/speakers.h"
#include "music/spectrums_manager.h"
#include "music/ui_events.h"

namespace music {
namespace fs = std::filesystem;
namespace widgets = app::widgets;
using engine::Color;
using engine::Object;
using engine::RectOf;
using engine::UiRect;

// --- assets and configuration ---------------------------------------------------------------

namespace {

// One row of the built-in table. `file` is relative to the music folder, `name` is shown to the
// user and `color` goes into the clip's picture. Plain pointers let the table be constexpr.
struct BuiltInPiece {
    const char* file;
    const char* name;
    Color color;
};

// Our own pieces, made by scripts/generate_music.sh.
constexpr BuiltInPiece kBuiltIn[] = {
    {"morning_walk.mp3", "Morning Walk", {0.85f, 0.45f, 0.15f, 1.0f}},
    {"evening_lake.mp3", "Evening Lake", {0.20f, 0.45f, 0.80f, 1.0f}},
    {"mountain_dance.mp3", "Mountain Dance", {0.75f, 0.15f, 0.20f, 1.0f}},
    {"city_lights.mp3", "City Lights", {0.55f, 0.25f, 0.75f, 1.0f}},
    {"quiet_rain.mp3", "Quiet Rain", {0.20f, 0.60f, 0.45f, 1.0f}},
};
// Shared by the streamed clips, because the configuration gives them a name and an address but no
// colour.
constexpr Color kStreamedColor{0.30f, 0.55f, 0.60f, 1.0f};

}  // namespace

fs::path MusicAssetsFolder() { return engine::AssetsFolder() / "music"; }

// Pairs the two configured lists by position: the first name belongs to the first address, and so
// on. Leaving out an entry in the middle of one list therefore shifts the pairs after it.
std::vector<StreamedClip> ReadStreamedClips(const engine::Engine& engine) {
    const auto* config = engine.GetSubsystem<app::DeploymentConfig>();
    // Without a configuration the scene still works, with the built-in clips alone.
    if (!config) return {};
    const std::vector<std::string> names = config->GetStringList("music.streamedClipNames");
    const std::vector<std::string> urls = config->GetStringList("music.streamedClipUrls");
    if (names.size() != urls.size()) {
        engine::Log::Warning("Deployment configuration: music.streamedClipNames has " + std::to_string(names.size()) +
                             " entries and music.streamedClipUrls " + std::to_string(urls.size()) +
                             "; the extra ones are left out");
    }
    std::vector<StreamedClip> clips;
    // Stops at the shorter list: 3 names and 2 addresses give 2 clips, and the third name is
    // dropped.
    for (size_t i = 0; i < std::min(names.size(), urls.size()); ++i) clips.push_back({names[i], urls[i]});
    return clips;
}

// Builds the player's list, built-in pieces first and streamed ones after. The position here is
// the index the player and the playlist rows use, so with five pieces the first streamed clip has
// index 5, and the piece at the top of the table is the one set up at start when shuffle is off.
std::vector<MusicClip> MusicSceneClips(const engine::Engine& engine) {
    std::vector<MusicClip> clips;
    const fs::path folder = MusicAssetsFolder();
    for (const BuiltInPiece& piece : kBuiltIn) {
        MusicClip clip;
        clip.name = piece.name;
        clip.icon = art::ClipPicture(piece.color);
        const fs::path file = folder / piece.file;
        // With an error_code the check gives false on a file system error instead of throwing, so
        // an unreadable folder ends in the warning below.
        std::error_code error;
        // A missing file leaves the clip without audio, which the player reports when it is set up.
        if (fs::is_regular_file(file, error)) {
            clip.audioClip = engine::AudioClip::Load(file, engine::AudioType::Mpeg);
        } else {
            engine::Log::Warning("Built-in music clip " + file.string() + " is missing");
        }
        // Added even when the file is missing, so the numbering of the later clips does not depend
        // on which files are there.
        clips.push_back(std::move(clip));
    }
    for (const StreamedClip& streamed : ReadStreamedClips(engine)) {
        MusicClip clip;
        // audioClip stays null for a streamed clip; the player asks the clip's row to load it when
        // the clip is set up.
        clip.type = MusicClip::Type::URL;
        clip.name = streamed.name;
        clip.url = streamed.url;
        clip.icon = art::ClipPicture(kStreamedColor);
        clips.push_back(std::move(clip));
    }
    return clips;
}

// --- widgets --------------------------------------------------------------------------------

namespace {

// Rows are a little lighter than the panel they lie on, so they stand out from it.
constexpr Color kPanel{0.12f, 0.13f, 0.19f, 1.0f};
constexpr Color kRow{0.16f, 0.17f, 0.24f, 1.0f};
constexpr Color kAccent{0.80f, 0.07f, 0.10f, 1.0f};
// The bare slider track. The download progress is lighter and lies on it, and the accent colour of
// the slider's fill covers both.
constexpr Color kTrack{0.28f, 0.29f, 0.36f, 1.0f};
constexpr Color kProgress{0.45f, 0.47f, 0.58f, 1.0f};

// Both anchors on one point give a rectangle of fixed size that does not stretch with its parent.
// `position` is the offset from that point, in reference pixels: anchor {1, 0} with x -120 lies
// 120 left of the parent's right edge.
UiRect& Place(UiRect& rect, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0}) {
    return rect.SetAnchors(anchor, anchor).SetSize(size).SetPosition(position);
}

// The sprite may be null: the info panel's icon gets its sprite later from ApplyInfo, and the
// download bar is a plain colour.
engine::UiImage& AddImage(engine::Engine& e, const std::string& name, Object* parent, std::shared_ptr<engine::Sprite> sprite,
                          Color color = widgets::kWhite) {
    auto* image = engine::AddPanel(e, name, parent, color).GetObject().GetComponent<engine::UiImage>();
    image->sprite = std::move(sprite);
    // Right for icons. A caller that wants the image to fill its rectangle, such as a slider
    // handle or the download bar, has to turn it off again.
    image->preserveAspect = true;
    return *image;
}

// An icon button calling `handler` on the scene's UIEvents.
engine::UiImage& AddIconButton(engine::Engine& e, const std::string& name, Object* parent, std::shared_ptr<engine::Sprite> icon,
                               engine::Handle<UIEvents> events, void (UIEvents::*handler)()) {
    engine::UiImage& image = AddImage(e, name, parent, std::move(icon));
    auto* button = image.GetObject().AddComponent<engine::UiButton>();
    // The listener holds a handle, not a pointer, and looks it up at the click, so a click after
    // the UIEvents component is gone does nothing.
    button->onClick.AddListener([events, handler] {
        if (UIEvents* target = events.Get()) (target->*handler)();
    });
    return image;
}

// A horizontal slider track; FinishSlider adds its fill and handle above what was put on it.
engine::UiSlider& AddSlider(engine::Engine& e, const std::string& name, Object* parent, const std::string& tag) {
    // The tag is how the player finds the slider: BuildMusicScene does not set the player's slider
    // fields, and OnFirstFrame searches for "MusicSlider" and "SoundLevelSlider". A changed tag
    // has to be changed in both places.
    engine::UiRect& track = engine::AddPanel(e, name, parent, kTrack);
    track.GetObject().tag = tag;
    auto* slider = track.GetObject().AddComponent<engine::UiSlider>();
    return *slider;
}

// Call it after the track's other children have been added, since later children are drawn over
// earlier ones.
void FinishSlider(engine::Engine& e, engine::UiSlider& slider) {
    Object& track = slider.GetObject();
    engine::UiRect& fill = engine::AddPanel(e, "Fill", &track, kAccent);
    fill.Stretch();
    // Fill and handle let the pointer through, so a press lands on the track, which carries the
    // slider and its event trigger.
    fill.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    slider.fillRect = &fill;
    engine::UiImage& handle = AddImage(e, "Handle", &track, art::Bar(), widgets::kWhite);
    // The bar sprite is to take up the full 26 by 56 and not keep its own proportions.
    handle.preserveAspect = false;
    handle.raycastTarget = false;
    RectOf(handle).SetSize({26.0f, 56.0f});
    slider.handleRect = &RectOf(handle);
}

// --- the row template ------------------------------------------------------------------------

Object* BuildRow(engine::Engine& e) {
    // Builds one complete row without a parent and returns its root object. A new row with its own
    // components and listener comes from each call, so rows share no widgets.
    engine::UiRect& row = engine::AddPanel(e, "Item", nullptr, kRow);
    row.SetSize({0.0f, 116.0f});
    Object* root = &row.GetObject();
    auto* item = root->AddComponent<PlayListItem>();

    // The cover is made first, so that the texts and the button are drawn over it. It is
    // see-through at 0.35, lets the pointer pass and starts switched off.
    engine::UiRect& cover = engine::AddPanel(e, "Cover", root, {kAccent.r, kAccent.g, kAccent.b, 0.35f});
    cover.Stretch();
    cover.GetObject().GetComponent<engine::UiImage>()->raycastTarget = false;
    cover.GetObject().SetActive(false);
    item->cover = cover.GetObject().GetComponent<engine::UiImage>();

    // Places a text by fractions of the row's width over its full height. With size 0 the text
    // fills its column exactly: on a row 1000 wide, the name column from 0.13 to 0.58 runs from
    // 130 to 580.
    auto text = [&](const char* name, float x0, float x1, engine::TextAlign align, Color color) {
        engine::UiText& t = engine::AddText(e, name, root, "", {.fontSize = 42.0f, .color = color, .alignment = align});
        RectOf(t).SetAnchors({x0, 0}, {x1, 1}).SetSize({0, 0});
        return &t;
    };
    item->itemNumber = text("Number", 0.02f, 0.10f, engine::TextAlign::MiddleRight, widgets::kMutedText);
    // The length column is wide enough for "Streaming..." on one line.
    item->itemName = text("Name", 0.13f, 0.58f, engine::TextAlign::MiddleLeft, widgets::kWhite);
    item->itemLength = text("Length", 0.58f, 0.86f, engine::TextAlign::MiddleRight, widgets::kMutedText);

    // Uses the player's own play icon when there is a player, so that the row and the main button
    // look the same; otherwise the row takes the icon straight from the art.
    MusicPlayer* player = MusicPlayer::instance.Get();
    engine::UiImage& face = AddImage(e, "PlayButton", root, player ? player->playIcon : art::IconSprite(art::Icon::Play));
    Place(RectOf(face), {0.93f, 0.5f}, {92.0f, 92.0f});
    auto* spinner = face.GetObject().AddComponent<app::Rotate>();
    spinner->interactable = false;
    spinner->speed = 360.0f;
    spinner->direction = {0.0f, 0.0f, -1.0f};
    auto* button = face.GetObject().AddComponent<engine::UiButton>();
    // A handle, because the row may be gone before the button's listener is; the click then does
    // nothing.
    engine::Handle<PlayListItem> target = item;
    button->onClick.AddListener([target] {
        if (PlayListItem* i = target.Get()) i->PlayButtonClickEvent();
    });
    item->playButtonImage = &face;
    return root;
}

// The info panel slides out to the left on "Toggle", takes the new clip's info while out of
// view, and slides back.
void AddInfoAnimator(Object& panel, MusicInfoManager& info) {
    // Length of one slide in seconds. A full change, out and back, takes 0.5 s, with the info
    // replaced at 0.25 s.
    constexpr float kSlide = 0.25f;
    // `shown` has to equal the position BuildMusicScene gives the panel, or the panel would jump
    // when the animator starts. The panel is 1000 wide and centred, so at -1200 its right edge
    // lies 700 left of the middle.
    const glm::vec2 shown{0.0f, -230.0f}, hidden{-1200.0f, -230.0f};
    engine::Handle<MusicInfoManager> manager = &info;
    auto* animator = panel.AddComponent<engine::Animator>();
    // A clip of length 0 that holds the panel in place until a trigger comes.
    animator->AddState("Shown", engine::AnimationClip(0.0f).AnchoredPosition("", {{0.0f, shown}}));
    animator->AddState("Hiding", engine::AnimationClip(kSlide)
                                     .AnchoredPosition("", {{0.0f, shown}, {kSlide, hidden}})
                                     .Event(kSlide, [manager] {
                                         if (MusicInfoManager* m = manager.Get()) m->SetMusicInfo();
                                     }));
    animator->AddState("Showing", engine::AnimationClip(kSlide).AnchoredPosition("", {{0.0f, hidden}, {kSlide, shown}}));
    animator->AddTrigger("Toggle");
    // Hiding has no transition on the trigger. A toggle that comes during it stays set until
    // SetMusicInfo clears it at the end of the slide; otherwise the panel would come back and hide
    // again at once, though it already shows the latest clip.
    animator->AddTransition("Shown", "Hiding").WhenTrigger("Toggle");
    // A change of clip while the panel is coming back sends it out again, so that the new info is
    // not missed.
    animator->AddTransition("Showing", "Hiding").WhenTrigger("Toggle");
    // An exit time of 1 is the end of the clip, the same moment as the event above, so the panel
    // turns back once it is fully out.
    animator->AddTransition("Hiding", "Showing").AfterExitTime(1.0f);
    animator->AddTransition("Showing", "Shown").AfterExitTime(1.0f);
    // Set by hand because the animator is added after the info component, whose own search in
    // OnCreate may have run before there was one to find.
    info.musicInfoAnimator = animator;
}

}  // namespace

// --- the scene ----------------------------------------------------------------------------------

void BuildMusicScene(engine::Engine& e, std::vector<MusicClip> clips) {
    // Builds the scene in one go: first the objects without a widget, then the canvas from top to
    // bottom, then the visualiser in the world. Parts are joined in two ways. Some handles are set
    // here directly; others are left unset and found by tag or name on the player's first frame,
    // so those tags and names are part of the wiring.
    e.CreateObject("Screen")->AddComponent<app::RotationPortrait>();
    e.CreateObject("BackKey")->AddComponent<app::BackToMainScene>();
    engine::Camera& camera = engine::AddMainCamera(e, widgets::kBackground);
    camera.GetObject().transform.localPosition = {0.0f, 0.0f, -10.0f};
    camera.orthographicSize = 9.6f;  // 100 reference pixels per world unit on the portrait canvas
    Object* canvas = engine::AddCanvas(e);

    // The playlist starts before the player: its rows must exist at the player's first set-up.
    Object* listObject = e.CreateObject("PlayList");
    auto* playList = listObject->AddComponent<PlayList>();
    Object* playerObject = e.CreateObject("MusicPlayer");
    auto* source = playerObject->AddComponent<engine::AudioSource>();
    auto* player = playerObject->AddComponent<MusicPlayer>();
    // The clips have to be in place before the player's first frame, which sets up the opening
    // clip and gives up if the list is empty.
    player->musicClips = std::move(clips);
    player->audioSource = source;
    // The icons are set before the widgets are built, since the speaker button below takes its
    // first face from the player, and so do the rows.
    player->playIcon = art::IconSprite(art::Icon::Play);
    player->pauseIcon = art::IconSprite(art::Icon::Pause);
    player->loadingIcon = art::IconSprite(art::Icon::Loading);
    player->soundVolumeIcons = art::SpeakerIcons();
    // Off first, on second: the player uses its flag as the index, 0 for false and 1 for true.
    player->loopIcons = {art::IconSprite(art::Icon::LoopOff), art::IconSprite(art::Icon::LoopOn)};
    player->shuffleIcons = {art::IconSprite(art::Icon::ShuffleOff), art::IconSprite(art::Icon::ShuffleOn)};
    engine::Handle<UIEvents> events = e.CreateObject("UIEvents")->AddComponent<UIEvents>();

    // Header with the back button.
    engine::UiRect& header = engine::AddPanel(e, "Header", canvas, widgets::kFlagRed);
    // Anchored to both upper corners, so a width of 0 means the canvas's full width. The header is
    // 150 high, which leaves 80 free above the info panel at 230.
    header.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1.0f}).SetSize({0.0f, 150.0f});
    RectOf(engine::AddText(e, "Title", &header.GetObject(), "Music", {.fontSize = 72.0f, .bold = true})).Stretch();
    engine::UiRect& back = widgets::AddButton(e, "Back", &header.GetObject(), "<", {0, 0, 0, 0.25f}, {}, 72.0f);
    Place(back, {0.0f, 0.5f}, {130.0f, 130.0f}, {85.0f, 0.0f});
    engine::Handle<app::HyrjaMeRekllam> changer = back.GetObject().AddComponent<app::HyrjaMeRekllam>();
    back.GetObject().GetComponent<engine::UiButton>()->onClick.AddListener([changer] {
        if (changer) changer->ChangeScene("MainScene");
    });

    // Info panel.
    engine::UiRect& infoRect = engine::AddPanel(e, "Music Info", canvas, kPanel);
    infoRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f}).SetPivot({0.5f, 1.0f}).SetSize({1000.0f, 250.0f}).SetPosition({0.0f, -230.0f});
    Object* infoObject = &infoRect.GetObject();
    auto* info = infoObject->AddComponent<MusicInfoManager>();
    engine::UiImage& picture = AddImage(e, "Icon", infoObject, nullptr);
    // With a centred pivot the picture covers 30 to 240 from the left edge. The name starts at
    // 0.27 of 1000, which is 270, so 30 stays free between them.
    Place(RectOf(picture), {0.0f, 0.5f}, {210.0f, 210.0f}, {135.0f, 0.0f});
    info->musicIcon = &picture;
    engine::UiText& name = engine::AddText(e, "Name", infoObject, "",
                                           {.fontSize = 60.0f, .alignment = engine::TextAlign::MiddleLeft, .bold = true});
    RectOf(name).SetAnchors({0.27f, 0.0f}, {0.98f, 1.0f}).SetSize({0, 0});
    info->musicName = &name;
    AddInfoAnimator(*infoObject, *info);

    // Seek bar: the download progress under the slider's fill, then the time label.
    engine::UiSlider& seek = AddSlider(e, "MusicSlider", canvas, "MusicSlider");
    Place(RectOf(seek), {0.5f, 0.0f}, {940.0f, 36.0f}, {0.0f, 880.0f});
    // Added between AddSlider and FinishSlider on purpose: this puts it over the track but under
    // the fill and the handle.
    engine::UiImage& progress = AddImage(e, "DownloadProgress", &seek.GetObject(), nullptr, kProgress);
    progress.preserveAspect = false;
    progress.raycastTarget = false;
    // The bar grows from the side by fillAmount, which SetDownloadProgress keeps between 0 and 1.
    // It starts empty.
    progress.fillMethod = engine::UiImage::FillMethod::Horizontal;
    progress.fillAmount = 0.0f;
    RectOf(progress).Stretch();
    player->downloadProgressImage = &progress;
    FinishSlider(e, seek);
    auto* seekEvents = seek.GetObject().AddComponent<engine::UiEventTrigger>();
    // A press on the bar can end as a click or as a drag, so both endings are passed on as well as
    // the press itself.
    seekEvents->onPointerDown.AddListener([events](const engine::PointerEvent&) { if (events) events->MusicSliderPotentialDrag(); });
    seekEvents->onPointerClick.AddListener([events](const engine::PointerEvent&) { if (events) events->MusicSliderClick(); });
    seekEvents->onEndDrag.AddListener([events](const engine::PointerEvent&) { if (events) events->MusicSliderEndDrag(); });

    engine::UiText& time =
        engine::AddText(e, "MusicTime", canvas, "00:00 / 00:00", {.fontSize = 44.0f, .color = widgets::kMutedText});
    Place(RectOf(time), {0.5f, 0.0f}, {600.0f, 60.0f}, {0.0f, 820.0f});
    // The player looks for this tag and then takes the MusicTime component from the same object,
    // so tag and component have to stay together.
    time.GetObject().tag = "MusicTime";
    time.GetObject().AddComponent<MusicTime>();

    // Transport row.
    engine::UiRect& transport = engine::AddRect(e, "Transport", canvas);
    Place(transport, {0.5f, 0.0f}, {1000.0f, 150.0f}, {0.0f, 690.0f});
    Object* row = &transport.GetObject();
    // One transport button: its object name, first icon, the UIEvents method it calls, and its
    // distance from the middle of the row.
    struct Control {
        const char* name;
        art::Icon icon;
        void (UIEvents::*handler)();
        float x;
    };
    // The four middle buttons are 160 apart and 130 wide, which leaves gaps of 30. The outer ones
    // reach 430 + 65 = 495, just inside the row's half width of 500. The icons match the player's
    // defaults, loop on and shuffle off. For shuffle this matters, as the player's first frame
    // refreshes the loop face but not the shuffle face.
    const Control controls[] = {
        {"Loop", art::Icon::LoopOn, &UIEvents::LoopButtonEvent, -430.0f},
        {"Previous", art::Icon::Previous, &UIEvents::PreviousMusicButtonEvent, -240.0f},
        {"Play", art::Icon::Play, &UIEvents::PlayButtonEvent, -80.0f},
        {"Stop", art::Icon::Stop, &UIEvents::StopButtonEvent, 80.0f},
        {"Next", art::Icon::Next, &UIEvents::NextMusicButtonEvent, 240.0f},
        {"Shuffle", art::Icon::ShuffleOff, &UIEvents::ShuffleButtonEvent, 430.0f},
    };
    for (const Control& c : controls) {
        engine::UiImage& button = AddIconButton(e, c.name, row, art::IconSprite(c.icon), events, c.handler);
        Place(RectOf(button), {0.5f, 0.5f}, {130.0f, 130.0f}, {c.x, 0.0f});
        // The handler tells which button this is. These three are handed to the player because it
        // changes their faces later; the others keep their icon.
        if (c.handler == &UIEvents::PlayButtonEvent) player->playButtonImage = &button;
        if (c.handler == &UIEvents::LoopButtonEvent) player->loopButtonImage = &button;
        if (c.handler == &UIEvents::ShuffleButtonEvent) player->shuffleButtonImage = &button;
    }

    // Volume row: speaker (mute) button, volume slider, clip counter.
    engine::UiImage& speaker =
        AddIconButton(e, "Sound", canvas, player->soundVolumeIcons[0], events, &UIEvents::SoundButtonEvent);
    Place(RectOf(speaker), {0.0f, 0.0f}, {110.0f, 110.0f}, {110.0f, 560.0f});
    speaker.GetObject().AddComponent<SoundIconManager>();
    player->soundButtonImage = &speaker;
    engine::UiSlider& volume = AddSlider(e, "SoundLevelSlider", canvas, "SoundLevelSlider");
    // Covers 200 to 800 from the left edge. The speaker button ends at 110 + 55 = 165, so 35 stays
    // free between them.
    Place(RectOf(volume), {0.0f, 0.0f}, {600.0f, 30.0f}, {500.0f, 560.0f});
    FinishSlider(e, volume);
    // Full volume at the start: the player copies this value to the source on each frame.
    volume.SetValue(1.0f);
    // The press is enough here. The player reads the volume from the slider on each frame, so the
    // end of a drag needs no step of its own as it does for seeking.
    volume.GetObject().AddComponent<engine::UiEventTrigger>()->onPointerDown.AddListener(
        [events](const engine::PointerEvent&) { if (events) events->SoundLevelSliderPotentialDrag(); });
    engine::UiText& number = engine::AddText(e, "MusicClipNumber", canvas, "", {.fontSize = 48.0f});
    Place(RectOf(number), {1.0f, 0.0f}, {200.0f, 80.0f}, {-120.0f, 560.0f});
    player->musicClipNumber = &number;

    // Playlist.
    engine::UiRect& listRect = engine::AddPanel(e, "List", canvas, kPanel);
    // The width of -40 is relative to the canvas and leaves 20 on both sides. The list covers 20
    // to 500 from the bottom, just below the speaker button, whose lower edge is at 560 - 55 =
    // 505.
    listRect.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0.0f}).SetSize({-40.0f, 480.0f}).SetPosition({0.0f, 20.0f});
    // The list gets the function, not a finished row, and can so make as many rows as it has
    // clips.
    playList->playListItemTemplate = BuildRow;
    playList->playListItemParent = &engine::AddScrollList(e, listRect, 8.0f, {8, 8, 8, 8}).GetObject();

    // The visualiser lives in the world, in the band between the info panel and the seek bar
    // (world y 0 is the middle of the screen; one unit is 100 reference pixels).
    Object* bars = e.CreateObject("Spectrums");
    Object* spawn = e.CreateObject("SpectrumSpawnPoint");
    // The bars stand 0.06 + 0.04 = 0.1 apart, so 65 of them span 6.4 units, from -3.2 to 3.2,
    // centred on the screen. A change of width, offset or number of bars needs a new start here.
    // In height, the seek bar at 880 lies at 8.8 - 9.6 = -0.8 and the info panel ends at 9.6 - 4.8
    // = 4.8, so 0.3 is between them.
    spawn->transform.localPosition = {-3.2f, 0.3f, 0.0f};
    auto* spectrum = e.CreateObject("SpectrumsManager")->AddComponent<SpectrumsManager>();
    // The same source the player uses, so the bars follow what is being heard.
    spectrum->audioSource = source;
    spectrum->specturmWidth = 0.06f;
    spectrum->xOffset = 0.04f;
    // 512 bands of 43 Hz: the 65 bars then span the melodies' range, up to 2.8 kHz.
    spectrum->numberOfSamples = 512;
    spectrum->specturmHeightFactor = 10.0f;
    spectrum->spectrumColor = {0.95f, 0.35f, 0.30f, 1.0f};
    spectrum->spectrumParent = bars;
    spectrum->spetrumSpawnPointTransform = spawn;
    spectrum->specturmTemplate = [](engine::Engine& engine) {
        Object* bar = engine.CreateObject("Bar");
        // The parameter has the same name as the namespace. This still compiles, because the
        // lookup of a name before :: passes over variables.
        bar->AddComponent<engine::SpriteRenderer>()->sprite = art::Bar();
        return bar;
    };

    auto* speakers = e.CreateObject("Speakers")->AddComponent<Speakers>();
    // The loudspeakers take their input from the bars' manager, so it has to be created first.
    speakers->specturmsManager = spectrum;
    speakers->scaleFactor = 2.0f;
    speakers->scaleRange = {1.5f, 2.1f};
    // Made once and shared by both loudspeakers.
    const auto cone = art::Loudspeaker();
    // Mirrored about the middle, outside the bars, which end at 3.2 on both sides. The sign of x
    // also picks the object's name.
    for (float x : {-4.2f, 4.2f}) {
        Object* s = e.CreateObject(x < 0 ? "SpeakerLeft" : "SpeakerRight");
        s->transform.localPosition = {x, 1.6f, 0.0f};
        auto* sprite = s->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = cone;
        sprite->color = {0.85f, 0.86f, 0.95f, 1.0f};
        speakers->speakers.emplace_back(s);
    }

    Object* particles = e.CreateObject("Particles");
    particles->transform.localPosition = {0.0f, 1.8f, 0.0f};
    auto* emitter = particles->AddComponent<engine::ParticleEmitter>();
    // At 14 particles a second and 2.2 s of life, about 31 are alive at a time. At 1.2 units a
    // second one travels about 2.6 units.
    emitter->emissionRate = 14.0f;
    emitter->startLifetime = 2.2f;
    emitter->startSpeed = 1.2f;
    emitter->startSize = 0.14f;
    emitter->spreadDegrees = 180.0f;
    emitter->endSizeScale = 0.2f;
    // White at about half opacity, as 126 / 255 is 0.49.
    emitter->startColor = {1.0f, 1.0f, 1.0f, 126.0f / 255.0f};
    auto* recolour = particles->AddComponent<ParticlesRandomColor>();
    recolour->ps = emitter;
    recolour->isRunning = true;
}

void RegisterMusicScene(engine::SceneRegistry& scenes) {
    // The clips are gathered when the scene is built, not when it is registered. So the files are
    // loaded and the configuration is read anew on each build, and registering costs next to
    // nothing.
    scenes.Register(kMusicScene, [](engine::Engine& e) { BuildMusicScene(e, MusicSceneClips(e)); });
}

}  // namespace music
