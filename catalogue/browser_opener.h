// BrowserOpener: one handler per catalogue entry (OnButtonClicked + the entry's suffix; the
// Bing entry's is plain OnButtonClicked) and one address field per entry (pageToOpen + the
// suffix, pageToOpenBing for Bing). Every handler is one line into OpenEntry, which reads the
// entry's row of the catalogue table: open the address in the in-app browser with the title
// and the profile's flags, then the interstitial if the profile asks, then landscape-left if
// it asks. The addresses come from the deployment configuration (catalogue_deployment.h).
// Relies on the catalogue table, the in-app browser stand-in and the ad controller.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace catalogue {

// A forward declaration is enough because the class only takes the entry by reference. The table's
// header needs the full BrowserOpener for its member pointers, so including it here would make the
// two headers depend on each other.
struct CatalogueEntry;

// The address fields and handlers are public because the table in catalogue_entries.cpp takes
// pointers to them from outside the class, and ApplyDeployment writes the fields through those
// pointers. A new entry needs four things that agree on one suffix: the field, the handler
// declaration, its one-line definition and the table row. Leaving out the row compiles, but the
// handler then only logs an error.
class BrowserOpener : public engine::Component {
public:
    // Opens `entry` as its profile says; the steps are always in the same order.
    void Open(const CatalogueEntry& entry);
    // Clears the in-app browser's cache.
    void OnClearCacheClicked();

