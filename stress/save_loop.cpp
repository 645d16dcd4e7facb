// The save under SIGKILL. `save_loop DIR` saves the game into DIR as fast as it can, as the
// game does (in the background), a count in the record going up by one each time, until it is
// killed. `save_loop --check DIR LAST`
// reads what is there: a whole record, whose count is not below LAST (a save that finished is
// never undone). It prints the count, or what is wrong and exits 1. tools/save_crash.sh kills
// the first at random moments and runs the second after each kill.
#include "Data/Score.h"
#include "DataToSave.h"
#include "ManageData.h"

#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

using DefaultNamespace::Score;

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string_view(argv[1]) == "--check") {
            dw::setPersistentDataPath(argv[2]);
            const long last = std::stol(argv[3]);
            if (!dw::fileExists(ManageData::SavePath())) {
                if (last > 0) {
                    std::printf("the save is gone after count %ld\n", last);
                    return 1;
                }
                std::printf("0\n");
                return 0;
            }
            const DataToSave record = ManageData::Read();
            if (record.currentCollectibleAmount < last) {
                std::printf("count %d is below the %ld saved before\n",
                            record.currentCollectibleAmount, last);
                return 1;
            }
            std::printf("%d\n", record.currentCollectibleAmount);
            return 0;
        }
        if (argc != 2) {
            std::fprintf(stderr, "usage: save_loop DIR | save_loop --check DIR LAST\n");
            return 2;
        }
        dw::setPersistentDataPath(argv[1]);
        Score::currentCollectibleAmount = ManageData::Read().currentCollectibleAmount;
        Score::NewPlayer = false;
        // As the game saves: on a thread of its own, the last save asked for winning.
        ManageData::SaveInBackground(true);
        for (;;) {
            ++Score::currentCollectibleAmount;
            ManageData::Write();
        }
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
}
