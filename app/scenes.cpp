/*
 * Ties the separate parts of the game together at start-up. RegisterAllScenes hands each scene's
 * registration over, passing the menu its cars and its preparation as functions so that the menu's
 * interface needs no knowledge of either. LoadContent reads the authored data in turn, and
 * PrintCityPlaces is a separate short path that needs only the city plan.
 */
#include "app/scenes.h"

#include <cstdio>

#include "ads/reward_ads.h"
#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_colors.h"
#include "dealership/shop_scene.h"
#include "garage/tuning_scene.h"
#include "shell/language_list.h"
#include "shell/loading_scene.h"
#include "shell/menu_scene.h"
#include "races/race_scenes.h"
#include "races/track_content.h"
#include "dev/gallery/gallery.h"
#include "dev/showroom/showroom.h"
#include "dev/street/street.h"
#include "dev/cityview/cityview.h"
#include "dev/pilot/road_pilot.h"
#include "dev/testtrack/testtrack.h"
#include "world/city/place_lines.h"
#include "world/city/plan_loader.h"
#include "world/game_scene.h"
#include "traffic/traffic_builder.h"
#include "world/places/city_places.h"

namespace tt {

void RegisterAllScenes() {
    RegisterLoadingScene();
    RegisterMenuScene({.templates =
                           [] {
                               std::vector<TemplateRef> cars;
                               // Without a catalogue the list stays empty. The ids are the
                               // positions in the catalogue, from 0 to its size less one.
                               if (HasCatalogue())
                                   for (int id = 0; id < static_cast<int>(Catalogue().size()); ++id)
                                       cars.push_back(DisplayCarTemplate(id));
                               return cars;
                           },
                       .prepareScene =
                           [](Scene& scene) {
                               LoadColors::AddToScene(scene);
                               // The first scene of a run holds the rewarded-video manager.
                               EnsureRewardAds();
                           }});
    AddCityPlayToGame();
    world::AddGameSceneExtension("traffic", [](Scene& scene, const city::CityPlan& plan) { BuildTraffic(scene, plan); });
    world::RegisterGameScene();
    RegisterShopScene();
    RegisterTuningScene();
    RegisterGalleryScene();
    RegisterTestTrackScene();
    RegisterShowroomScene();
    RegisterStreetScenes();
    RegisterCityViewScenes();
    RegisterRaceScenes();
    RegisterPilotScenes();
}

// Stops at the first failure, so `error` describes one problem. The loaders report in two ways:
// some return the message, where empty means success, and others return false and fill `error`.
bool LoadContent(std::string& error) {
    error = LoadGameLanguages();
    if (!error.empty()) return false;
    if (!city::LoadGamePlan(error)) return false;
    error = LoadGameTracks();
    if (!error.empty()) return false;
    return TryRegisterCarTemplates(error);
}

// Errors go to stderr, which leaves stdout holding nothing but the place lines for a program that
// reads them.
int PrintCityPlaces() {
    std::string error;
    if (!city::LoadGamePlan(error)) {
        std::fprintf(stderr, "torquetown: %s\n", error.c_str());
        return 1;
    }
    std::fputs(city::PlaceLines(city::GamePlan()).c_str(), stdout);
    return 0;
}

}  // namespace tt
