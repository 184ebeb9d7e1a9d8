// Draws which race zones of one kind the city shows this visit, and with
// which distance, time limit or track. Zones not drawn stay hidden.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace tt {

class RacesGenerator : public Component {
public:
    std::vector<GameObject*> Races;       // zone objects, each with an Enter; hidden until drawn
    std::vector<int> possibleValues;      // a drawn zone's value
    std::vector<int> possibleValues2;     // a drawn zone's value2; empty: left as it is
    int MaxGenerate = 1;                  // the largest number of draws

    void Start() override;
};

}  // namespace tt