    // --- one address per entry, in table order ---
    std::string pageToOpenGlidIlahi;
    // The field name is also the tail of the configuration key, here
    // "catalogue.pageToOpenAlbIslam". FieldName builds that name from the row's suffix and not
    // from the member, so renaming a field alone leaves the key as it was.
    std::string pageToOpenAlbIslam;
    std::string pageToOpenNcov;
    // Fourth row of the table, so its address is element 3 of the deployment's address list.
    std::string pageToOpenGoogleTingra;
    std::string pageToOpenSoundcloudShqip;
    std::string pageToOpenBingSearchMusic;
    std::string pageToOpenGoogleSearchMusic;
    std::string pageToOpenBingTingra;
    std::string pageToOpenArkivaTube;
    // One of the two entries with profile B: the browser is asked to show the URL as the page
    // title and to stick to landscape, and no interstitial follows.
    std::string pageToOpenKRM;
    std::string pageToOpenRadioLocator;
    // Shares the title "Muzik Shqip" and the section with pageToOpenMuzikShqip; ButtonLabel adds
    // the kind of link to tell the two buttons apart.
    std::string pageToOpenBingMuzikShqip;
    std::string pageToOpenDarvelaDiet;
    std::string pageToOpenWho;
    std::string pageToOpenPresheva;
    std::string pageToOpenAlbInfo;
    std::string pageToOpenAktualeMk;
    // The spelling is part of the configuration key, while the title shown is "Tetova News".
    // Correcting the name means changing the row's suffix, the handler and the deployment key
    // together.
    std::string pageToOpenTetovaNems;
    std::string pageToOpenLapsi;
    std::string pageToOpenSuperSport;
    std::string pageToOpenKlanKosova;
    std::string pageToOpenTopSporti;
    std::string pageToOpenGazetaMetro;
    std::string pageToOpenInsajderi;
    std::string pageToOpenBurimiJetes;
    std::string pageToOpenDediBalada;
    std::string pageToOpenAlbaAr;
    std::string pageToOpenFushkosova;
    std::string pageToOpenIliria;
    std::string pageToOpenAlbtimes;
    std::string pageToOpenAlbaKlin;
    std::string pageToOpenPlus3;
    std::string pageToOpenDardaniaHit;
    // The title spells it "Radio Pozitive Cifteli"; lookup and configuration go by the suffix,
    // never by the title.
    std::string pageToOpenPozitiveQifteli;
    std::string pageToOpenPozitiveLove;
    std::string pageToOpenAhireti;
    std::string pageToOpenPendimiRadio;
    std::string pageToOpenKoha;
    std::string pageToOpenLoqka;
    std::string pageToOpenKumanova;
    std::string pageToOpenDeqani;
    std::string pageToOpenDrenasi;
    std::string pageToOpenAlsion;
    std::string pageToOpenTrepqa;
    std::string pageToOpenDedi24;
    // The audio stream of "Radio Marimanga"; pageToOpenRMarimanga holds the stream server with the
    // same title.
    std::string pageToOpenMarimanga;
    std::string pageToOpenProjekt21;
    std::string pageToOpenKosovaMaria;
    std::string pageToOpenKosovaAlfa;
    std::string pageToOpenKosovaClubFm;
    std::string pageToOpenKosovaDukagjiniLove;
    std::string pageToOpenKosovaDukagjini;
    std::string pageToOpenKosovaFontana;
    std::string pageToOpenKosovaLire;
    // The suffix does not tell which station this is: the row's title is "Radio Ti Nuk je Vetem",
    // and that of Kosova1 is "Radio Viciana".
    std::string pageToOpenKosova2;
    std::string pageToOpenKosova1;
    std::string pageToOpenTirana;
    std::string pageToOpenLiria;
    std::string pageToOpenVati;
    std::string pageToOpenBesa;
    std::string pageToOpenDardania;
    std::string pageToOpenZelvoru;
    std::string pageToOpenMuzikShqip;
    std::string pageToOpenInstagram;
    std::string pageToOpenFacebook;
    std::string pageToOpenShkarkoCo;
    std::string pageToOpenTelegrafi;
    std::string pageToOpenInfoKosova;
    std::string pageToOpenShtepiaLibrit;
    std::string pageToOpenPcWorldAl;
    std::string pageToOpenBotaSot;
    std::string pageToOpenIndexOnline;
    std::string pageToOpenRtk;
    std::string pageToOpenHoroskopi;
    // Shown to the user as "Kuzhina".
    std::string pageToOpenReceta;
    std::string pageToOpenKurani;
    std::string pageToOpenKallxo;
    std::string pageToOpenExpress;
    std::string pageToOpenDedi24WEB;
    std::string pageToOpenBalkanWeb;
    std::string pageToOpenPanorama;
    std::string pageToOpenMerrJep;
    std::string pageToOpenAnabelAl;
    std::string pageToOpenPerralla;
    std::string pageToOpenRMarimanga;
    // The one field whose name does not follow from its suffix, which is empty. FieldName supplies
    // "Bing", so the key is "catalogue.pageToOpenBing".
    std::string pageToOpenBing;
    std::string pageToOpenGoogle;
    std::string pageToOpenDaylimotion;
    // First of the entries that also turn the screen to landscape-left. It is listed in the Tv
    // section although it opens a web page and not a playlist.
    std::string pageToOpenYoutube;
    std::string pageToOpenTvRtk1;
    std::string pageToOpenTvRtk3;
    std::string pageToOpenTvRtk4;
    std::string pageToOpenTvNews24;
    std::string pageToOpenTvOraNews;
    std::string pageToOpenTvRtvZik;
    std::string pageToOpenTvOpoja;
    std::string pageToOpenRtsh;
    std::string pageToOpenTvIlirida;
    std::string pageToOpenTvDielli;
    std::string pageToOpenTvPendimi;
    std::string pageToOpenTvReport;
    std::string pageToOpenSyriBlue;
    std::string pageToOpenTribuna;
    std::string pageToOpenGostivar;
    // Its row has an empty title. The browser receives that empty title, while the button reads
    // "Besa Kuqe", made from the suffix.
    std::string pageToOpenBesaKuqe;
    std::string pageToOpenPeaceTv;
    std::string pageToOpenDasmaTv;
    std::string pageToOpenAlbUk;
    std::string pageToOpenA1Shqip;
    std::string pageToOpenRrokum;
    std::string pageToOpenJug;
    std::string pageToOpenTv21;
    std::string pageToOpenKtv;
    // With AlsatM one of the two entries whose profile enables pinch and zoom.
    std::string pageToOpenVizionPlus;
    std::string pageToOpenAlsatM;

