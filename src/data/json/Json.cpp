/*
 * Turns JSON text into a tree of TJson values and such a tree back into text. Parsing goes through
 * a TParser, which walks the text by recursive descent with one shared position; writing recurses
 * over the tree and appends to one output string. A TJson has separate slots for the different
 * kinds of value and its type tag says which one counts, so the accessors check the tag and throw
 * EJsonError on a mismatch. Parse errors give a line, while accessor errors name only the kind
 * that was expected.
 */
#include "data/json/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zolmar::json {

TJson TJson::Integer(int64_t value) {
    TJson j;
    j.type_ = TType::Integer;
    j.integer_ = value;
    return j;
}

TJson TJson::Real(double value) {
    TJson j;
    j.type_ = TType::Real;
    j.real_ = value;
    return j;
}

TJson TJson::String(std::string value) {
    TJson j;
    j.type_ = TType::String;
    j.string_ = std::move(value);
    return j;
}

TJson TJson::Array() {
    TJson j;
    j.type_ = TType::Array;
    return j;
}

TJson TJson::Object() {
    TJson j;
    j.type_ = TType::Object;
    return j;
}

TJson TJson::Bool(bool value) {
    TJson j;
    j.type_ = TType::Bool;
    j.bool_ = value;
    return j;
}

// Guards the accessors as well as `Push` and `Set`. The message holds no place in the document, so
// a caller that wants to name one has to check the type itself beforehand.
void TJson::Expect(TType type, const char* what) const {
    if (type_ != type) throw EJsonError(std::string("expected ") + what);
}

int64_t TJson::AsInteger() const {
    // A real with a whole value counts as an integer: 3.0 gives 3, while 3.5 falls through to
    // `Expect` and throws. The bound lies just under 2^63 (about 9.223e18), beyond which the cast
    // would be undefined; infinity is stopped by it, and NaN by the comparison with its floor.
    if (type_ == TType::Real && std::floor(real_) == real_ && std::abs(real_) < 9.2e18)
        return static_cast<int64_t>(real_);
    Expect(TType::Integer, "an integer");
    return integer_;
}

double TJson::AsReal() const {
    // The parser makes an Integer of a number written without point or exponent, so a real given
    // as 2 has to be accepted here. Beyond 2^53 the conversion may round.
    if (type_ == TType::Integer) return static_cast<double>(integer_);
    Expect(TType::Real, "a number");
    return real_;
}

const std::string& TJson::AsString() const {
    Expect(TType::String, "a string");
    return string_;
}

bool TJson::AsBool() const {
    Expect(TType::Bool, "true or false");
    return bool_;
}

const std::vector<TJson>& TJson::Items() const {
    Expect(TType::Array, "an array");
    return items_;
}

void TJson::Push(TJson value) {
    Expect(TType::Array, "an array");
    items_.push_back(std::move(value));
}

const std::vector<TJson::TMember>& TJson::Members() const {
    Expect(TType::Object, "an object");
    return members_;
}

void TJson::Set(std::string key, TJson value) {
    Expect(TType::Object, "an object");
    // Appends without looking for the key, so setting a name twice gives two members and does not
    // replace the first.
    members_.emplace_back(std::move(key), std::move(value));
}

// Searches in stored order. On a value that is not an object it throws through `Members` instead
// of returning null. The pointer goes into the member vector, so a later `Set` on the same object
// can leave it dangling.
const TJson* TJson::Get(const std::string& key) const {
    for (const auto& [name, value] : Members())
        if (name == key) return &value;
    return nullptr;
}

namespace {

// The reading methods start at `pos_` and leave it just past what they took. `Value` picks the
// method by the first character, and `ObjectValue`, `ArrayValue` and `StringValue` step over that
// character unchecked, so they must be called only when it is the right one. The text is held by
// reference and must outlive the parser.
class TParser {
public:
    explicit TParser(const std::string& text) : text_(text) {}

    TJson Document() {
        TJson value = Value(0);
        SkipSpace();
        // Only blank space may follow the value: "{} x" fails here instead of silently losing the
        // x.
        if (pos_ != text_.size()) Fail("trailing characters");
        return value;
    }

private:
    // Bounds the recursion through `Value`, `ObjectValue` and `ArrayValue`, so deep nesting ends
    // in an error before it can exhaust the stack. The outermost value has depth 0, and one at
    // depth 512 is still accepted.
    static constexpr int MaxDepth = 512;

