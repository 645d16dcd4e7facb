/*
 * Reads a text script of timed input events into a list, and writes single events back in the same
 * form. readInputScript() cuts the text into lines and feeds them in order to one Parser, which
 * splits a line into words, picks a handler by the word after the frame number and appends the
 * event to out. The parser remembers the last frame and which keys, fingers and buttons are down,
 * so an impossible sequence ends in a DataError that names file and line. formatInputEvent() goes
 * the other way.
 */
#include "engine/input/InputScript.h"

#include "engine/input/KeyNames.h"
#include "engine/input/KeySet.h"
#include "engine/reflect/Codec.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

namespace dw {

namespace {

// The words are views into line and last only as long as its text. A carriage return counts as
// space, so Windows line endings do no harm. The cast is needed because std::isspace is undefined
// for negative char values.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The spellings must match those Parser::touch() reads; it refuses "stationary", which is no
// event.
const char* phaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "cancelled";
    }
    return "?";
}

// Without a precision, std::to_chars gives the shortest text that reads back as the same float,
// whatever the locale: 50.5 becomes "50.5" and 100 becomes "100". Such text fits in the 32
// characters.
std::string number(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

/// Reads one script, line by line, keeping what is held so that impossible sequences fail.
class Parser {
public:
    explicit Parser(const std::string& fileName) : file_(fileName) {}

    // A # makes a comment only at the start of the line's first word; after an event it is read as
    // another word. speed is handled before the frame checks because its line has no frame number.
    void line(std::string_view text, int lineNo) {
        lineNo_ = lineNo;
        const std::vector<std::string_view> w = splitWords(text);
        if (w.empty() || w[0].front() == '#') {
            return;
        }
        if (w[0] == "speed") {
            speed(w);
            return;
        }
        if (quit_) {
            fail("nothing may follow \"quit\"");
        }
        const std::uint64_t frame = integer<std::uint64_t>(w[0], "frame number");
        // Equal frame numbers pass, so several events can share a frame in the order written.
        if (frame < lastFrame_) {
            fail("frame " + std::to_string(frame) + " comes after frame " +
                 std::to_string(lastFrame_));
        }
        lastFrame_ = frame;
        if (w.size() < 2) {
            fail("missing event after the frame number");
        }
        const std::string_view verb = w[1];
        if (verb == "down" || verb == "up") {
            key(frame, verb == "down", w);
        } else if (verb == "touch") {
            touch(frame, w);
        } else if (verb == "mouse") {
            mouse(frame, w);
        } else if (verb == "quit") {
            words(w, 2, "quit");
            quit_ = true;
            out.push_back({frame, InputEvent::quit()});
        } else {
            fail("unknown event '" + std::string(verb) +
                 "' (expected down, up, touch, mouse or quit)");
        }
    }

    std::vector<ScriptedEvent> out;
    int speedPercent = 100;

private:
    void speed(const std::vector<std::string_view>& w) {
        // Both tests are needed: out is still empty when a second speed line directly follows the
        // first.
        if (!out.empty() || sawSpeed_) {
            fail("\"speed <percent>\" comes once, before the first event");
        }
        if (w.size() != 2) {
            fail("expected \"speed <percent>\"");
        }
        speedPercent = integer<int>(w[1], "speed");
        if (speedPercent < 1 || speedPercent > 100) {
            fail("speed " + std::to_string(speedPercent) + " (expected 1 to 100 percent)");
        }
        sawSpeed_ = true;
    }

    // [[noreturn]] lets callers carry on as if their test had passed; in touch(), phase would
    // otherwise be left without a value after a failing branch.
    [[noreturn]] void fail(const std::string& message) const {
        throw DataError(file_ + ":" + std::to_string(lineNo_) + ": " + message);
    }

    // n counts the whole line, frame number included: "7 quit" is 2 words.
    void words(const std::vector<std::string_view>& w, std::size_t n, const char* form) const {
        if (w.size() != n) {
            fail(std::string("expected \"<frame> ") + form + "\"");
        }
    }

    // The pointer test refuses trailing text, so "12x" fails although from_chars reads 12 from it.
    // A number too large for T fails through r.ec, and an unsigned T takes no minus sign, so frame
    // -1 fails too.
    template <class T> T integer(std::string_view s, const char* what) const {
        T v{};
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
            fail(std::string("bad ") + what + " '" + std::string(s) + "'");
        }
        return v;
    }

    Vec2 position(std::string_view xs, std::string_view ys) const {
        float xy[2] = {};
        const std::string_view parts[2] = {xs, ys};
        for (int i = 0; i < 2; ++i) {
            const std::string_view s = parts[i];
            auto r = std::from_chars(s.data(), s.data() + s.size(), xy[i]);
            // from_chars also accepts "inf" and "nan", which the last test refuses.
            if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(xy[i])) {
                fail("bad position '" + std::string(s) + "' (pixels from the bottom-left)");
            }
        }
        return {xy[0], xy[1]};
    }

    void key(std::uint64_t frame, bool down, const std::vector<std::string_view>& w) {
        if (w.size() < 3) {
            fail(std::string("expected \"<frame> ") + (down ? "down" : "up") + " <key>\"");
        }
        // Key names can contain spaces, so the remaining words are joined with single spaces: "5
        // down left shift" gives "left shift".
        std::string name(w[2]);
        for (std::size_t i = 3; i < w.size(); ++i) {
            name += ' ';
            name += w[i];
        }
        if (!isKeyName(name)) {
            fail("unknown key '" + name + "'");
        }
        // insert() and erase() test and update held_ in one go; the && keeps each from running for
        // the other direction.
        if (down && !held_.insert(name).second) {
            fail("key '" + name + "' goes down while it is down");
        }
        if (!down && held_.erase(name) == 0) {
            fail("key '" + name + "' goes up while it is up");
        }
        out.push_back({frame, down ? InputEvent::keyDown(name) : InputEvent::keyUp(name)});
    }

    void touch(std::uint64_t frame, const std::vector<std::string_view>& w) {
        words(w, 6, "touch <finger> began|moved|ended|cancelled <x> <y>");
        const int finger = integer<int>(w[2], "finger id");
        if (finger < 0) {
            // Negative ids are the engine's own: the mouse is a touch of kMouseFingerId.
            fail("finger " + std::to_string(finger) +
                 " (fingers count from 0; write the mouse as mouse events)");
        }
        const std::string_view p = w[3];
        TouchPhase phase;
        if (p == "began") {
            phase = TouchPhase::Began;
        } else if (p == "moved") {
            phase = TouchPhase::Moved;
        } else if (p == "ended") {
            phase = TouchPhase::Ended;
        } else if (p == "cancelled") {
            phase = TouchPhase::Canceled;
        } else if (p == "stationary") {
            fail("\"stationary\" is no event: a finger without an event in a frame is stationary");
        } else {
            fail("unknown touch phase '" + std::string(p) +
                 "' (expected began, moved, ended or cancelled)");
        }
        const std::string f = "finger " + std::to_string(finger);
        // Began adds the finger, Moved needs it there, and Ended or Canceled removes it, so the
        // same id can begin again later, even in the same frame.
        if (phase == TouchPhase::Began && !fingers_.insert(finger).second) {
            fail(f + " begins while it is down");
        }
        if (phase != TouchPhase::Began && !fingers_.contains(finger)) {
            fail(f + " is not down");
        }
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            fingers_.erase(finger);
        }
        out.push_back({frame, InputEvent::touch(finger, phase, position(w[4], w[5]))});
    }

    void mouse(std::uint64_t frame, const std::vector<std::string_view>& w) {
        // A line that stops after "mouse" gives an empty action, which fails below instead of
        // reading past the end of w.
        const std::string_view action = w.size() > 2 ? w[2] : std::string_view();
        if (action == "move") {
            words(w, 5, "mouse move <x> <y>");
            out.push_back({frame, InputEvent::mouseMove(position(w[3], w[4]))});
            return;
        }
        if (action != "down" && action != "up") {
            fail("expected \"mouse down\", \"mouse up\" or \"mouse move\"");
        }
        const bool down = action == "down";
        words(w, 6, down ? "mouse down <button> <x> <y>" : "mouse up <button> <x> <y>");
        const int button = integer<int>(w[3], "mouse button");
        if (button < 0 || button >= kMouseButtons) {
            fail("mouse button " + std::to_string(button) + " (expected 0 to " +
                 std::to_string(kMouseButtons - 1) + ")");
        }
        const std::string b = "mouse button " + std::to_string(button);
        if (down && !buttons_.insert(button).second) {
            fail(b + " goes down while it is down");
        }
        if (!down && buttons_.erase(button) == 0) {
            fail(b + " goes up while it is up");
        }
        const Vec2 at = position(w[4], w[5]);
        out.push_back(
            {frame, down ? InputEvent::mouseDown(button, at) : InputEvent::mouseUp(button, at)});
    }

    std::string file_;
    int lineNo_ = 0;
    std::uint64_t lastFrame_ = 0;
    bool quit_ = false;
    bool sawSpeed_ = false;
    KeySet held_;
    std::set<int> fingers_;
    std::set<int> buttons_;
};

} // namespace

