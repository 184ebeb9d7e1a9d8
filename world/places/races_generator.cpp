#include "world/places/races_generator.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "world/places/enter.h"

namespace tt {

void RacesGenerator::Start() {
    if (Races.empty() || possibleValues.empty()) return;
    int n = Random::Range(1, MaxGenerate + 1);
    // A zone may be drawn twice: the last draw sets its values, and fewer zones show.
    for (int i = 0; i < n; ++i) {
        GameObject* zone = Races[Random::Range(0, static_cast<int>(Races.size()))];
        zone->SetActive(true);
        Enter* enter = zone->GetComponent<Enter>();
        if (!enter) continue;
        enter->value = possibleValues[Random::Range(0, static_cast<int>(possibleValues.size()))];
        if (!possibleValues2.empty())
            enter->value2 = possibleValues2[Random::Range(0, static_cast<int>(possibleValues2.size()))];
    }
}

}  // namespace tt
