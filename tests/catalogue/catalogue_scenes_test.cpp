// The catalogue screens as built in the hub: no two rows of a screen read the same, and rows
// whose titles would are told apart by the kind of link they open.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/hub_runtime.h"
#include "catalogue/catalogue_entries.h"
#include "catalogue/catalogue_scenes.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"

namespace {

using catalogue::Section;

// Label of every row button of the screen, by button name.
std::map<std::string, std::string> RowLabels(Section section) {
    app::RuntimeOptions options;
    options.settings = engine::SettingsStore::OpenInMemory();
    app::HubRuntime hub(options);
    EXPECT_TRUE(hub.Boot(catalogue::SceneName(section)));
    hub.Engine().RunFrames(2);
    std::map<std::string, std::string> labels;
    const engine::Object* content = hub.Engine().FindByPath("Canvas/List/Content");
    EXPECT_NE(content, nullptr);
    for (const engine::Object* row : content->Children()) {
        if (!row->GetComponent<engine::UiButton>()) continue;
        labels[row->name] = row->GetComponentInChildren<engine::UiText>()->text;
    }
    return labels;
}

TEST(CatalogueScreenTest, NoTwoRowsOfAScreenReadTheSame) {
    int rows = 0;
    for (Section section : {Section::News, Section::Radio, Section::Tv, Section::MusicSearch, Section::Services}) {
        SCOPED_TRACE(catalogue::ToString(section));
        std::set<std::string> seen;
        for (const auto& [name, label] : RowLabels(section)) {
            EXPECT_TRUE(seen.insert(label).second) << name << " repeats \"" << label << "\"";
            ++rows;
        }
    }
    EXPECT_EQ(rows, 115 + 6);  // the entries, four local players, our page, clearing the cache
}

TEST(CatalogueScreenTest, RowsWithOneTitleSayWhatTheyOpen) {
    const auto radio = RowLabels(Section::Radio);
    EXPECT_EQ(radio.at("Button_Marimanga"), "Radio Marimanga (transmetim)");
    EXPECT_EQ(radio.at("Button_RMarimanga"), "Radio Marimanga (server)");
    EXPECT_EQ(radio.at("Button_Tirana"), "Radio Tirana") << "a title of its own stays as it is";
    const auto music = RowLabels(Section::MusicSearch);
    EXPECT_EQ(music.at("Button_BingMuzikShqip"), "Muzik Shqip (kërkim)");
    EXPECT_EQ(music.at("Button_MuzikShqip"), "Muzik Shqip (faqe)");
}

}  // namespace
