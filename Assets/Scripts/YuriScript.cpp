/*
 * Offers an op that destroys the object this component sits on.
 */
#include "YuriScript.h"

#include "engine/core/Object.h"

void YuriScript::YouDieWhenYoureDead() {
    object().destroy();
}

void YuriScript::reflect(dw::TypeBuilder<YuriScript>& t) {
    t.op("YouDieWhenYoureDead", &YuriScript::YouDieWhenYoureDead);
}
