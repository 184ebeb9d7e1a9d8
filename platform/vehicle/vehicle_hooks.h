// What the game plugs into the vehicle package. A game component implements
// one of these and the package finds it on the car or the registry.
#pragma once

namespace tt {

// A trailer that can be coupled to a car. The car's controller drives its
// wheels a little when pulling away; the hitch button toggles the coupling.
class Towable {
public:
    virtual ~Towable() = default;
    virtual void ApplyTorque(float input) = 0;
    virtual void Attach() = 0;
};

// The car's own animated parts behind the trunk, doors and extra-door buttons.
class CarButtons {
public:
    virtual ~CarButtons() = default;
    virtual bool HasTrunk() const = 0;
    virtual bool HasDoors() const = 0;
    virtual bool HasDoorExtra() const = 0;
    virtual void Action_Trunk() = 0;
    virtual void Action_Doors() = 0;
    virtual void Action_DoorExtra() = 0;
};

// The dashboard display that rates gear changes; told right after an upshift starts.
class UpshiftListener {
public:
    virtual ~UpshiftListener() = default;
    virtual void ChangeGear() = 0;
};

}  // namespace tt
