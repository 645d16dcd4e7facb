/*
 * Passes the arguments after the program name to runDewfall and returns its result as the exit
 * code.
 */
#include "GameApp.h"

int main(int argc, char** argv) {
    return dewfall::runDewfall(std::vector<std::string_view>(argv + 1, argv + argc));
}
