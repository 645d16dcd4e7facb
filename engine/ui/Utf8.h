#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dw {

/// Stands for bytes that are not well-formed UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the character at byte `pos` and moves `pos` past it. A malformed byte decodes alone
/// as U+FFFD, so text is never split inside a well-formed character.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);
/// Appends one code point as UTF-8 (surrogates and values past U+10FFFF as U+FFFD).
void appendUtf8(std::string& out, char32_t codePoint);
/// Number of characters (code points).
std::size_t utf8Length(std::string_view text);
/// Number of UTF-16 units the text takes (characters past U+FFFF take two).
std::size_t utf16Length(std::string_view text);

/// The characters of a UTF-8 text, each as the view of its bytes, for appending one at a time:
///
///     for (std::string_view ch : dw::Utf8Chars(line)) { label.text += ch; }
class Utf8Chars {
public:
    class iterator {
    public:
        iterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) { measure(); }
        std::string_view operator*() const { return text_.substr(pos_, length_); }
        iterator& operator++() {
            pos_ += length_;
            measure();
            return *this;
        }
        bool operator==(const iterator& o) const { return pos_ == o.pos_; }

    private:
        void measure();
        std::string_view text_;
        std::size_t pos_;
        std::size_t length_ = 0;
    };

    explicit Utf8Chars(std::string_view text) : text_(text) {}
    iterator begin() const { return {text_, 0}; }
    iterator end() const { return {text_, text_.size()}; }

private:
    std::string_view text_;
};

} // namespace dw
