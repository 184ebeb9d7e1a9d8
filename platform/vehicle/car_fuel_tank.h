// The fuel tank in litres, emptied by distance and throttle.
#pragma once

namespace tt {

class CarFuelTank {
public:
    float capacityLitres = 50;
    float litresPer100Km = 9;     // at cruise with light throttle; from the car's km per litre
    float idleLitresPerHour = 0.8f;

    float litres() const { return litres_; }
    void SetLitres(float l);  // kept within 0 … capacity
    bool empty() const { return litres_ <= 0; }
    // Burns fuel for a step; throttle 0 … 1 raises the use up to threefold.
    void Burn(float distanceM, float throttle, float dt);

private:
    float litres_ = 50;
};

}  // namespace tt
