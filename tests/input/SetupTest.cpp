/*
 * Checks how makeInputSource puts an input source together from a replay path and a recording
 * path. The first test replays one script while recording it and compares the new file with the
 * old events; the others cover having neither path, a recording with nothing to record, and a
 * recording path that cannot be opened.
 */
#include "InputFixture.h"

#include "engine/input/InputSetup.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("dewfall-" + std::to_string(::getpid()) + "-" + name);
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(InputFixture, ReplayRecordedAgainGivesTheSameScript) {
    const auto replay = tempFile("in.txt");
    const auto record = tempFile("out.txt");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the replay is opened.
    std::ofstream(replay) << "0 down w\n2 touch 0 began 1.5 2\n3 up w\n";
    input.setSource(dw::makeInputSource({true, replay, record}));
    engine.run(5);
    EXPECT_FALSE(input.getKey("w"));
    EXPECT_EQ(input.touchCount(), 1);
    // Lets go of the source, which closes the recording with a quit in the last frame run: five
    // frames are 0 to 4, hence "4 quit".
    input.setSource(nullptr);
    EXPECT_EQ(readAll(record), "# Dewfall input recording: <frame> <event>, see docs/input.md\n"
                               "0 down w\n2 touch 0 began 1.5 2\n3 up w\n4 quit\n");
    std::filesystem::remove(replay);
    std::filesystem::remove(record);
}

TEST(InputSetup, HeadlessWithoutReplayHasNoSourceAndNothingToRecord) {
    EXPECT_EQ(dw::makeInputSource({true, {}, {}}), nullptr);
    EXPECT_THROW(dw::makeInputSource({true, {}, tempFile("never.txt")}), std::runtime_error);
}

TEST(InputSetup, UnwritableRecordingIsNamed) {
    const auto replay = tempFile("ok.txt");
    std::ofstream(replay) << "0 quit\n";
    try {
        // The path is tried when the source is made, so the error comes here and not in the middle
        // of a run.
        dw::makeInputSource({true, replay, "/nonexistent-dir/rec.txt"});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/rec.txt"), std::string::npos);
    }
    std::filesystem::remove(replay);
}

} // namespace
