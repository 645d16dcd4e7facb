/*
 * Gives the options pages their shared key handling, settings change and cursor placement. Only
 * RowCursor keeps state between calls: the layout it last measured and the distance found then.
 */
#include "OptionRows.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/CompactLayout.h"

namespace OptionRows {

bool takeKey(const char* key) {
    dw::Input& in = dw::input();
    if (!in.getKeyDown(key)) {
        return false;
    }
    in.swallow(key);
    return true;
}

int walk(int selected, int rows) {
    if (takeKey("up")) {
        // Adding rows keeps the remainder from going negative: with 4 rows, up from 0 gives (0 + 4
        // - 1) % 4 = 3.
        selected = (selected + rows - 1) % rows;
    }
    if (takeKey("down") || takeKey("s")) {
        selected = (selected + 1) % rows;
    }
    return selected;
}

bool apply(const dw::Settings& changed, const dw::ComponentRef<dw::AudioSource>& click) {
    dw::Engine& engine = dw::engine();
    if (changed.clamped() == engine.settings()) {
        return false;
    }
    engine.changeSettings(changed);
    if (click) {
        click->Play();
    }
    return true;
}

void RowCursor::follow(dw::Object& cursor, const dw::Object& row, const dw::Object& firstRow) {
    dw::Transform& t = cursor.transform();
    const bool compact = dw::compactLayout();
    // Empty at first, so the first call measures too. With the first row at x 300 and the cursor
    // at 260, the distance is 40.
    if (_laidOutCompact != compact) {
        _left = firstRow.transform().position().x - t.position().x;
        _laidOutCompact = compact;
    }
    const dw::Vec3 at = row.transform().position();
    t.setPosition({at.x - _left, at.y, t.position().z});
}

} // namespace OptionRows