std::vector<ScriptedEvent> parseInputScript(std::string_view text, const std::string& fileName) {
    return readInputScript(text, fileName).events;
}

// Line numbers count from 1 and include blank and comment lines. Nothing is checked at the end, so
// keys, fingers and buttons may still be down there.
InputScript readInputScript(std::string_view text, const std::string& fileName) {
    Parser parser(fileName);
    int lineNo = 0;
    std::size_t start = 0;
    // With <=, a text that is empty or ends in a newline gives a last empty line, which the parser
    // skips. When no newline is left, start becomes the size plus one and the loop ends before
    // substr() could get a bad start.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        parser.line(text.substr(start, end - start), ++lineNo);
        start = end + 1;
    }
    return {parser.speedPercent, std::move(parser.out)};
}

// Gives one line without a newline: finger 0 beginning at (100, 50.5) in frame 12 becomes "12
// touch 0 began 100 50.5". The parser refuses the stationary phase and negative fingers such as
// kMouseFingerId, so touches with these do not read back.
std::string formatInputEvent(std::uint64_t frame, const InputEvent& e) {
    std::string s = std::to_string(frame) + " ";
    const std::string at = number(e.position.x) + " " + number(e.position.y);
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        return s + "down " + e.key;
    case InputEvent::Type::KeyUp:
        return s + "up " + e.key;
    case InputEvent::Type::Touch:
        return s + "touch " + std::to_string(e.fingerId) + " " + phaseName(e.phase) + " " + at;
    case InputEvent::Type::MouseDown:
        return s + "mouse down " + std::to_string(e.button) + " " + at;
    case InputEvent::Type::MouseUp:
        return s + "mouse up " + std::to_string(e.button) + " " + at;
    case InputEvent::Type::MouseMove:
        return s + "mouse move " + at;
    case InputEvent::Type::Quit:
        return s + "quit";
    }
    return s;
}

} // namespace dw
