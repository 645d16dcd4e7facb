#include "engine/core/Engine.h"

int main() {
    dw::Engine engine;
    engine.run(1);
    return 0;
}
