#pragma once
// The game's terms and messages, referred to everywhere by chunk number
// (term 95 is the currency unit). Every term is written, even when empty.
#include <array>
#include <cstdint>
#include <string>

#include "data/Catalog.h"

namespace zolmar {

// One set of shop messages, ShopText(1..11).
class TLcfVocabularyShop {
public:
    static constexpr int TextCount = 11;
    std::array<std::string, TextCount> Texts;
    // "" outside 1..11.
    const std::string& ShopText(int32_t number) const;
};

// One set of inn messages, InnText(1..5).
class TLcfVocabularyInn {
public:
    static constexpr int TextCount = 5;
    std::array<std::string, TextCount> Texts;
    const std::string& InnText(int32_t number) const;
};

class TLcfVocabulary : public TCatalogBaseItem {
public:
    static constexpr int ShopSetCount = 3;
    static constexpr int InnSetCount = 2;
    static constexpr int32_t LastChunk = 153;

    TLcfVocabulary() = default;
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // The term stored in that chunk ("" for a chunk that holds no term).
    const std::string& Term(int32_t chunk) const;
    void SetTerm(int32_t chunk, std::string text);
    // The message set of that number, null outside the range.
    const TLcfVocabularyShop* ShopMessages(int32_t set) const;
    const TLcfVocabularyInn* InnMessages(int32_t set) const;

private:
    // The string a chunk holds (null for ids that are not terms) and its
    // field name (null for the terms, which are known by number).
    struct TSlot {
        std::string* text = nullptr;
        const char* name = nullptr;
    };
    TSlot Locate(int32_t chunk);
    const std::string* Slot(int32_t chunk) const;

    std::array<std::string, LastChunk + 1> terms_;  // by chunk, except shop and inn texts
    std::array<TLcfVocabularyShop, ShopSetCount> shops_;
    std::array<TLcfVocabularyInn, InnSetCount> inns_;
};

}  // namespace zolmar