    [[noreturn]] void Fail(const std::string& what) const {
        size_t line = 1;
        for (size_t i = 0; i < pos_ && i < text_.size(); ++i) line += text_[i] == '\n';
        throw EJsonError("JSON line " + std::to_string(line) + ": " + what);
    }

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    bool Consume(char c) {
        // Blank space is skipped even when the character then does not match, so after a false
        // answer `pos_` stands at the next token.
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void Require(char c) {
        if (!Consume(c)) Fail(std::string("expected '") + c + "'");
    }

    void Word(const char* word) {
        // The bounds test comes before the read, so a text cut off at "tru" fails cleanly. What
        // follows the word is left to the caller: in "truex" the x is refused where a comma, a
        // closing bracket or the end is due.
        for (const char* p = word; *p; ++p, ++pos_)
            if (pos_ >= text_.size() || text_[pos_] != *p) Fail("unknown word");
    }

    TJson Value(int depth) {
        if (depth > MaxDepth) Fail("nested too deeply");
        SkipSpace();
        if (pos_ >= text_.size()) Fail("unexpected end");
        const char c = text_[pos_];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') return TJson::String(StringValue());
        // The comma operator runs `Word` first, for its check and for moving past the word, and
        // then yields the value.
        if (c == 't') return Word("true"), TJson::Bool(true);
        if (c == 'f') return Word("false"), TJson::Bool(false);
        if (c == 'n') return Word("null"), TJson();
        return Number();
    }

    TJson ObjectValue(int depth) {
        ++pos_;
        TJson object = TJson::Object();
        // The empty object is settled before the loop, because the loop demands a key at once and
        // again after a comma. That is also why {"a":1,} fails with "expected a key".
        if (Consume('}')) return object;
        do {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected a key");
            std::string key = StringValue();
            Require(':');
            object.Set(std::move(key), Value(depth + 1));
        } while (Consume(','));
        Require('}');
        return object;
    }

    TJson ArrayValue(int depth) {
        ++pos_;
        TJson array = TJson::Array();
        if (Consume(']')) return array;
        // A comma must be followed by a value: in "[1,]" the bracket reaches `Number`, which
        // refuses it.
        do array.Push(Value(depth + 1));
        while (Consume(','));
        Require(']');
        return array;
    }

    unsigned Hex4() {
        if (pos_ + 4 > text_.size()) Fail("short \\u escape");
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
        // `from_chars` stops at the first character that is no hexadecimal digit without reporting
        // an error, so the end has to be compared too; "00g1" would otherwise pass as 0.
        if (ec != std::errc() || end != text_.data() + pos_ + 4) Fail("bad \\u escape");
        pos_ += 4;
        return value;
    }

    // The first byte tells the length of the sequence and each further byte carries six bits. For
    // example 0xE9 takes the second branch and gives C3 A9, and 0x20AC takes the third and gives
    // E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string StringValue() {
        ++pos_;
        std::string out;
        for (;;) {
            if (pos_ >= text_.size()) Fail("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return out;
            // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) Fail("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = Hex4();
                // Characters above 0xFFFF come as two escapes, each half giving ten bits. D83D
                // followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                if (code >= 0xD800 && code < 0xDC00 && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
                    text_[pos_ + 1] == 'u') {
                    pos_ += 2;
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                break;
            }
            default: Fail("bad escape");
            }
        }
    }

    // Scans loosely and leaves the judging to `from_chars`: the loop takes a run of digits, signs,
    // points and exponent letters, and the comparison of `end` with `last` then refuses runs such
    // as "1.2.3" or "1-2".
    TJson Number() {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        bool real = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c >= '0' && c <= '9') {
                ++pos_;
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || (c == '-' && pos_ > start)) {
                real = true;
                ++pos_;
            } else {
                break;
            }
        }
        if (pos_ == start) Fail("unexpected character");
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // A whole number that does not fit 64 bits fails in this block and is read again as a
        // real, so 9223372036854775808 becomes a Real and not an error.
        if (!real) {
            int64_t value = 0;
            const auto [end, ec] = std::from_chars(first, last, value);
            if (ec == std::errc() && end == last) return TJson::Integer(value);
        }
        double value = 0.0;
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || end != last) Fail("bad number");
        return TJson::Real(value);
    }

    const std::string& text_;
    size_t pos_ = 0;
};

void WriteString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

bool IsPlain(const TJson& value) { return value.Type() != TJson::TType::Array && value.Type() != TJson::TType::Object; }

// `indent` is the column of the line the value starts on: its closing bracket returns to that
// column, and its children stand two further in.
void WriteValue(std::string& out, const TJson& value, int indent) {
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    switch (value.Type()) {
    case TJson::TType::Null: out += "null"; break;
    case TJson::TType::Bool: out += value.AsBool() ? "true" : "false"; break;
    case TJson::TType::Integer: out += std::to_string(value.AsInteger()); break;
    case TJson::TType::Real: {
        char text[32];
        // Seventeen significant digits bring a finite double back exactly. The longest such text
        // has 24 characters, so the buffer is large enough.
        std::snprintf(text, sizeof text, "%.17g", value.AsReal());
        out += text;
        // Keep it a real when read back.
        if (std::string(text).find_first_of(".eEn") == std::string::npos) out += ".0";
        break;
    }
    case TJson::TType::String: WriteString(out, value.AsString()); break;
    case TJson::TType::Array: {
        const auto& items = value.Items();
        bool plain = true;
        // A single array or object among the items puts every item on a line of its own. An empty
        // array stays plain and comes out as "[]".
        for (const TJson& item : items) plain = plain && IsPlain(item);
        out += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += plain ? ", " : ",";
            if (!plain) out.append("\n").append(pad);
            WriteValue(out, items[i], indent + 2);
        }
        if (!plain && !items.empty()) out.append("\n").append(static_cast<size_t>(indent), ' ');
        out += ']';
        break;
    }
    case TJson::TType::Object: {
        const auto& members = value.Members();
        out += '{';
        for (size_t i = 0; i < members.size(); ++i) {
            out += i ? ",\n" : "\n";
            out += pad;
            WriteString(out, members[i].first);
            out += ": ";
            WriteValue(out, members[i].second, indent + 2);
        }
        if (!members.empty()) out.append("\n").append(static_cast<size_t>(indent), ' ');
        out += '}';
        break;
    }
    }
}

}  // namespace

TJson ParseJson(const std::string& text) { return TParser(text).Document(); }

std::string WriteJson(const TJson& value) {
    std::string out;
    WriteValue(out, value, 0);
    out += '\n';
    return out;
}

}  // namespace zolmar::json
