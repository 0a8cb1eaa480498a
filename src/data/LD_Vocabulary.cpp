/*
 * Maps chunk numbers to the strings that hold the game's terms and messages. Locate decides where
 * a chunk lives: in a shop set, in an inn set or in the flat term table. Field access, Term and
 * SetTerm all go through it, so they agree on which ids exist. ShopMessages and InnMessages reach
 * the same message strings by set number instead.
 */
#include "data/LD_Vocabulary.h"

#include <vector>

namespace zolmar {

namespace {

// Static, so the reference handed out for a missing text stays valid after the call.
const std::string& NoText() {
    static const std::string empty;
    return empty;
}

// First chunk of each shop message set and each inn message set.
constexpr int32_t ShopChunks[] = {41, 54, 67};
// The inn blocks touch: 80 to 84, then 85 to 89.
constexpr int32_t InnChunks[] = {80, 85};

// Whether a chunk id outside the shop and inn blocks holds a term.
bool IsPlainTerm(int32_t chunk) {
    // Built on the first call from inclusive ranges; no range may end past LastChunk, the table's
    // last index.
    static const auto table = [] {
        std::array<bool, TLcfVocabulary::LastChunk + 1> is{};
        const std::pair<int32_t, int32_t> ranges[] = {
            {2, 2}, {4, 39}, {92, 93}, {95, 95}, {101, 108}, {110, 110}, {112, 112}, {114, 115},
            {117, 140}, {146, 148}, {151, 153},
        };
        for (auto [first, last] : ranges)
            for (int32_t c = first; c <= last; ++c) is[static_cast<size_t>(c)] = true;
        return is;
    }();
    return chunk >= 0 && chunk <= TLcfVocabulary::LastChunk && table[static_cast<size_t>(chunk)];
}

// Field names of the shop and inn texts, "ShopText[set][n]" and "InnText[set][n]".
const char* MessageName(bool shop, int set, int number) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int s = 0; s < TLcfVocabulary::ShopSetCount; ++s)
            for (int n = 1; n <= TLcfVocabularyShop::TextCount; ++n)
                all.push_back("ShopText[" + std::to_string(s) + "][" + std::to_string(n) + "]");
        for (int s = 0; s < TLcfVocabulary::InnSetCount; ++s)
            for (int n = 1; n <= TLcfVocabularyInn::TextCount; ++n)
                all.push_back("InnText[" + std::to_string(s) + "][" + std::to_string(n) + "]");
        return all;
    }();
    // All shop names come first, 3 sets of 11, so InnText[1][2] is at 33 + 5 + 1 = 39.
    const size_t index = shop ? static_cast<size_t>(set * TLcfVocabularyShop::TextCount + number - 1)
                              : static_cast<size_t>(TLcfVocabulary::ShopSetCount * TLcfVocabularyShop::TextCount +
                                                    set * TLcfVocabularyInn::TextCount + number - 1);
    // The pointer stays valid because the list is static and never changes once built.
    return names[index].c_str();
}

}  // namespace

const std::string& TLcfVocabularyShop::ShopText(int32_t number) const {
    return number >= 1 && number <= TextCount ? Texts[static_cast<size_t>(number - 1)] : NoText();
}

const std::string& TLcfVocabularyInn::InnText(int32_t number) const {
    return number >= 1 && number <= TextCount ? Texts[static_cast<size_t>(number - 1)] : NoText();
}

void TLcfVocabulary::SetDefaults() {
    for (auto& term : terms_) term.clear();
    for (auto& shop : shops_)
        for (auto& text : shop.Texts) text.clear();
    for (auto& inn : inns_)
        for (auto& text : inn.Texts) text.clear();
}

// Chunk 56 lies in the shop block starting at 54, so it gives set 1, Texts[2] and the name
// ShopText[1][3]: the name counts texts from 1, the array from 0.
TLcfVocabulary::TSlot TLcfVocabulary::Locate(int32_t chunk) {
    for (int s = 0; s < ShopSetCount; ++s)
        if (chunk >= ShopChunks[s] && chunk < ShopChunks[s] + TLcfVocabularyShop::TextCount) {
            const int n = chunk - ShopChunks[s];
            return {&shops_[static_cast<size_t>(s)].Texts[static_cast<size_t>(n)], MessageName(true, s, n + 1)};
        }
    for (int s = 0; s < InnSetCount; ++s)
        if (chunk >= InnChunks[s] && chunk < InnChunks[s] + TLcfVocabularyInn::TextCount) {
            const int n = chunk - InnChunks[s];
            return {&inns_[static_cast<size_t>(s)].Texts[static_cast<size_t>(n)], MessageName(false, s, n + 1)};
        }
    if (IsPlainTerm(chunk)) return {&terms_[static_cast<size_t>(chunk)], nullptr};
    return {};
}

const std::string* TLcfVocabulary::Slot(int32_t chunk) const {
    // Casting const away lets both kinds of caller share Locate, which changes nothing itself.
    return const_cast<TLcfVocabulary*>(this)->Locate(chunk).text;
}

// An id that holds no term leaves d untouched.
void TLcfVocabulary::GetField(int32_t id, TCatalogVarData& d, bool) {
    const TSlot slot = Locate(id);
    if (slot.text) d.String(slot.name, *slot.text, false);
}

const std::string& TLcfVocabulary::Term(int32_t chunk) const {
    const std::string* slot = Slot(chunk);
    return slot ? *slot : NoText();
}

// Text for a chunk that holds no term is dropped silently.
void TLcfVocabulary::SetTerm(int32_t chunk, std::string text) {
    if (std::string* slot = Locate(chunk).text) *slot = std::move(text);
}

// The pointer refers into this object, so it must not outlive it.
const TLcfVocabularyShop* TLcfVocabulary::ShopMessages(int32_t set) const {
    return set >= 0 && set < ShopSetCount ? &shops_[static_cast<size_t>(set)] : nullptr;
}

const TLcfVocabularyInn* TLcfVocabulary::InnMessages(int32_t set) const {
    return set >= 0 && set < InnSetCount ? &inns_[static_cast<size_t>(set)] : nullptr;
}

}  // namespace zolmar
