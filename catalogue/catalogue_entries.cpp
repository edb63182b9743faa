/*
 * Holds the catalogue as one static table and answers questions about its rows. A row ties a
 * suffix to a title, a profile, a kind of link, a section and the BrowserOpener members for its
 * address and handler. BrowserOpener finds a row by suffix and gets its behaviour from StepsOf and
 * DisplayOptionsFor; the deployment code walks the rows in order and derives configuration keys
 * with FieldName. ButtonLabel compares a row with the rest of the table to give readable,
 * distinguishable captions. Nothing here changes at run time, so references and pointers to rows
 * stay valid for the whole run.
 */
#include "catalogue/catalogue_entries.h"

#include <cctype>

namespace catalogue {

namespace {

using P = Profile;
using L = LinkKind;
using S = Section;

// clang-format off
const CatalogueEntry kEntries[] = {
    {"GlidIlahi", "Ilahi Shqip", P::A, L::WebPage, S::Services, &BrowserOpener::pageToOpenGlidIlahi, &BrowserOpener::OnButtonClickedGlidIlahi},
    {"AlbIslam", "AlbIslam", P::A, L::WebPage, S::Services, &BrowserOpener::pageToOpenAlbIslam, &BrowserOpener::OnButtonClickedAlbIslam},
    {"Ncov", "Statistika LIVE Covid - 19", P::A, L::WebPage, S::Services, &BrowserOpener::pageToOpenNcov, &BrowserOpener::OnButtonClickedNcov},
    {"GoogleTingra", "Tingra nga Google", P::A, L::SearchResults, S::MusicSearch, &BrowserOpener::pageToOpenGoogleTingra, &BrowserOpener::OnButtonClickedGoogleTingra},
    {"SoundcloudShqip", "Google Soundcloud Shqip", P::A, L::SearchResults, S::MusicSearch, &BrowserOpener::pageToOpenSoundcloudShqip, &BrowserOpener::OnButtonClickedSoundcloudShqip},
    {"BingSearchMusic", "Muzik Shqip nga Bing", P::A, L::SearchResults, S::MusicSearch, &BrowserOpener::pageToOpenBingSearchMusic, &BrowserOpener::OnButtonClickedBingSearchMusic},
    {"GoogleSearchMusic", "Muzik Shqip nga Google", P::A, L::SearchResults, S::MusicSearch, &BrowserOpener::pageToOpenGoogleSearchMusic, &BrowserOpener::OnButtonClickedGoogleSearchMusic},
    {"BingTingra", "Tingra nga Bing", P::A, L::SearchResults, S::MusicSearch, &BrowserOpener::pageToOpenBingTingra, &BrowserOpener::OnButtonClickedBingTingra},
    {"ArkivaTube", "Muzik Youtube", P::A, L::WebPage, S::MusicSearch, &BrowserOpener::pageToOpenArkivaTube, &BrowserOpener::OnButtonClickedArkivaTube},
    {"KRM", "KRM", P::B, L::WebPage, S::Services, &BrowserOpener::pageToOpenKRM, &BrowserOpener::OnButtonClickedKRM},
    {"RadioLocator", "RadioSearch", P::B, L::WebPage, S::Radio, &BrowserOpener::pageToOpenRadioLocator, &BrowserOpener::OnButtonClickedRadioLocator},
    {"BingMuzikShqip", "Muzik Shqip", P::C, L::SearchResults, S::MusicSearch, &BrowserOpener::pageToOpenBingMuzikShqip, &BrowserOpener::OnButtonClickedBingMuzikShqip},
    {"DarvelaDiet", "Darvela Diet", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenDarvelaDiet, &BrowserOpener::OnButtonClickedDarvelaDiet},
    {"Who", "WHO", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenWho, &BrowserOpener::OnButtonClickedWho},
    {"Presheva", "Presheva", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenPresheva, &BrowserOpener::OnButtonClickedPresheva},
    {"AlbInfo", "Albinfo", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenAlbInfo, &BrowserOpener::OnButtonClickedAlbInfo},
    {"AktualeMk", "Aktuale Mk", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenAktualeMk, &BrowserOpener::OnButtonClickedAktualeMk},
    {"TetovaNems", "Tetova News", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenTetovaNems, &BrowserOpener::OnButtonClickedTetovaNems},
    {"Lapsi", "Lapsi", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenLapsi, &BrowserOpener::OnButtonClickedLapsi},
    {"SuperSport", "Super Sport", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenSuperSport, &BrowserOpener::OnButtonClickedSuperSport},
    {"KlanKosova", "Klan Kosova", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenKlanKosova, &BrowserOpener::OnButtonClickedKlanKosova},
    {"TopSporti", "Top Sporti", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenTopSporti, &BrowserOpener::OnButtonClickedTopSporti},
    {"GazetaMetro", "Gazeta Metro", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenGazetaMetro, &BrowserOpener::OnButtonClickedGazetaMetro},
    {"Insajderi", "Insajderi", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenInsajderi, &BrowserOpener::OnButtonClickedInsajderi},
    {"BurimiJetes", "Radio Burimi i Jetes", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenBurimiJetes, &BrowserOpener::OnButtonClickedBurimiJetes},
    {"DediBalada", "Radio Dedi Balada", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenDediBalada, &BrowserOpener::OnButtonClickedDediBalada},
    {"AlbaAr", "Radio Alba AR", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenAlbaAr, &BrowserOpener::OnButtonClickedAlbaAr},
    {"Fushkosova", "Radio Fushkosova", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenFushkosova, &BrowserOpener::OnButtonClickedFushkosova},
    {"Iliria", "Radio Iliria", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenIliria, &BrowserOpener::OnButtonClickedIliria},
    {"Albtimes", "Radio Albtimes", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenAlbtimes, &BrowserOpener::OnButtonClickedAlbtimes},
    {"AlbaKlin", "Radio Alba Klin", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenAlbaKlin, &BrowserOpener::OnButtonClickedAlbaKlin},
    {"Plus3", "Radio Plus 3", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenPlus3, &BrowserOpener::OnButtonClickedPlus3},
    {"DardaniaHit", "Radio Dardania Hit", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenDardaniaHit, &BrowserOpener::OnButtonClickedDardaniaHit},
    {"PozitiveQifteli", "Radio Pozitive Cifteli", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenPozitiveQifteli, &BrowserOpener::OnButtonClickedPozitiveQifteli},
    {"PozitiveLove", "Radio Pozitive Love", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenPozitiveLove, &BrowserOpener::OnButtonClickedPozitiveLove},
    {"Ahireti", "Radio Ahireti", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenAhireti, &BrowserOpener::OnButtonClickedAhireti},
    {"PendimiRadio", "Radio Pendimi", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenPendimiRadio, &BrowserOpener::OnButtonClickedPendimiRadio},
    {"Koha", "Radio Koha", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKoha, &BrowserOpener::OnButtonClickedKoha},
    {"Loqka", "Radio Loqka", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenLoqka, &BrowserOpener::OnButtonClickedLoqka},
    {"Kumanova", "Radio Kumanova", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKumanova, &BrowserOpener::OnButtonClickedKumanova},
    {"Deqani", "Radio Deqani", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenDeqani, &BrowserOpener::OnButtonClickedDeqani},
    {"Drenasi", "Radio Drenasi", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenDrenasi, &BrowserOpener::OnButtonClickedDrenasi},
    {"Alsion", "Radio Alsion", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenAlsion, &BrowserOpener::OnButtonClickedAlsion},
    {"Trepqa", "Radio Trepqa", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenTrepqa, &BrowserOpener::OnButtonClickedTrepqa},
    {"Dedi24", "Radio Dedi24", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenDedi24, &BrowserOpener::OnButtonClickedDedi24},
    {"Marimanga", "Radio Marimanga", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenMarimanga, &BrowserOpener::OnButtonClickedMarimanga},
    {"Projekt21", "Radio Projekt21", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenProjekt21, &BrowserOpener::OnButtonClickedProjekt21},
    {"KosovaMaria", "Radio Maria", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaMaria, &BrowserOpener::OnButtonClickedKosovaMaria},
    {"KosovaAlfa", "Radio Alfa dhe Omega", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaAlfa, &BrowserOpener::OnButtonClickedKosovaAlfa},
    {"KosovaClubFm", "Radio Club FM", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaClubFm, &BrowserOpener::OnButtonClickedKosovaClubFm},
    {"KosovaDukagjiniLove", "Radio Dukagjini Love", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaDukagjiniLove, &BrowserOpener::OnButtonClickedKosovaDukagjiniLove},
    {"KosovaDukagjini", "Radio Dukagjini", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaDukagjini, &BrowserOpener::OnButtonClickedKosovaDukagjini},
    {"KosovaFontana", "Radio Fontana", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaFontana, &BrowserOpener::OnButtonClickedKosovaFontana},
    {"KosovaLire", "Radio Kosova e Lire", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosovaLire, &BrowserOpener::OnButtonClickedKosovaLire},
    {"Kosova2", "Radio Ti Nuk je Vetem", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosova2, &BrowserOpener::OnButtonClickedKosova2},
    {"Kosova1", "Radio Viciana", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenKosova1, &BrowserOpener::OnButtonClickedKosova1},
    {"Tirana", "Radio Tirana", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenTirana, &BrowserOpener::OnButtonClickedTirana},
    {"Liria", "Radio Liria", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenLiria, &BrowserOpener::OnButtonClickedLiria},
    {"Vati", "Radio Vati", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenVati, &BrowserOpener::OnButtonClickedVati},
    {"Besa", "Radio Besa", P::C, L::AudioStream, S::Radio, &BrowserOpener::pageToOpenBesa, &BrowserOpener::OnButtonClickedBesa},
    {"Dardania", "Radio Dardania", P::C, L::StreamServer, S::Radio, &BrowserOpener::pageToOpenDardania, &BrowserOpener::OnButtonClickedDardania},
    {"Zelvoru", "Zelvoru", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenZelvoru, &BrowserOpener::OnButtonClickedZelvoru},
    {"MuzikShqip", "Muzik Shqip", P::C, L::WebPage, S::MusicSearch, &BrowserOpener::pageToOpenMuzikShqip, &BrowserOpener::OnButtonClickedMuzikShqip},
    {"Instagram", "Instagram", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenInstagram, &BrowserOpener::OnButtonClickedInstagram},
    {"Facebook", "Facebook", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenFacebook, &BrowserOpener::OnButtonClickedFacebook},
    {"ShkarkoCo", "ShkarkoCo", P::C, L::WebPage, S::MusicSearch, &BrowserOpener::pageToOpenShkarkoCo, &BrowserOpener::OnButtonClickedShkarkoCo},
    {"Telegrafi", "Telegrafi", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenTelegrafi, &BrowserOpener::OnButtonClickedTelegrafi},
    {"InfoKosova", "Info Kosova", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenInfoKosova, &BrowserOpener::OnButtonClickedInfoKosova},
    {"ShtepiaLibrit", "Shtepia e Librit", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenShtepiaLibrit, &BrowserOpener::OnButtonClickedShtepiaLibrit},
    {"PcWorldAl", "Pc World AL", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenPcWorldAl, &BrowserOpener::OnButtonClickedPcWorldAl},
    {"BotaSot", "Bota Sot", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenBotaSot, &BrowserOpener::OnButtonClickedBotaSot},
    {"IndexOnline", "Index online", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenIndexOnline, &BrowserOpener::OnButtonClickedIndexOnline},
    {"Rtk", "Rtk Live", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenRtk, &BrowserOpener::OnButtonClickedRtk},
    {"Horoskopi", "Horoskopi", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenHoroskopi, &BrowserOpener::OnButtonClickedHoroskopi},
    {"Receta", "Kuzhina", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenReceta, &BrowserOpener::OnButtonClickedReceta},
    {"Kurani", "Kurani", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenKurani, &BrowserOpener::OnButtonClickedKurani},
    {"Kallxo", "Kallxo", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenKallxo, &BrowserOpener::OnButtonClickedKallxo},
    {"Express", "Gazeta Express", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenExpress, &BrowserOpener::OnButtonClickedExpress},
    {"Dedi24WEB", "Dedi24", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenDedi24WEB, &BrowserOpener::OnButtonClickedDedi24WEB},
    {"BalkanWeb", "BalkanWeb", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenBalkanWeb, &BrowserOpener::OnButtonClickedBalkanWeb},
    {"Panorama", "Panorama Sport", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenPanorama, &BrowserOpener::OnButtonClickedPanorama},
    {"MerrJep", "MerrJep", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenMerrJep, &BrowserOpener::OnButtonClickedMerrJep},
    {"AnabelAl", "Anabel", P::C, L::WebPage, S::News, &BrowserOpener::pageToOpenAnabelAl, &BrowserOpener::OnButtonClickedAnabelAl},
    {"Perralla", "Perralla", P::C, L::WebPage, S::Services, &BrowserOpener::pageToOpenPerralla, &BrowserOpener::OnButtonClickedPerralla},
    {"RMarimanga", "Radio Marimanga", P::C, L::StreamServer, S::Radio, &BrowserOpener::pageToOpenRMarimanga, &BrowserOpener::OnButtonClickedRMarimanga},
    {"", "Bing", P::D, L::WebPage, S::Services, &BrowserOpener::pageToOpenBing, &BrowserOpener::OnButtonClicked},
    {"Google", "Google", P::D, L::WebPage, S::Services, &BrowserOpener::pageToOpenGoogle, &BrowserOpener::OnButtonClickedGoogle},
    {"Daylimotion", "Daylimotion", P::D, L::WebPage, S::MusicSearch, &BrowserOpener::pageToOpenDaylimotion, &BrowserOpener::OnButtonClickedDaylimotion},
    {"Youtube", "Youtube", P::E, L::WebPage, S::Tv, &BrowserOpener::pageToOpenYoutube, &BrowserOpener::OnButtonClickedYoutube},
    {"TvRtk1", "Rtk1", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvRtk1, &BrowserOpener::OnButtonClickedTvRtk1},
    {"TvRtk3", "Rtk3", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvRtk3, &BrowserOpener::OnButtonClickedTvRtk3},
    {"TvRtk4", "Rtk4", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvRtk4, &BrowserOpener::OnButtonClickedTvRtk4},
    {"TvNews24", "News24", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvNews24, &BrowserOpener::OnButtonClickedTvNews24},
    {"TvOraNews", "Ora News", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvOraNews, &BrowserOpener::OnButtonClickedTvOraNews},
    {"TvRtvZik", "Rtv Zik", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvRtvZik, &BrowserOpener::OnButtonClickedTvRtvZik},
    {"TvOpoja", "Tv Opoja", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvOpoja, &BrowserOpener::OnButtonClickedTvOpoja},
    {"Rtsh", "Rtsh", P::E, L::WebPage, S::Tv, &BrowserOpener::pageToOpenRtsh, &BrowserOpener::OnButtonClickedRtsh},
    {"TvIlirida", "Tv Ilirida", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvIlirida, &BrowserOpener::OnButtonClickedTvIlirida},
    {"TvDielli", "Tv Dielli", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvDielli, &BrowserOpener::OnButtonClickedTvDielli},
    {"TvPendimi", "Tv Pendimi", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvPendimi, &BrowserOpener::OnButtonClickedTvPendimi},
    {"TvReport", "Tv Report", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTvReport, &BrowserOpener::OnButtonClickedTvReport},
    {"SyriBlue", "Syri Blue", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenSyriBlue, &BrowserOpener::OnButtonClickedSyriBlue},
    {"Tribuna", "Tribuna", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTribuna, &BrowserOpener::OnButtonClickedTribuna},
    {"Gostivar", "Tv 2 Gostivar", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenGostivar, &BrowserOpener::OnButtonClickedGostivar},
    {"BesaKuqe", "", P::E, L::VideoPage, S::Tv, &BrowserOpener::pageToOpenBesaKuqe, &BrowserOpener::OnButtonClickedBesaKuqe},
    {"PeaceTv", "Peace Tv", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenPeaceTv, &BrowserOpener::OnButtonClickedPeaceTv},
    {"DasmaTv", "Dasma TV", P::E, L::StreamServer, S::Tv, &BrowserOpener::pageToOpenDasmaTv, &BrowserOpener::OnButtonClickedDasmaTv},
    {"AlbUk", "Alb UK", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenAlbUk, &BrowserOpener::OnButtonClickedAlbUk},
    {"A1Shqip", "A1 Shqip", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenA1Shqip, &BrowserOpener::OnButtonClickedA1Shqip},
    {"Rrokum", "Rrokum", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenRrokum, &BrowserOpener::OnButtonClickedRrokum},
    {"Jug", "Jug Tv", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenJug, &BrowserOpener::OnButtonClickedJug},
    {"Tv21", "Tv 21", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenTv21, &BrowserOpener::OnButtonClickedTv21},
    {"Ktv", "Ktv", P::E, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenKtv, &BrowserOpener::OnButtonClickedKtv},
    {"VizionPlus", "Vizion Plus", P::F, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenVizionPlus, &BrowserOpener::OnButtonClickedVizionPlus},
    {"AlsatM", "Alsat M", P::F, L::HlsPlaylist, S::Tv, &BrowserOpener::pageToOpenAlsatM, &BrowserOpener::OnButtonClickedAlsatM},
};
// clang-format on

constexpr ProfileSteps kProfiles[] = {
    // interstitial, displayURLAsPageTitle, hidesTopBar, pinchAndZoomEnabled, shouldStickToLandscape, landscape-left
    {false, false, false, false, false, false},  // A
    {false, true, false, false, true, false},    // B
    {true, false, false, false, false, false},   // C
    {true, false, true, false, false, false},    // D
    {true, false, true, false, false, true},     // E
    {true, false, true, true, false, true},      // F
};

}  // namespace

// A view over the static array, not a copy. The order of the rows matters to callers:
// ReadCatalogueDeployment appends one address per row and ApplyDeployment hands address i to the
// field of row i. Moving a row moves its key and its field together, so those two stay in step,
// but an address list put together by hand has to follow the new order.
std::span<const CatalogueEntry> CatalogueEntries() { return kEntries; }

// The profile's numeric value is the index into kProfiles, without a range check. The enumerators
// must therefore count up from 0 in the order of the rows A to F, and a new profile needs its row
// at the matching place. Profile D, at index 3, gives an interstitial and a hidden top bar and
// nothing else. The columns are positional as well, so reordering the members of ProfileSteps
// would silently change what each profile does.
const ProfileSteps& StepsOf(Profile profile) { return kProfiles[static_cast<int>(profile)]; }

// Searches the table from the top and returns the first row that matches, so a duplicate suffix
// further down would never be found. The pointer leads to the row in the table itself, which
// ButtonLabel relies on when it tells a row from its neighbours.
const CatalogueEntry* FindEntry(std::string_view suffix) {
    for (const CatalogueEntry& e : kEntries) {
        // Compares content and full length, not addresses: "Dedi24" does not stop at "Dedi24WEB",
        // and "google" does not find "Google". An empty suffix matches the Bing row, whose suffix
        // is "".
        if (suffix == e.suffix) return &e;
    }
    // Callers have to test for null; OpenEntry turns it into a log message.
    return nullptr;
}

// Gives the name of the BrowserOpener field as text, which ReadCatalogueDeployment puts after
// "catalogue." to form the key. The Telegrafi row yields "pageToOpenTelegrafi". The name is put
// together from the suffix and is not tied to the member pointer in the row, so the two have to be
// kept equal by hand.
std::string FieldName(const CatalogueEntry& entry) {
    // *entry.suffix is the first character, which is the terminating zero for an empty suffix.
    // That case is the Bing row and gives "pageToOpenBing". The suffix must be a real string,
    // since a null pointer would be dereferenced here.
    return std::string("pageToOpen") + (*entry.suffix ? entry.suffix : "Bing");
}

// Needs no special case for Bing, unlike FieldName: the empty suffix leaves plain
// "OnButtonClicked", which is the handler's actual name.
std::string HandlerName(const CatalogueEntry& entry) { return std::string("OnButtonClicked") + entry.suffix; }

// Translates the row into what the browser takes: the title from the entry and four flags from its
// profile. The profile's other two steps, interstitial and landscapeLeft, are left out on purpose
// of the split: they are not browser options, and BrowserOpener::Open carries them out itself
// after opening the page.
platform::browser::BrowserDisplayOptions DisplayOptionsFor(const CatalogueEntry& entry) {
    const ProfileSteps& steps = StepsOf(entry.profile);
    platform::browser::BrowserDisplayOptions options;
    // The raw title, not the button label. For BesaKuqe it is empty, and neither the words made
    // from the suffix nor an added kind of link reach the browser.
    options.pageTitle = entry.title;
    // True only for profile B, so KRM and RadioLocator set it alongside a title that is passed as
    // well.
    options.displayURLAsPageTitle = steps.displayURLAsPageTitle;
    options.hidesTopBar = steps.hidesTopBar;
    options.pinchAndZoomEnabled = steps.pinchAndZoomEnabled;
    // Also only true for profile B. The entries that turn the engine's screen, E and F, leave it
    // false.
    options.shouldStickToLandscape = steps.shouldStickToLandscape;
    return options;
}

namespace {

// The caption before any clash is resolved. ButtonLabel uses it for both sides of its comparison,
// so an untitled row is compared by the words the user would see and not by its empty title.
std::string TitleOrSuffixWords(const CatalogueEntry& entry) {
    // A title always wins and is returned unchanged, so the splitting below does not touch names
    // such as "KRM", which it would turn into "K R M". In the present table only BesaKuqe gets
    // past this line.
    if (*entry.title) return entry.title;
    // "BesaKuqe" -> "Besa Kuqe": an untitled entry still needs a readable button.
    std::string words;
    // Walks the suffix up to its terminating zero. An empty suffix gives an empty result, which is
    // why the Bing row, with its suffix "", depends on having a title.
    for (const char* c = entry.suffix; *c; ++c) {
        // The space goes in before a capital, except at the very start. In "BesaKuqe" the B finds
        // words still empty and gets none, the K comes after "Besa" and does. Digits are not
        // capitals, so they stay attached to what precedes them. The cast is required because
        // isupper is undefined for negative values, which a plain char can have.
        if (!words.empty() && std::isupper(static_cast<unsigned char>(*c))) words += ' ';
        words += *c;
    }
    return words;
}

}  // namespace

// The word ButtonLabel puts in brackets when two captions clash, in the catalogue's own language.
// The results are string literals, so the pointers stay valid and nobody frees them.
const char* LinkKindWord(LinkKind kind) {
    switch (kind) {
        // Appears in the label of MuzikShqip, "Muzik Shqip (faqe)".
        case LinkKind::WebPage: return "faqe";
        // Appears in the label of Marimanga, "Radio Marimanga (transmetim)".
        case LinkKind::AudioStream: return "transmetim";
        // Appears in the label of RMarimanga, "Radio Marimanga (server)".
        case LinkKind::StreamServer: return "server";
        case LinkKind::HlsPlaylist: return "TV live";
        // Appears in the label of BingMuzikShqip. The word has a non-ASCII letter, so whatever
        // draws the label needs to cope with more than plain ASCII.
        case LinkKind::SearchResults: return "kërkim";
        case LinkKind::VideoPage: return "video";
    }
    // The switch has no default, which lets compilers warn about an enumerator without a case. A
    // value outside the listed kinds ends up here, and a clashing label would then finish in empty
    // brackets.
    return "";
}

// Returns the plain caption unless another row of the same section has the same one. Both rows of
// such a pair get their kind of link, as each is compared with the other in its own call: "Muzik
// Shqip (kërkim)" and "Muzik Shqip (faqe)". Two rows that share section, caption and kind would
// still read alike, so such a row needs a different title.
std::string ButtonLabel(const CatalogueEntry& entry) {
    // Computed once before the loop, since it stays the same for every comparison.
    const std::string label = TitleOrSuffixWords(entry);
    // Two rows of one screen that would read the same are told apart by what they open.
    for (const CatalogueEntry& other : kEntries) {
        // A row is told from itself by address, so entry must be the row in the table and not a
        // copy: a copy would meet its original, look like a duplicate and get brackets it does not
        // need. The section is compared before the captions, which saves building a string for
        // rows on other screens. "Radio Dardania" and "Radio Dardania Hit" do not clash, because
        // the whole caption must be equal. The first clash settles it; further ones would add
        // nothing.
        if (&other != &entry && other.section == entry.section && TitleOrSuffixWords(other) == label)
            return label + " (" + LinkKindWord(entry.link) + ")";
    }
    // The usual outcome: no other row in the section has this caption.
    return label;
}

// Gives the enumerator's own name and not a caption in the catalogue's language, in contrast to
// LinkKindWord. A new section needs a case here, otherwise it comes out as an empty string.
const char* ToString(Section section) {
    switch (section) {
        case Section::News: return "News";
        case Section::Radio: return "Radio";
        case Section::Tv: return "Tv";
        case Section::MusicSearch: return "MusicSearch";
        case Section::Services: return "Services";
    }
    // Reached only by a value that none of the cases lists; callers get an empty string and never
    // a null pointer.
    return "";
}

}  // namespace catalogue
