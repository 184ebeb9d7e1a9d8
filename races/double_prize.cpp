/*
 * Keeps the one plugged-in service and hands it out only while its show function is set.
 */
#include "races/double_prize.h"

namespace tt {

namespace {
DoublePrizeService& Slot() {
    static DoublePrizeService service;
    return service;
}
}  // namespace

void SetDoublePrizeService(DoublePrizeService service) { Slot() = std::move(service); }

const DoublePrizeService* DoublePrize() { return Slot().show ? &Slot() : nullptr; }

}  // namespace tt
