/*
 * Opens catalogue pages in the in-app browser, one button handler per catalogue entry. A handler
 * passes only a suffix to OpenEntry, which looks up the table row with FindEntry and gives it to
 * Open. The row's profile then decides the browser options, whether an interstitial follows and
 * whether the screen turns. The address comes from this component's own field, reached through the
 * row's member pointer, so the fields have to be filled, for instance by ApplyDeployment, before a
 * button is pressed. A handler's string must equal its row's suffix exactly, because nothing
 * checks the match until the click.
 */
#include "catalogue/browser_opener.h"

#include "ads/ads_ctrl.h"
#include "catalogue/catalogue_entries.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/browser/in_app_browser.h"

namespace catalogue {

// The row brings the title, the profile and the member pointer; the address itself lives in this
// object, so two BrowserOpener components can open different pages for the same row. Profile C
// opens the page and then asks for an interstitial, E also turns the screen, and A does no more
// than open the page.
void BrowserOpener::Open(const CatalogueEntry& entry) {
    engine::Engine& engine = GetEngine();
    const ProfileSteps& steps = StepsOf(entry.profile);
    // entry.field is a pointer to a std::string member, and this->* reads that member on this
    // component. For the Telegrafi row that is pageToOpenTelegrafi. The address is passed on as it
    // stands, also when it is empty, while the title and the four browser flags travel in the
    // options.
    platform::browser::InAppBrowser::Ensure(engine).OpenURL(this->*entry.field, DisplayOptionsFor(entry));
    if (steps.interstitial) {
        // The ad controller may be absent, in which case Get() yields null and the ad is skipped.
        // The page is already opened by then and the orientation step below still runs, so a run
        // without ads keeps the rest of the profile.
        if (ads::AdsCtrl* ctrl = ads::AdsCtrl::instance.Get()) ctrl->ShowInterstitial();
    }
    // This turns the engine's own screen and is separate from shouldStickToLandscape, which is a
    // browser option. Profile B sets only the browser option, E and F set only this one.
    if (steps.landscapeLeft) engine.screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

// Goes through the table instead of straight to a field, so that title, profile and address always
// come from the same row. The suffix is compared as a whole and with case: "Dedi24" and
// "Dedi24WEB" are two different entries.
void BrowserOpener::OpenEntry(std::string_view suffix) {
    if (const CatalogueEntry* entry = FindEntry(suffix)) {
        // The pointer leads into the static table, so the row outlives the call and Open can take
        // it by reference.
        Open(*entry);
    } else {
        // Reached when a handler's string and the table have drifted apart, for example after
        // renaming a suffix in one place. The explicit std::string is needed because a string_view
        // cannot be joined to a string with + here.
        engine::Log::Error("Catalogue entry '" + std::string(suffix) + "' is not in the catalogue");
    }
}

// Works on the same in-app browser that Open uses, since both obtain it through Ensure with the
// engine. It needs no catalogue row and leaves the address fields alone.
void BrowserOpener::OnClearCacheClicked() { platform::browser::InAppBrowser::Ensure(GetEngine()).ClearCache(); }

// The handlers from here on differ only in the literal. Each is a separate member function because
// the table stores a pointer to it in the entry's row, next to the pointer to the address field.
void BrowserOpener::OnButtonClickedGlidIlahi() { OpenEntry("GlidIlahi"); }
void BrowserOpener::OnButtonClickedAlbIslam() { OpenEntry("AlbIslam"); }
void BrowserOpener::OnButtonClickedNcov() { OpenEntry("Ncov"); }
void BrowserOpener::OnButtonClickedGoogleTingra() { OpenEntry("GoogleTingra"); }
void BrowserOpener::OnButtonClickedSoundcloudShqip() { OpenEntry("SoundcloudShqip"); }
void BrowserOpener::OnButtonClickedBingSearchMusic() { OpenEntry("BingSearchMusic"); }
void BrowserOpener::OnButtonClickedGoogleSearchMusic() { OpenEntry("GoogleSearchMusic"); }
void BrowserOpener::OnButtonClickedBingTingra() { OpenEntry("BingTingra"); }
void BrowserOpener::OnButtonClickedArkivaTube() { OpenEntry("ArkivaTube"); }
void BrowserOpener::OnButtonClickedKRM() { OpenEntry("KRM"); }
void BrowserOpener::OnButtonClickedRadioLocator() { OpenEntry("RadioLocator"); }
// Its row has the title "Muzik Shqip", the same as the MuzikShqip row, but it leads to search
// results and the other one to a web page. Swapping the two literals would still compile and open
// the wrong one.
void BrowserOpener::OnButtonClickedBingMuzikShqip() { OpenEntry("BingMuzikShqip"); }
void BrowserOpener::OnButtonClickedDarvelaDiet() { OpenEntry("DarvelaDiet"); }
void BrowserOpener::OnButtonClickedWho() { OpenEntry("Who"); }
void BrowserOpener::OnButtonClickedPresheva() { OpenEntry("Presheva"); }
void BrowserOpener::OnButtonClickedAlbInfo() { OpenEntry("AlbInfo"); }
void BrowserOpener::OnButtonClickedAktualeMk() { OpenEntry("AktualeMk"); }
void BrowserOpener::OnButtonClickedTetovaNems() { OpenEntry("TetovaNems"); }
void BrowserOpener::OnButtonClickedLapsi() { OpenEntry("Lapsi"); }
void BrowserOpener::OnButtonClickedSuperSport() { OpenEntry("SuperSport"); }
void BrowserOpener::OnButtonClickedKlanKosova() { OpenEntry("KlanKosova"); }
void BrowserOpener::OnButtonClickedTopSporti() { OpenEntry("TopSporti"); }
void BrowserOpener::OnButtonClickedGazetaMetro() { OpenEntry("GazetaMetro"); }
void BrowserOpener::OnButtonClickedInsajderi() { OpenEntry("Insajderi"); }
void BrowserOpener::OnButtonClickedBurimiJetes() { OpenEntry("BurimiJetes"); }
void BrowserOpener::OnButtonClickedDediBalada() { OpenEntry("DediBalada"); }
void BrowserOpener::OnButtonClickedAlbaAr() { OpenEntry("AlbaAr"); }
void BrowserOpener::OnButtonClickedFushkosova() { OpenEntry("Fushkosova"); }
void BrowserOpener::OnButtonClickedIliria() { OpenEntry("Iliria"); }
void BrowserOpener::OnButtonClickedAlbtimes() { OpenEntry("Albtimes"); }
void BrowserOpener::OnButtonClickedAlbaKlin() { OpenEntry("AlbaKlin"); }
void BrowserOpener::OnButtonClickedPlus3() { OpenEntry("Plus3"); }
void BrowserOpener::OnButtonClickedDardaniaHit() { OpenEntry("DardaniaHit"); }
void BrowserOpener::OnButtonClickedPozitiveQifteli() { OpenEntry("PozitiveQifteli"); }
void BrowserOpener::OnButtonClickedPozitiveLove() { OpenEntry("PozitiveLove"); }
void BrowserOpener::OnButtonClickedAhireti() { OpenEntry("Ahireti"); }
void BrowserOpener::OnButtonClickedPendimiRadio() { OpenEntry("PendimiRadio"); }
void BrowserOpener::OnButtonClickedKoha() { OpenEntry("Koha"); }
void BrowserOpener::OnButtonClickedLoqka() { OpenEntry("Loqka"); }
void BrowserOpener::OnButtonClickedKumanova() { OpenEntry("Kumanova"); }
void BrowserOpener::OnButtonClickedDeqani() { OpenEntry("Deqani"); }
void BrowserOpener::OnButtonClickedDrenasi() { OpenEntry("Drenasi"); }
void BrowserOpener::OnButtonClickedAlsion() { OpenEntry("Alsion"); }
void BrowserOpener::OnButtonClickedTrepqa() { OpenEntry("Trepqa"); }
// The radio stream; OnButtonClickedDedi24WEB opens the news page titled "Dedi24".
void BrowserOpener::OnButtonClickedDedi24() { OpenEntry("Dedi24"); }
void BrowserOpener::OnButtonClickedMarimanga() { OpenEntry("Marimanga"); }
void BrowserOpener::OnButtonClickedProjekt21() { OpenEntry("Projekt21"); }
void BrowserOpener::OnButtonClickedKosovaMaria() { OpenEntry("KosovaMaria"); }
void BrowserOpener::OnButtonClickedKosovaAlfa() { OpenEntry("KosovaAlfa"); }
void BrowserOpener::OnButtonClickedKosovaClubFm() { OpenEntry("KosovaClubFm"); }
void BrowserOpener::OnButtonClickedKosovaDukagjiniLove() { OpenEntry("KosovaDukagjiniLove"); }
void BrowserOpener::OnButtonClickedKosovaDukagjini() { OpenEntry("KosovaDukagjini"); }
void BrowserOpener::OnButtonClickedKosovaFontana() { OpenEntry("KosovaFontana"); }
void BrowserOpener::OnButtonClickedKosovaLire() { OpenEntry("KosovaLire"); }
void BrowserOpener::OnButtonClickedKosova2() { OpenEntry("Kosova2"); }
void BrowserOpener::OnButtonClickedKosova1() { OpenEntry("Kosova1"); }
void BrowserOpener::OnButtonClickedTirana() { OpenEntry("Tirana"); }
void BrowserOpener::OnButtonClickedLiria() { OpenEntry("Liria"); }
void BrowserOpener::OnButtonClickedVati() { OpenEntry("Vati"); }
void BrowserOpener::OnButtonClickedBesa() { OpenEntry("Besa"); }
void BrowserOpener::OnButtonClickedDardania() { OpenEntry("Dardania"); }
void BrowserOpener::OnButtonClickedZelvoru() { OpenEntry("Zelvoru"); }
void BrowserOpener::OnButtonClickedMuzikShqip() { OpenEntry("MuzikShqip"); }
void BrowserOpener::OnButtonClickedInstagram() { OpenEntry("Instagram"); }
void BrowserOpener::OnButtonClickedFacebook() { OpenEntry("Facebook"); }
void BrowserOpener::OnButtonClickedShkarkoCo() { OpenEntry("ShkarkoCo"); }
void BrowserOpener::OnButtonClickedTelegrafi() { OpenEntry("Telegrafi"); }
void BrowserOpener::OnButtonClickedInfoKosova() { OpenEntry("InfoKosova"); }
void BrowserOpener::OnButtonClickedShtepiaLibrit() { OpenEntry("ShtepiaLibrit"); }
void BrowserOpener::OnButtonClickedPcWorldAl() { OpenEntry("PcWorldAl"); }
void BrowserOpener::OnButtonClickedBotaSot() { OpenEntry("BotaSot"); }
void BrowserOpener::OnButtonClickedIndexOnline() { OpenEntry("IndexOnline"); }
void BrowserOpener::OnButtonClickedRtk() { OpenEntry("Rtk"); }
void BrowserOpener::OnButtonClickedHoroskopi() { OpenEntry("Horoskopi"); }
void BrowserOpener::OnButtonClickedReceta() { OpenEntry("Receta"); }
void BrowserOpener::OnButtonClickedKurani() { OpenEntry("Kurani"); }
void BrowserOpener::OnButtonClickedKallxo() { OpenEntry("Kallxo"); }
void BrowserOpener::OnButtonClickedExpress() { OpenEntry("Express"); }
void BrowserOpener::OnButtonClickedDedi24WEB() { OpenEntry("Dedi24WEB"); }
void BrowserOpener::OnButtonClickedBalkanWeb() { OpenEntry("BalkanWeb"); }
void BrowserOpener::OnButtonClickedPanorama() { OpenEntry("Panorama"); }
void BrowserOpener::OnButtonClickedMerrJep() { OpenEntry("MerrJep"); }
void BrowserOpener::OnButtonClickedAnabelAl() { OpenEntry("AnabelAl"); }
void BrowserOpener::OnButtonClickedPerralla() { OpenEntry("Perralla"); }
void BrowserOpener::OnButtonClickedRMarimanga() { OpenEntry("RMarimanga"); }
// The empty suffix is a real key: it finds the Bing row, whose suffix is "". The field is still
// called pageToOpenBing, since FieldName puts in "Bing" for an empty suffix. Passing "Bing" here
// would find no row and end in the error log.
void BrowserOpener::OnButtonClicked() { OpenEntry(""); }
void BrowserOpener::OnButtonClickedGoogle() { OpenEntry("Google"); }
void BrowserOpener::OnButtonClickedDaylimotion() { OpenEntry("Daylimotion"); }
void BrowserOpener::OnButtonClickedYoutube() { OpenEntry("Youtube"); }
void BrowserOpener::OnButtonClickedTvRtk1() { OpenEntry("TvRtk1"); }
void BrowserOpener::OnButtonClickedTvRtk3() { OpenEntry("TvRtk3"); }
void BrowserOpener::OnButtonClickedTvRtk4() { OpenEntry("TvRtk4"); }
void BrowserOpener::OnButtonClickedTvNews24() { OpenEntry("TvNews24"); }
void BrowserOpener::OnButtonClickedTvOraNews() { OpenEntry("TvOraNews"); }
void BrowserOpener::OnButtonClickedTvRtvZik() { OpenEntry("TvRtvZik"); }
void BrowserOpener::OnButtonClickedTvOpoja() { OpenEntry("TvOpoja"); }
void BrowserOpener::OnButtonClickedRtsh() { OpenEntry("Rtsh"); }
void BrowserOpener::OnButtonClickedTvIlirida() { OpenEntry("TvIlirida"); }
void BrowserOpener::OnButtonClickedTvDielli() { OpenEntry("TvDielli"); }
void BrowserOpener::OnButtonClickedTvPendimi() { OpenEntry("TvPendimi"); }
void BrowserOpener::OnButtonClickedTvReport() { OpenEntry("TvReport"); }
void BrowserOpener::OnButtonClickedSyriBlue() { OpenEntry("SyriBlue"); }
void BrowserOpener::OnButtonClickedTribuna() { OpenEntry("Tribuna"); }
void BrowserOpener::OnButtonClickedGostivar() { OpenEntry("Gostivar"); }
void BrowserOpener::OnButtonClickedBesaKuqe() { OpenEntry("BesaKuqe"); }
void BrowserOpener::OnButtonClickedPeaceTv() { OpenEntry("PeaceTv"); }
void BrowserOpener::OnButtonClickedDasmaTv() { OpenEntry("DasmaTv"); }
void BrowserOpener::OnButtonClickedAlbUk() { OpenEntry("AlbUk"); }
void BrowserOpener::OnButtonClickedA1Shqip() { OpenEntry("A1Shqip"); }
void BrowserOpener::OnButtonClickedRrokum() { OpenEntry("Rrokum"); }
void BrowserOpener::OnButtonClickedJug() { OpenEntry("Jug"); }
void BrowserOpener::OnButtonClickedTv21() { OpenEntry("Tv21"); }
void BrowserOpener::OnButtonClickedKtv() { OpenEntry("Ktv"); }
// This row and AlsatM use profile F, which is E with pinch and zoom switched on.
void BrowserOpener::OnButtonClickedVizionPlus() { OpenEntry("VizionPlus"); }
void BrowserOpener::OnButtonClickedAlsatM() { OpenEntry("AlsatM"); }

}  // namespace catalogue
