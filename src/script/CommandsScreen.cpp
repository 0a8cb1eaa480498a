// The screen: erasing and showing it, tone, flash, shake, the map's view,
// weather, pictures and map animations.
#include <algorithm>

#include "data/LD_Animation.h"
#include "data/LD_DataBase.h"
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/CommandValues.h"
#include "script/LGD_Scripter.h"
#include "graphics/KestinDraw.h"
#include "state/LGD_Party.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/LGD_System.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

// Times are given in tenths of a second: six frames each.
int32_t FramesOf(int32_t tenths) { return std::clamp(tenths, 0, 1000000) * 6; }

// Waits at least one frame, so an effect of length 0 with the wait set still gives up one frame.
void WaitFor(TCommand& c, int32_t frames) { c.Scripter.FWaitFrames = std::max(1, frames); }

// Tone percentages run 0..200, flash colours and levels 0..31.
int32_t TonePercent(int32_t value) { return std::clamp(value, 0, 200); }
int32_t FlashValue(int32_t value) { return std::clamp(value, 0, 31); }

// The field's link may be unset; then there is nothing to close and the command goes on.
void CloseMessageWindow() {
    if (FieldLinks.CloseMessageWindow) FieldLinks.CloseMessageWindow();
}

// A negative kind takes the system's teleport transition of that side.
uint8_t TransitionOf(int32_t kind, int32_t systemKind) {
    if (kind < 0) return LcfgSystem->Transition(systemKind);
    // The kind has to fit into a byte: 300 becomes 255, where a bare cast would turn it into 44.
    return static_cast<uint8_t>(std::min(kind, 255));
}

void EraseScreen(TCommand& c) {
    CloseMessageWindow();
    // A screen whose brightness is already 0 is not erased a second time. ShowScreen has no such
    // test.
    if (LcfFieldScene && MainDraw && MainDraw->Board->Brightness > 0)
        LcfFieldScene->EraseScreen(TransitionOf(c.Line.Param(0), tkTeleportErase));
}

void ShowScreen(TCommand& c) {
    CloseMessageWindow();
    if (LcfFieldScene) LcfFieldScene->ShowScreen(TransitionOf(c.Line.Param(0), tkTeleportShow));
}

void Tone(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    // Worked out ahead of the check for the screen, because the wait below applies with or without
    // one.
    const int32_t frames = FramesOf(l.Param(4));
    if (LcfgScreen)
        LcfgScreen->Tone(TonePercent(l.Param(0)), TonePercent(l.Param(1)), TonePercent(l.Param(2)),
                         TonePercent(l.Param(3)), frames);
    if (l.Param(5)) WaitFor(c, frames);
}

void Flash(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    // Lines with fewer than seven parameters carry no mode and count as mode 0, a single flash.
    const int32_t mode = l.ParamCount() >= 7 ? l.Param(6) : 0;
    // With an unknown mode or no screen the command ends here, without waiting even if parameter 5
    // is set.
    if (!LcfgScreen || mode < 0 || mode > 2) return;
    if (mode == 2) {
        LcfgScreen->StopFlash();
        return;
    }
    const int32_t frames = FramesOf(l.Param(4));
    LcfgScreen->Flash(FlashValue(l.Param(0)), FlashValue(l.Param(1)), FlashValue(l.Param(2)), FlashValue(l.Param(3)),
                      frames, mode);
    // Only mode 0 can wait; mode 1 lets the script go on whatever parameter 5 says.
    if (mode == 0 && l.Param(5)) WaitFor(c, frames);
}

void Shake(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    // As with the flash, a short line without a mode is taken as mode 0.
    const int32_t mode = l.ParamCount() >= 5 ? l.Param(4) : 0;
    if (!LcfgScreen) return;
    if (mode == 0) {
        const int32_t frames = FramesOf(l.Param(2));
        LcfgScreen->Shake(l.Param(0), l.Param(1), frames, 0);
        if (l.Param(3)) WaitFor(c, frames);
    } else if (mode == 1) {
        // Mode 1 takes no length from the line and sets no wait; mode 2 is the command that stops
        // the shaking.
        LcfgScreen->Shake(l.Param(0), l.Param(1), 65535, 1);
    } else if (mode == 2) {
        LcfgScreen->StopShake();
    }
}

void ScrollMap(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    if (!LcfgParty) return;
    TLcfgParty& party = *LcfgParty;
    switch (l.Param(0)) {
    // 0 holds the view still and 1 lets it follow again. Both return at once, so parameter 4
    // cannot make them wait.
    case 0: case 1: party.FCameraFollows = l.Param(0) == 1; return;
    case 2: party.PanView(l.Param(1), l.Param(2), l.Param(3)); break;
    case 3: party.ResetPan(l.Param(3)); break;
    default: return;
    }
    // Asked after the pan has been started, since the length of the wait comes from the party's
    // pan and not from the line.
    if (l.Param(4)) WaitFor(c, party.PanFrames());
}

