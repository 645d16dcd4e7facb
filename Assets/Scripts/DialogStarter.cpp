/*
 * Gives a scene's dialogue to the DialogManager once: at the start in "Darkness", elsewhere when
 * the player enters the trigger. Both ways go through spoken(), which fits the counted lines to
 * the score at that moment. _dialogFinished means this starter has had its go, not that the box
 * has closed; in "Darkness", Update waits for the closing and then loads the next scene.
 */
#include "DialogStarter.h"

#include "Data/Score.h"
#include "DialogManager.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace {
bool inDarkness() {
    return dw::engine().scenes().active().name() == "Darkness";
}
} // namespace

void DialogStarter::Start() {
    const int scene = dw::engine().scenes().active().buildIndex();
    _dialogFinished = DefaultNamespace::Score::FinishedDialogues.contains(scene);
    if (inDarkness() && !_dialogFinished) {
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowDialog(spoken());
        }
        // Set even without a manager, so that Update still moves on to the next scene.
        _dialogFinished = true;
    }
}

void DialogStarter::OnTriggerEnter(dw::Object& other) {
    DialogManager* manager = DialogManager::Instance.get();
    // Entering while another dialogue shows does not use up this starter's go.
    if (!other.compareTag("Player") || manager == nullptr || manager->dialogActive ||
        _dialogFinished) {
        return;
    }
    manager->ShowDialog(spoken());
    // Also when the "Level 7" fade turned it down: each starter gets one go.
    _dialogFinished = true;
}

void DialogStarter::Update() {
    if (!inDarkness() || !_dialogFinished) {
        return;
    }
    const DialogManager* manager = DialogManager::Instance.get();
    // ShowDialog sets dialogActive before it returns, so this does not pass too early. If the
    // dialogue was finished before, the first Update already loads the next scene.
    if (manager == nullptr || !manager->dialogActive) {
        dw::SceneManager& scenes = dw::engine().scenes();
        scenes.load(scenes.active().buildIndex() + 1);
    }
}

std::vector<Dialog> DialogStarter::spoken() const {
    std::vector<Dialog> out;
    out.reserve(dialogs.size());
    for (const Dialog& block : dialogs) {
        // A copy, so the authored lines stay as they are and can be matched again.
        std::vector<dw::LocalizedString> lines = block.Lines();
        for (dw::LocalizedString& line : lines) {
            for (const CountedLine& counted : countedLines) {
                if (line == counted.line) {
                    line = sayWhatSheDid(counted.count, counted.cases, counted.line);
                }
            }
        }
        out.emplace_back(block.Name(), block.Expression(), std::move(lines));
    }
    return out;
}

void DialogStarter::checkData() const {
    requireLines(dialogs, "dialogs");
    for (const CountedLine& counted : countedLines) {
        countOf(counted.count);
        bool said = false;
        for (const Dialog& block : dialogs) {
            for (const dw::LocalizedString& line : block.Lines()) {
                said = said || line == counted.line;
            }
        }
        // A counted line that matches nothing would never be spoken, so the data is refused.
        if (!said) {
            throw std::invalid_argument("field 'countedLines': the dialogue has no line '" +
                                        counted.line.table + "/" + counted.line.key + "'");
        }
    }
}

void DialogStarter::reflect(dw::TypeBuilder<DialogStarter>& t) {
    t.field("dialogs", &DialogStarter::dialogs)
        .field("countedLines", &DialogStarter::countedLines)
        .check(&DialogStarter::checkData);
}
