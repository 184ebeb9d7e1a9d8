/*
 * Holds the one running catalogue and answers lookups into it by car ID or field name.
 * InstallCatalogue has to run before Catalogue or CatalogueCar, which assert or rely on it, while
 * CarOwned answers false without one. A new install destroys the previous catalogue, so references
 * taken from that one end with it.
 */
#include "cars/catalogue.h"

#include <cassert>
#include <memory>

#include "cars/performance_lists.h"
#include "platform/store/save_store.h"
#include "platform/store/saved_keys.h"

namespace tt {

std::vector<Parts>* PackParts::PartsList(std::string_view field) {
    if (field == "spoiler") return &spoiler;
    if (field == "hood") return &hood;
    if (field == "roof") return &roof;
    if (field == "exhaust") return &exhaust;
    if (field == "extra") return &extra;
    if (field == "frontskirt") return &frontskirt;
    if (field == "sideskirt") return &sideskirt;
    if (field == "backskirt") return &backskirt;
    return nullptr;
}

const std::vector<Parts>* PackParts::PartsList(std::string_view field) const {
    // The cast is harmless because the other overload only picks an address and changes nothing.
    return const_cast<PackParts*>(this)->PartsList(field);
}

const std::vector<Performance>* PackParts::PerformanceList(std::string_view field) const {
    const tt::PerformanceList* list = FindPerformanceList(field);
    return list ? &list->Levels(*this) : nullptr;
}

namespace {
std::unique_ptr<CatalogueData>& Running() {
    static std::unique_ptr<CatalogueData> data;
    return data;
}
}  // namespace

bool HasCatalogue() { return Running() != nullptr; }

const std::vector<Cars>& Catalogue() {
    assert(HasCatalogue() && "the catalogue is installed at start (RegisterCarTemplates)");
    return Running()->cars;
}

const Cars& CatalogueCar(int id) {
    const auto& cars = Catalogue();
    assert(id >= 0 && id < static_cast<int>(cars.size()));
    return cars[static_cast<size_t>(id)];
}

CatalogueData& InstallCatalogue(CatalogueData data) {
    // Moving a vector keeps its elements in place, so the `wheels` pointers into wheelSets stay
    // valid.
    Running() = std::make_unique<CatalogueData>(std::move(data));
    return *Running();
}

bool CarOwned(int id) {
    if (!HasCatalogue() || id < 0 || id >= static_cast<int>(Catalogue().size())) return false;
    const Cars& car = Catalogue()[static_cast<std::size_t>(id)];
    if (id == 0 || car.ownedFromStart) return true;
    // Without a current save, only the starter and the cars given from the start count as owned.
    return SaveStore::HasCurrent() && SaveStore::Current().GetInt(keys::CarBought(car.packParts.nameCar), 0) == 1;
}

}  // namespace tt
