// The parking challenge: the player's car alone on a lot, to be driven into
// a marked bay (nose in, backed in facing out, or parallel at the kerb)
// past cones and parked cars before the time runs out. Every touch of a
// cone, a wall or a parked car costs seconds; standing still in the bay,
// facing the right way, for a second wins. The prize follows the seconds
// left and the touches; the best time per layout is stored with it.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "races/parking_rules.h"
#include "races/race_mode.h"

namespace tt {

class Collider;
class Hitch;
class Image;
class ParkingSensors;
class Rigidbody;
class Trailer;

struct ParkingLot {
    GameObject* root = nullptr;
    const ParkingLayoutDesc* desc = nullptr;
};

class ParkingChallenge : public RaceMode {
public:
    std::vector<ParkingLot> lots;  // layout number k is lots[k − 1]
    Text *clockText = nullptr, *touchesText = nullptr;
    Image* holdBar = nullptr;  // fills while the car stands parked
    ParkingSensors* sensors = nullptr;
    Text *verdictText = nullptr, *timeText = nullptr, *formulaText = nullptr;
    GameObject* Player = nullptr;
    Trailer* trailer = nullptr;  // on the trailer lot: what the car pulls
    int layoutN = 1;
    float scoreRecord = 0;
    ParkingPrizeRule prizeRule;
    BayRule bayRule;
    // Best time per layout, touches' seconds included.
    static constexpr RecordRule kRecordRule{true, {1, 3600}};

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // A collider of the player's car began or ended touching a cone, wall or parked car.
    void Touched(std::uint64_t thing);
    void LetGo(std::uint64_t thing);
    void Finish(bool won);
    void LoadRecord(bool newRecord);
    VehicleController* PlayerCar() const override;
    const ParkingLayoutDesc& layout() const { return *lots[layoutN - 1].desc; }
    // The clock as the run counts it: driven time and the touches' seconds.
    float UsedS() const { return time + touches_.touches() * prizeRule.penaltyPerTouchS; }
    float SecondsLeft() const { return static_cast<float>(layout().timeLimitS) - UsedS(); }
    int touches() const { return touches_.touches(); }
    // Whether the car stands inside the bay now (every wheel in it, facing
    // its way), and on the trailer lot the trailer too.
    bool CarInBay() const;
    // The player's car or the trailer it pulls.
    bool IsRig(const Rigidbody* body) const;
    // Whether the current car carries a tow bar (what the trailer lot needs).
    bool CarHasTowBar() const;
    // The prize line of the results: "300 + 20 × 16 − 40 × 2 = 540".
    std::string PrizeFormula(int wholeSecondsLeft, int prize) const;

protected:
    void PlaceCars() override;
    void OnGo() override;
    void OnCount(int i) override;

private:
    void PlaceTrailer();
    void RemoveTrailer();
    const Rigidbody* TowedBody() const;
    Hitch* hitch_ = nullptr;
    BayHold hold_;
    TouchCounter touches_;
};

// The volume round every cone, wall and parked car, a little larger than
// the thing: tells the challenge when the player's car touches it and lets go.
class ParkingObstacle : public Component {
public:
    ParkingChallenge* race = nullptr;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsPlayersCar(const Collider& other) const;
};

void BuildParkingScene(Scene& scene);

}  // namespace tt
