#pragma once

#include "CountedLine.h"
#include "Dialog.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <vector>

/// Starts its scene's dialogue once: when the heroine walks into its trigger area, or at once in
/// "Darkness", which then moves on to the next scene as soon as the dialogue is over.
class DialogStarter : public dw::Component {
public:
    /// The dialogue this starter shows.
    std::vector<Dialog> dialogs;
    /// Lines of it that say what she did, chosen when the dialogue starts.
    std::vector<CountedLine> countedLines;

    /// The dialogue as it is said now: each counted line as the count has it.
    std::vector<Dialog> spoken() const;

    bool dialogFinished() const { return _dialogFinished; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<DialogStarter>& t);

private:
    void checkData() const;

    bool _dialogFinished = false;
};