void Weather(TCommand& c) {
    const int32_t kind = c.Line.Param(0), strength = c.Line.Param(1);
    // A kind outside 0 to 4 or a strength outside 0 to 2 leaves the present weather as it is;
    // nothing is clamped here.
    if (kind < 0 || kind > 4 || strength < 0 || strength > 2) return;
    if (LcfgScreen) LcfgScreen->SetWeather(kind, strength);
}

// The picture of p0, or null outside 1..50.
TLcfgPictureItem* ScriptPicture(const TCommand& c) {
    return LcfgPicture ? LcfgPicture->Picture(c.Line.Param(0)) : nullptr;
}

// Parameter 1 decides for both coordinates: at 0, parameters 2 and 3 are the place itself,
// otherwise the numbers of variables that hold it. Any other value is brought to 1 first, so 2 and
// 20 with parameter 1 at 3 read variables 2 and 20.
void PicturePlace(const TLcfEventScriptLine& l, double& x, double& y) {
    x = ValueOf(l.Param(1) == 0 ? 0 : 1, l.Param(2));
    y = ValueOf(l.Param(1) == 0 ? 0 : 1, l.Param(3));
}

void ShowPicture(TCommand& c) {
    TLcfgPictureItem* picture = ScriptPicture(c);
    if (!picture) return;
    const TLcfEventScriptLine& l = c.Line;
    double x = 0, y = 0;
    PicturePlace(l, x, y);
    // Lines of more than 15 parameters have a bottom value of their own at 14; shorter ones use
    // parameter 6 for both.
    const int32_t bottom = l.ParamCount() > 15 ? l.Param(14) : l.Param(6);
    picture->ShowPicture(l.Text, x, y, l.Param(4) != 0, l.Param(5), l.Param(6), bottom, l.Param(7) != 0,
                         TonePercent(l.Param(8)), TonePercent(l.Param(9)), TonePercent(l.Param(10)),
                         TonePercent(l.Param(11)), l.Param(12), l.Param(13));
}

void MovePicture(TCommand& c) {
    TLcfgPictureItem* picture = ScriptPicture(c);
    if (!picture) return;
    const TLcfEventScriptLine& l = c.Line;
    double x = 0, y = 0;
    PicturePlace(l, x, y);
    // Here the bottom value stands at 16, because 14 and 15 are the duration and the wait. A line
    // of 16 parameters or fewer falls back to parameter 6.
    const int32_t bottom = l.ParamCount() > 16 ? l.Param(16) : l.Param(6);
    const int32_t frames = FramesOf(l.Param(14));
    picture->MovePicture(x, y, l.Param(5), l.Param(6), bottom, TonePercent(l.Param(8)), TonePercent(l.Param(9)),
                         TonePercent(l.Param(10)), TonePercent(l.Param(11)), l.Param(12), l.Param(13), frames);
    // The script waits as long as the move lasts: a duration of 10 gives 60 frames.
    if (l.Param(15)) WaitFor(c, frames);
}

void ErasePicture(TCommand& c) {
    if (TLcfgPictureItem* picture = ScriptPicture(c)) picture->ErasePicture();
}

void ShowAnimation(TCommand& c) {
    const TLcfEventScriptLine& l = c.Line;
    // Looked up before anything is shown, so a missing animation ends the command early; its frame
    // count is also needed for the wait.
    const TLcfAnimationItem& animation = TLcfDataBase::Animation(l.Param(0));  // missing: the lookup's error
    int32_t target = l.Param(1);
    // 10005 stands for the event that owns the script, as in CallEvent.
    if (target == 10005) target = c.Scripter.OwnerEventId();
    if (LcfgScreen) LcfgScreen->ShowAnimation(l.Param(0), target, l.Param(3) != 0);
    // Two screen frames for each animation frame: 15 of them wait 30. The wait applies even when
    // there is no screen to show it on.
    if (l.Param(2)) WaitFor(c, 2 * animation.FrameCount());
}

}  // namespace

void RegisterScreenCommands(TCommandTable& table) {
    table.Register(11010, EraseScreen);
    table.Register(11020, ShowScreen);
    table.Register(11030, Tone);
    table.Register(11040, Flash);
    table.Register(11050, Shake);
    table.Register(11060, ScrollMap);
    table.Register(11070, Weather);
    table.Register(11110, ShowPicture);
    table.Register(11120, MovePicture);
    table.Register(11130, ErasePicture);
    table.Register(11210, ShowAnimation);
}

}  // namespace zolmar
