#pragma once
// A small JSON document model: what `dump` prints and `build` reads.
// Objects keep their members in order, repeated keys included, so a record's
// chunks come back in the order they were read.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zolmar::json {

class EJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TJson {
public:
    enum class TType : uint8_t { Null, Bool, Integer, Real, String, Array, Object };

    TJson() = default;
    static TJson Integer(int64_t value);
    static TJson Real(double value);
    static TJson String(std::string value);
    static TJson Array();
    static TJson Object();
    static TJson Bool(bool value);

    TType Type() const { return type_; }
    bool IsNumber() const { return type_ == TType::Integer || type_ == TType::Real; }
    int64_t AsInteger() const;  // EJsonError unless an integral number
    double AsReal() const;
    const std::string& AsString() const;
    bool AsBool() const;

    // Arrays.
    const std::vector<TJson>& Items() const;
    void Push(TJson value);
    // Objects.
    using TMember = std::pair<std::string, TJson>;
    const std::vector<TMember>& Members() const;
    void Set(std::string key, TJson value);
    // The first member of that name, or null.
    const TJson* Get(const std::string& key) const;

private:
    void Expect(TType type, const char* what) const;

    TType type_ = TType::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    double real_ = 0.0;
    std::string string_;
    std::vector<TJson> items_;
    std::vector<TMember> members_;
};

// Parses a whole document; EJsonError with the line of the fault.
TJson ParseJson(const std::string& text);
// Objects one member per line; arrays of plain values on one line.
std::string WriteJson(const TJson& value);

}  // namespace zolmar::json