    // --- one handler per entry, in table order ---
    void OnButtonClickedGlidIlahi();
    // The handlers share one signature, no arguments and no result, because the table keeps them
    // all in the same pointer-to-member field. Giving one a parameter would break its row.
    void OnButtonClickedAlbIslam();
    void OnButtonClickedNcov();
    void OnButtonClickedGoogleTingra();
    void OnButtonClickedSoundcloudShqip();
    void OnButtonClickedBingSearchMusic();
    void OnButtonClickedGoogleSearchMusic();
    void OnButtonClickedBingTingra();
    void OnButtonClickedArkivaTube();
    // Opens without an interstitial, as do the handlers above it and RadioLocator; from
    // BingMuzikShqip on, every profile asks for one.
    void OnButtonClickedKRM();
    void OnButtonClickedRadioLocator();
    void OnButtonClickedBingMuzikShqip();
    void OnButtonClickedDarvelaDiet();
    void OnButtonClickedWho();
    void OnButtonClickedPresheva();
    void OnButtonClickedAlbInfo();
    void OnButtonClickedAktualeMk();
    void OnButtonClickedTetovaNems();
    void OnButtonClickedLapsi();
    void OnButtonClickedSuperSport();
    void OnButtonClickedKlanKosova();
    void OnButtonClickedTopSporti();
    void OnButtonClickedGazetaMetro();
    void OnButtonClickedInsajderi();
    void OnButtonClickedBurimiJetes();
    void OnButtonClickedDediBalada();
    void OnButtonClickedAlbaAr();
    void OnButtonClickedFushkosova();
    void OnButtonClickedIliria();
    void OnButtonClickedAlbtimes();
    void OnButtonClickedAlbaKlin();
    void OnButtonClickedPlus3();
    void OnButtonClickedDardaniaHit();
    void OnButtonClickedPozitiveQifteli();
    void OnButtonClickedPozitiveLove();
    void OnButtonClickedAhireti();
    void OnButtonClickedPendimiRadio();
    void OnButtonClickedKoha();
    void OnButtonClickedLoqka();
    void OnButtonClickedKumanova();
    void OnButtonClickedDeqani();
    void OnButtonClickedDrenasi();
    void OnButtonClickedAlsion();
    void OnButtonClickedTrepqa();
    void OnButtonClickedDedi24();
    void OnButtonClickedMarimanga();
    void OnButtonClickedProjekt21();
    void OnButtonClickedKosovaMaria();
    void OnButtonClickedKosovaAlfa();
    void OnButtonClickedKosovaClubFm();
    void OnButtonClickedKosovaDukagjiniLove();
    void OnButtonClickedKosovaDukagjini();
    void OnButtonClickedKosovaFontana();
    void OnButtonClickedKosovaLire();
    void OnButtonClickedKosova2();
    // Opens the row titled "Radio Viciana"; the digit is part of the lookup key.
    void OnButtonClickedKosova1();
    void OnButtonClickedTirana();
    void OnButtonClickedLiria();
    void OnButtonClickedVati();
    void OnButtonClickedBesa();
    void OnButtonClickedDardania();
    void OnButtonClickedZelvoru();
    void OnButtonClickedMuzikShqip();
    void OnButtonClickedInstagram();
    void OnButtonClickedFacebook();
    void OnButtonClickedShkarkoCo();
    void OnButtonClickedTelegrafi();
    void OnButtonClickedInfoKosova();
    void OnButtonClickedShtepiaLibrit();
    void OnButtonClickedPcWorldAl();
    void OnButtonClickedBotaSot();
    void OnButtonClickedIndexOnline();
    void OnButtonClickedRtk();
    void OnButtonClickedHoroskopi();
    void OnButtonClickedReceta();
    void OnButtonClickedKurani();
    void OnButtonClickedKallxo();
    void OnButtonClickedExpress();
    void OnButtonClickedDedi24WEB();
    void OnButtonClickedBalkanWeb();
    void OnButtonClickedPanorama();
    void OnButtonClickedMerrJep();
    void OnButtonClickedAnabelAl();
    void OnButtonClickedPerralla();
    void OnButtonClickedRMarimanga();
    // Opens Bing. HandlerName adds the empty suffix to "OnButtonClicked" and so arrives at exactly
    // this name.
    void OnButtonClicked();
    void OnButtonClickedGoogle();
    void OnButtonClickedDaylimotion();
    void OnButtonClickedYoutube();
    void OnButtonClickedTvRtk1();
    void OnButtonClickedTvRtk3();
    void OnButtonClickedTvRtk4();
    void OnButtonClickedTvNews24();
    void OnButtonClickedTvOraNews();
    void OnButtonClickedTvRtvZik();
    void OnButtonClickedTvOpoja();
    void OnButtonClickedRtsh();
    void OnButtonClickedTvIlirida();
    void OnButtonClickedTvDielli();
    void OnButtonClickedTvPendimi();
    void OnButtonClickedTvReport();
    void OnButtonClickedSyriBlue();
    void OnButtonClickedTribuna();
    void OnButtonClickedGostivar();
    void OnButtonClickedBesaKuqe();
    void OnButtonClickedPeaceTv();
    void OnButtonClickedDasmaTv();
    void OnButtonClickedAlbUk();
    void OnButtonClickedA1Shqip();
    void OnButtonClickedRrokum();
    void OnButtonClickedJug();
    void OnButtonClickedTv21();
    void OnButtonClickedKtv();
    void OnButtonClickedVizionPlus();
    void OnButtonClickedAlsatM();

private:
    // The entry with this suffix; an unknown suffix is logged and nothing opens.
    void OpenEntry(std::string_view suffix);
};

}  // namespace catalogue
