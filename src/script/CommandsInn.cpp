// The inn: the offer in the message window, the stay when it is taken, and
// the branches on the answer.
#include <string>

#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "data/LD_Vocabulary.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "script/ScriptLinks.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"
#include "windows/MessageWindow.h"

namespace zolmar {

namespace {

constexpr int32_t kCurrencyTerm = 95;

// The offer waiting for its answer: where the answer is written and what
// the stay costs. Only one message window exists, so only one offer.
struct TInnOffer {
    bool Pending = false;
    TResultRef Result;
    int32_t Price = 0;
};

TInnOffer& Offer() {
    static TInnOffer offer;
    return offer;
}

// Once the window has closed: a yes (choice 0) pays and rests.
void FinishInn() {
    TInnOffer& offer = Offer();
    if (!offer.Pending) return;
    offer.Pending = false;
    if (LcfMessageWindow) LcfMessageWindow->InnMode = false;
    if (offer.Result.Read() != 0) return;
    if (LcfgPartyInfo) LcfgPartyInfo->RemoveGold(offer.Price);
    if (LcfFieldScene) LcfFieldScene->RestAtInn();
}

// The first line of the offer: the gold window's code, the greeting, a
// narrow space, the price, the currency and the question. The game's texts
// are copied as they are: a '%' in them is a '%'.
std::string OfferLine(const TLcfVocabularyInn& texts, int32_t price) {
    return "\\$" + texts.InnText(1) + '\001' + std::to_string(price) + LcfVocabulary.Term(kCurrencyTerm) +
           texts.InnText(2);
}

void Inn(TCommand& c) {
    ScripterLinks.InnPending = [] { return Offer().Pending; };
    ScripterLinks.FinishInn = FinishInn;
    if (!LcfMessageWindow) return;
    TLcfMessageWindow& window = *LcfMessageWindow;
    const int32_t price = c.Line.Param(1);
    TInnOffer& offer = Offer();
    offer.Result = TResultRef(c.Scripter, c.Frame, c.Line.Indent);
    offer.Price = price;
    offer.Pending = true;
    if (price <= 0) {
        // A free stay is taken without asking.
        offer.Price = 0;
        c.Frame.SetResult(c.Line.Indent, 0);
        window.InnMode = true;
        window.InnPrice = 0;
        return;
    }
    static const TLcfVocabularyInn noTexts{};
    const TLcfVocabularyInn* set = LcfVocabulary.InnMessages(c.Line.Param(0));
    const TLcfVocabularyInn& texts = set ? *set : noTexts;
    LcfgSystem->FScriptMessage = 1;
    window.StartMessage();
    window.AddLine(OfferLine(texts, price));
    if (!texts.InnText(3).empty()) window.AddLine(texts.InnText(3));
    const bool tooPoor = LcfgPartyInfo && LcfgPartyInfo->FGold < price;
    window.AddChoice((tooPoor ? "\\C[3]" : "\\C[0]") + texts.InnText(4));
    window.AddChoice("\\C[0]" + texts.InnText(5));
    window.CancelOption = 2;
    window.InnMode = true;
    window.InnPrice = price;
    const TResultRef result = offer.Result;
    window.ResultRef = [result](uint8_t value) { result.Write(value); };
    c.Scripter.FWaitMessage = 1;
}

}  // namespace

void RegisterInnCommands(TCommandTable& table) {
    table.Register(10730, Inn);
    table.Register(20730, [](TCommand& c) { EnterBranch(c, 0); });
    table.Register(20731, [](TCommand& c) { EnterBranch(c, 1); });
}

}  // namespace zolmar
