#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace app {

struct Result {
    int exitCode = -1;
    std::string out; ///< stdout and stderr together
};

/// `arg` as one word of a shell command.
inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

/// Runs the game's executable with `args`, after `env` (variables or an `env` command). A run
/// that should end by itself but does not is killed after `seconds` and fails instead of
/// hanging the tests.
inline Result runDewfall(const std::vector<std::string>& args, const std::string& env,
                         int seconds) {
    std::string command =
        env + " timeout " + std::to_string(seconds) + " " + quoted(DW_DEWFALL_BIN);
    for (const std::string& a : args) {
        command += " " + quoted(a);
    }
    command += " 2>&1";
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return r;
    }
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        r.out.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace app
