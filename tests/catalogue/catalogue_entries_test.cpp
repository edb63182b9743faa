// The catalogue table against the list of entries written out here by hand: every handler
// suffix with its title, profile and kind of link, so a slip in the code's own table shows.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue_entries.h"

namespace {

using P = catalogue::Profile;
using L = catalogue::LinkKind;

// One expected row, filled by position. Suffix and title are both plain strings, so swapping them
// compiles and shows up only when the test runs. The order of the rows does not matter, as they
// are looked up by suffix; a new catalogue entry needs a row here and a higher count in the test
// below.
struct Written {
    // The lookup key, and part of the handler and field names, so its spelling has to be that of
    // the code and not of the title: "TetovaNems" goes with the title "Tetova News".
    const char* suffix;  // "" for the Bing entry
    // Not usable as a key: "Muzik Shqip" stands in two rows, for BingMuzikShqip and MuzikShqip,
    // and the title of BesaKuqe is empty.
    const char* title;
    // Chosen separately from the kind of link: HLS playlists occur under both E and F, and web
    // pages under every profile but F.
    P profile;
    // Tells apart rows that share a title, such as Marimanga, an audio stream, and RMarimanga, a
    // stream server, both titled "Radio Marimanga". The deployment test also picks its check of
    // the configured address by this value.
    L link;
};

// clang-format off
const Written kWritten[] = {
    {"GlidIlahi", "Ilahi Shqip", P::A, L::WebPage},
    {"AlbIslam", "AlbIslam", P::A, L::WebPage},
    {"Ncov", "Statistika LIVE Covid - 19", P::A, L::WebPage},
    {"GoogleTingra", "Tingra nga Google", P::A, L::SearchResults},
    {"SoundcloudShqip", "Google Soundcloud Shqip", P::A, L::SearchResults},
    {"BingSearchMusic", "Muzik Shqip nga Bing", P::A, L::SearchResults},
    {"GoogleSearchMusic", "Muzik Shqip nga Google", P::A, L::SearchResults},
    {"BingTingra", "Tingra nga Bing", P::A, L::SearchResults},
    {"ArkivaTube", "Muzik Youtube", P::A, L::WebPage},
    {"KRM", "KRM", P::B, L::WebPage},
    {"RadioLocator", "RadioSearch", P::B, L::WebPage},
    {"BingMuzikShqip", "Muzik Shqip", P::C, L::SearchResults},
    {"DarvelaDiet", "Darvela Diet", P::C, L::WebPage},
    {"Who", "WHO", P::C, L::WebPage},
    {"Presheva", "Presheva", P::C, L::WebPage},
    {"AlbInfo", "Albinfo", P::C, L::WebPage},
    {"AktualeMk", "Aktuale Mk", P::C, L::WebPage},
    {"TetovaNems", "Tetova News", P::C, L::WebPage},
    {"Lapsi", "Lapsi", P::C, L::WebPage},
    {"SuperSport", "Super Sport", P::C, L::WebPage},
    {"KlanKosova", "Klan Kosova", P::C, L::WebPage},
    {"TopSporti", "Top Sporti", P::C, L::WebPage},
    {"GazetaMetro", "Gazeta Metro", P::C, L::WebPage},
    {"Insajderi", "Insajderi", P::C, L::WebPage},
    {"BurimiJetes", "Radio Burimi i Jetes", P::C, L::AudioStream},
    {"DediBalada", "Radio Dedi Balada", P::C, L::AudioStream},
    {"AlbaAr", "Radio Alba AR", P::C, L::AudioStream},
    {"Fushkosova", "Radio Fushkosova", P::C, L::AudioStream},
    {"Iliria", "Radio Iliria", P::C, L::AudioStream},
    {"Albtimes", "Radio Albtimes", P::C, L::AudioStream},
    {"AlbaKlin", "Radio Alba Klin", P::C, L::AudioStream},
    {"Plus3", "Radio Plus 3", P::C, L::AudioStream},
    {"DardaniaHit", "Radio Dardania Hit", P::C, L::AudioStream},
    {"PozitiveQifteli", "Radio Pozitive Cifteli", P::C, L::AudioStream},
    {"PozitiveLove", "Radio Pozitive Love", P::C, L::AudioStream},
    {"Ahireti", "Radio Ahireti", P::C, L::AudioStream},
    {"PendimiRadio", "Radio Pendimi", P::C, L::AudioStream},
    {"Koha", "Radio Koha", P::C, L::AudioStream},
    {"Loqka", "Radio Loqka", P::C, L::AudioStream},
    {"Kumanova", "Radio Kumanova", P::C, L::AudioStream},
    {"Deqani", "Radio Deqani", P::C, L::AudioStream},
    {"Drenasi", "Radio Drenasi", P::C, L::AudioStream},
    {"Alsion", "Radio Alsion", P::C, L::AudioStream},
    {"Trepqa", "Radio Trepqa", P::C, L::AudioStream},
    {"Dedi24", "Radio Dedi24", P::C, L::AudioStream},
    {"Marimanga", "Radio Marimanga", P::C, L::AudioStream},
    {"Projekt21", "Radio Projekt21", P::C, L::AudioStream},
    {"KosovaMaria", "Radio Maria", P::C, L::AudioStream},
    {"KosovaAlfa", "Radio Alfa dhe Omega", P::C, L::AudioStream},
    {"KosovaClubFm", "Radio Club FM", P::C, L::AudioStream},
    {"KosovaDukagjiniLove", "Radio Dukagjini Love", P::C, L::AudioStream},
    {"KosovaDukagjini", "Radio Dukagjini", P::C, L::AudioStream},
    {"KosovaFontana", "Radio Fontana", P::C, L::AudioStream},
    {"KosovaLire", "Radio Kosova e Lire", P::C, L::AudioStream},
    {"Kosova2", "Radio Ti Nuk je Vetem", P::C, L::AudioStream},
    {"Kosova1", "Radio Viciana", P::C, L::AudioStream},
    {"Tirana", "Radio Tirana", P::C, L::AudioStream},
    {"Liria", "Radio Liria", P::C, L::AudioStream},
    {"Vati", "Radio Vati", P::C, L::AudioStream},
    {"Besa", "Radio Besa", P::C, L::AudioStream},
    {"Dardania", "Radio Dardania", P::C, L::StreamServer},
    {"Zelvoru", "Zelvoru", P::C, L::WebPage},
    {"MuzikShqip", "Muzik Shqip", P::C, L::WebPage},
    {"Instagram", "Instagram", P::C, L::WebPage},
    {"Facebook", "Facebook", P::C, L::WebPage},
    {"ShkarkoCo", "ShkarkoCo", P::C, L::WebPage},
    {"Telegrafi", "Telegrafi", P::C, L::WebPage},
    {"InfoKosova", "Info Kosova", P::C, L::WebPage},
    {"ShtepiaLibrit", "Shtepia e Librit", P::C, L::WebPage},
    {"PcWorldAl", "Pc World AL", P::C, L::WebPage},
    {"BotaSot", "Bota Sot", P::C, L::WebPage},
    {"IndexOnline", "Index online", P::C, L::WebPage},
    {"Rtk", "Rtk Live", P::C, L::WebPage},
    {"Horoskopi", "Horoskopi", P::C, L::WebPage},
    {"Receta", "Kuzhina", P::C, L::WebPage},
    {"Kurani", "Kurani", P::C, L::WebPage},
    {"Kallxo", "Kallxo", P::C, L::WebPage},
    {"Express", "Gazeta Express", P::C, L::WebPage},
    {"Dedi24WEB", "Dedi24", P::C, L::WebPage},
    {"BalkanWeb", "BalkanWeb", P::C, L::WebPage},
    {"Panorama", "Panorama Sport", P::C, L::WebPage},
    {"MerrJep", "MerrJep", P::C, L::WebPage},
    {"AnabelAl", "Anabel", P::C, L::WebPage},
    {"Perralla", "Perralla", P::C, L::WebPage},
    {"RMarimanga", "Radio Marimanga", P::C, L::StreamServer},
    {"", "Bing", P::D, L::WebPage},
    {"Google", "Google", P::D, L::WebPage},
    {"Daylimotion", "Daylimotion", P::D, L::WebPage},
    {"Youtube", "Youtube", P::E, L::WebPage},
    {"TvRtk1", "Rtk1", P::E, L::HlsPlaylist},
    {"TvRtk3", "Rtk3", P::E, L::HlsPlaylist},
    {"TvRtk4", "Rtk4", P::E, L::HlsPlaylist},
    {"TvNews24", "News24", P::E, L::HlsPlaylist},
    {"TvOraNews", "Ora News", P::E, L::HlsPlaylist},
    {"TvRtvZik", "Rtv Zik", P::E, L::HlsPlaylist},
    {"TvOpoja", "Tv Opoja", P::E, L::HlsPlaylist},
    {"Rtsh", "Rtsh", P::E, L::WebPage},
    {"TvIlirida", "Tv Ilirida", P::E, L::HlsPlaylist},
    {"TvDielli", "Tv Dielli", P::E, L::HlsPlaylist},
    {"TvPendimi", "Tv Pendimi", P::E, L::HlsPlaylist},
    {"TvReport", "Tv Report", P::E, L::HlsPlaylist},
    {"SyriBlue", "Syri Blue", P::E, L::HlsPlaylist},
    {"Tribuna", "Tribuna", P::E, L::HlsPlaylist},
    {"Gostivar", "Tv 2 Gostivar", P::E, L::HlsPlaylist},
    {"BesaKuqe", "", P::E, L::VideoPage},
    {"PeaceTv", "Peace Tv", P::E, L::HlsPlaylist},
    {"DasmaTv", "Dasma TV", P::E, L::StreamServer},
    {"AlbUk", "Alb UK", P::E, L::HlsPlaylist},
    {"A1Shqip", "A1 Shqip", P::E, L::HlsPlaylist},
    {"Rrokum", "Rrokum", P::E, L::HlsPlaylist},
    {"Jug", "Jug Tv", P::E, L::HlsPlaylist},
    {"Tv21", "Tv 21", P::E, L::HlsPlaylist},
    {"Ktv", "Ktv", P::E, L::HlsPlaylist},
    {"VizionPlus", "Vizion Plus", P::F, L::HlsPlaylist},
    {"AlsatM", "Alsat M", P::F, L::HlsPlaylist},
};
// clang-format on

TEST(CatalogueTableTest, EveryEntryReadsAsTheWrittenList) {
    // Guards this list itself, so that a row deleted here by accident is noticed even if the same
    // entry is gone from the code's table.
    ASSERT_EQ(std::size(kWritten), 115u);
    // The loop below goes only from this list to the table. Equal sizes close the other direction:
    // with 115 different suffixes all found in a table of 115 entries with unique names, no entry
    // is left that the list does not mention.
    ASSERT_EQ(catalogue::CatalogueEntries().size(), std::size(kWritten));
    std::set<std::string> suffixes;
    for (const Written& w : kWritten) {
        // The quotes keep the Bing entry readable in a failure message, where its suffix would
        // otherwise be blank.
        SCOPED_TRACE(std::string("suffix \"") + w.suffix + "\"");
        // The second part of the result is false when the suffix was already in the set. A row
        // written twice would keep the count at 115 while another entry went unchecked, so the
        // size checks alone are not enough.
        EXPECT_TRUE(suffixes.insert(w.suffix).second) << "written twice";
        const catalogue::CatalogueEntry* e = catalogue::FindEntry(w.suffix);
        // Fatal, because the checks below dereference the entry. An unknown suffix therefore ends
        // the test, and the rows after it are not compared in that run.
        ASSERT_NE(e, nullptr);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses. A
        // null title also differs from an empty one here, so the entry with no title has to hold
        // "".
        EXPECT_STREQ(e->title, w.title);
        EXPECT_EQ(e->profile, w.profile);
        EXPECT_EQ(e->link, w.link);
    }
}

}  // namespace
