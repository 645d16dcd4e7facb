#include "MoistureCounter.h"

#include "Data/Score.h"

#include <string>

using DefaultNamespace::Score;

void MoistureCounter::reflect(dw::TypeBuilder<MoistureCounter>& t) {
    t.field("text", &MoistureCounter::text);
}

void MoistureCounter::Start() {
    // The running count, as the level counters show it; `totalCollectibles` alone stays 0.
    if (dw::TextLabel* label = text.get()) {
        label->text = "Moisture collected: " +
                      std::to_string(Score::currentCollectibleAmount + Score::totalCollectibles) +
                      " / " + std::to_string(kGameTotal);
    }
}
