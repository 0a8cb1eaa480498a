/*
 * Holds the game-wide state and turns it into what is heard and shown. Getters choose between an
 * override and the database's value, while setters store an override or clear it when it matches
 * the database. Playback goes through ChangeMusic, which compares the new record with
 * FCurrentMusic and FMusicFaded to decide whether the music must start again. SetDefaults and
 * LoadFromStream fill the fields first and then refresh the system graphic and the face, which are
 * derived from them.
 */
#include "state/LGD_System.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "audio/Harmony.h"
#include "data/LD_DataBase.h"
#include "graphics/KestinDraw.h"
#include "startup/Resource.h"

namespace zolmar {

TLcfgSystem* LcfgSystem = nullptr;

namespace {

const char* const kMissingSwitch = "Un script d'évènement fait référence à un interrupteur qui n'existe pas.";
const char* const kMissingVariable = "Un script d'évènement fait référence à une variable qui n'existe pas.";

// An override record: the music or sound defaults with an empty name.
template <class Record>
void ClearOverride(Record& record) {
    // The name is cleared after the defaults are set, because the empty name is what marks a
    // record as no override.
    record.SetDefaults();
    record.Name.clear();
}

// Kinds outside the list fall through to the game over music, so callers first check that
// MusicOverride knows the kind. Vehicle kinds 3 to 5 become entries 0 to 2.
const TLcfMusic& DatabaseMusic(int32_t kind) {
    switch (kind) {
    case smBattle: return LcfSystem.BattleMusic;
    case smVictory: return LcfSystem.VictoryMusic;
    case smInn: return LcfSystem.InnMusic;
    case smVehicle1:
    case smVehicle2:
    case smVehicle3: return LcfSystem.VehicleMusic[kind - smVehicle1];
    default: return LcfSystem.GameOverMusic;
    }
}

// The table follows the order of TSystemSoundKind and is indexed without a range check; callers
// first make sure that SoundOverride returned a record.
const TLcfSound& DatabaseSound(int32_t kind) {
    const TLcfSound* sounds[systemSoundKinds] = {
        &LcfSystem.CursorSound,        &LcfSystem.DecisionSound,      &LcfSystem.CancelSound,
        &LcfSystem.BuzzerSound,        &LcfSystem.BattleStartSound,   &LcfSystem.EscapeSound,
        &LcfSystem.MonsterActionSound, &LcfSystem.MonsterDamageSound, &LcfSystem.ActorDamageSound,
        &LcfSystem.EvasionSound,       &LcfSystem.MonsterDefeatSound, &LcfSystem.ItemSound};
    return *sounds[kind];
}

// What a kind outside the lists plays: nothing.
const TLcfMusic& NoMusic() {
    static const TLcfMusic none;
    return none;
}
const TLcfSound& NoSound() {
    static const TLcfSound none;
    return none;
}

}  // namespace

TLcfgSystem::TLcfgSystem() {
    // Set before SetDefaults, which already works on the face sheet through RefreshFace.
    FFaceSheet.Transparent = true;
    SetDefaults();
}

void TLcfgSystem::SetDefaults() {
    SceneId = sceneField;
    FrameCount = 0;
    FSystemGraphicName.clear();
    FWallpaperMode = 0;
    FFontChoice = 0;
    FSwitchCount = 0;
    FSwitches = {};
    FVariableCount = 0;
    FVariables = {};
    FMessageTransparent = 0;
    FMessagePosition = 2;
    FMessageAvoidHero = 1;
    FEventsMoveDuringScript = 0;
    FMessageFaceName.clear();
    FMessageFaceIndex = 0;
    FMessageFaceRight = 0;
    FMessageFaceFlipped = 0;
    FScriptMessage = 0;
    FMusicFaded = 0;
    // These four records remember music rather than override the database, so they take the plain
    // defaults and keep whatever name those give.
    for (TLcfMusic* music : {&FCurrentMusic, &FVehicleReturnMusic, &FBattleReturnMusic, &FMemorisedMusic})
        music->SetDefaults();
    ClearOverride(FTitleMusic);
    for (int32_t kind = 0; kind < systemMusicKinds; ++kind) ClearOverride(*MusicOverride(kind));
    for (int32_t kind = 0; kind < systemSoundKinds; ++kind) ClearOverride(*SoundOverride(kind));
    std::fill(std::begin(FTransitions), std::end(FTransitions), DatabaseTransition);
    FTeleportAllowed = FEscapeAllowed = FSaveAllowed = FMenuAllowed = 1;
    FBattleBackdrop.clear();
    FBattleBackdropTerrain = 0;
    FSaveCount = 0;
    FLastSaveSlot = 1;
    FBattleWaitMode = 0;
    // The refreshes come last because they read the fields reset above. During construction
    // SystemGraphicLoader is still unset, so the system graphic is first handed over by a later
    // refresh.
    RefreshSystemGraphic();
    PreloadMenuSounds();
    RefreshFace();
}

void TLcfgSystem::GetField(int32_t id, TCatalogVarData& d, bool) {
    static const char* const transitions[] = {"FTransitions[0]", "FTransitions[1]", "FTransitions[2]",
                                              "FTransitions[3]", "FTransitions[4]", "FTransitions[5]"};
    static const char* const sounds[] = {
        "FCursorSound",        "FDecisionSound",      "FCancelSound",     "FBuzzerSound",
        "FBattleStartSound",   "FEscapeSound",        "FMonsterActionSound", "FMonsterDamageSound",
        "FActorDamageSound",   "FEvasionSound",       "FMonsterDefeatSound", "FItemSound"};
    // Field ids 91 to 102 map to sound kinds 0 to 11, so id 94 is kind 3, the buzzer. The names
    // above must keep the order of SoundOverride, or a sound would be stored under another's name.
    if (id >= 91 && id <= 102) return d.Nested(sounds[id - 91], *SoundOverride(id - 91));
    // Ids 111 to 116 are the transitions 0 to 5, each a single raw byte, with 255 stored as it is
    // when the database's value applies.
    if (id >= 111 && id <= 116) return d.InlineBytes(transitions[id - 111], &FTransitions[id - 111], 1);
    switch (id) {
    case 1: d.InlineBytes("SceneId", &SceneId, 1); break;
    case 11: d.Integer("FrameCount", FrameCount, 0); break;
    case 21: d.String("FSystemGraphicName", FSystemGraphicName, true); break;
    case 22: d.Integer("FWallpaperMode", FWallpaperMode, 0); break;
    case 23: d.Integer("FFontChoice", FFontChoice, 0); break;
    // The count and the bytes are separate fields and may disagree after a load, which is why
    // other code asks SwitchCount and VariableCount instead of reading the stored counts.
    case 31: d.Integer("FSwitchCount", FSwitchCount, 0); break;
    case 32: d.HeapBytes("FSwitches", FSwitches); break;
    case 33: d.Integer("FVariableCount", FVariableCount, 0); break;
    case 34: d.HeapBytes("FVariables", FVariables); break;
    case 41: d.Integer("FMessageTransparent", FMessageTransparent, 0); break;
    case 42: d.Integer("FMessagePosition", FMessagePosition, 2); break;
    case 43: d.Byte("FMessageAvoidHero", FMessageAvoidHero, 1); break;
    case 44: d.Byte("FEventsMoveDuringScript", FEventsMoveDuringScript, 0); break;
    case 51: d.String("FMessageFaceName", FMessageFaceName, true); break;
    case 52: d.Integer("FMessageFaceIndex", FMessageFaceIndex, 0); break;
    case 53: d.Integer("FMessageFaceRight", FMessageFaceRight, 0); break;
    case 54: d.Byte("FMessageFaceFlipped", FMessageFaceFlipped, 0); break;
    case 55: d.Byte("FScriptMessage", FScriptMessage, 0); break;
    case 61: d.Byte("FMusicFaded", FMusicFaded, 0); break;
    case 71: d.Nested("FTitleMusic", FTitleMusic); break;
    case 72: d.Nested("FBattleMusic", FBattleMusic); break;
    case 73: d.Nested("FVictoryMusic", FVictoryMusic); break;
    case 74: d.Nested("FInnMusic", FInnMusic); break;
    case 75: d.Nested("FCurrentMusic", FCurrentMusic); break;
    case 76: d.Nested("FVehicleReturnMusic", FVehicleReturnMusic); break;
    case 77: d.Nested("FBattleReturnMusic", FBattleReturnMusic); break;
    case 78: d.Nested("FMemorisedMusic", FMemorisedMusic); break;
    case 79: d.Nested("FVehicleMusic[1]", FVehicleMusic[0]); break;
    case 80: d.Nested("FVehicleMusic[2]", FVehicleMusic[1]); break;
    case 81: d.Nested("FVehicleMusic[3]", FVehicleMusic[2]); break;
    case 82: d.Nested("FGameOverMusic", FGameOverMusic); break;
    case 121: d.Byte("FTeleportAllowed", FTeleportAllowed, 1); break;
    case 122: d.Byte("FEscapeAllowed", FEscapeAllowed, 1); break;
    case 123: d.Byte("FSaveAllowed", FSaveAllowed, 1); break;
    case 124: d.Byte("FMenuAllowed", FMenuAllowed, 1); break;
    case 125: d.String("FBattleBackdrop", FBattleBackdrop, true); break;
    case 131: d.Integer("FSaveCount", FSaveCount, 0); break;
    case 132: d.Integer("FLastSaveSlot", FLastSaveSlot, 1); break;
    case 140: d.Byte("FBattleWaitMode", FBattleWaitMode, 0); break;
    }
}

// Neither the face sheet nor the loaded system graphic is among the stored fields, so both are
// rebuilt from the names just read.
void TLcfgSystem::LoadFromStream(TReadStream& in) {
    TCatalogBaseItem::LoadFromStream(in);
    RefreshSystemGraphic();
    RefreshFace();
}

// ---- switches and variables

int32_t TLcfgSystem::SwitchCount() const {
    // The smaller of the two wins: a count of 50 with 30 bytes gives 30, and a negative count
    // gives 0. The clamp works in 64 bits so that the size is not narrowed first.
    return std::clamp<int64_t>(FSwitchCount, 0, static_cast<int64_t>(FSwitches.size()));
}

int32_t TLcfgSystem::VariableCount() const {
    // Only whole variables count: 10 bytes hold two, and the last two bytes are ignored.
    return std::clamp<int64_t>(FVariableCount, 0, static_cast<int64_t>(FVariables.size() / 4));
}

bool TLcfgSystem::ReadSwitch(int32_t n) const {
    // The range test has to stay first, as it guards the index.
    return n >= 1 && n <= SwitchCount() && FSwitches[static_cast<size_t>(n - 1)] != 0;
}

void TLcfgSystem::WriteSwitch(int32_t n, bool on) {
    if (n < 1) return;
    if (n > MaxSwitchId) throw std::runtime_error(kMissingSwitch);
    if (n > SwitchCount()) {
        // Bytes beyond a count that a save file left short are not trusted.
        FSwitches.resize(static_cast<size_t>(SwitchCount()));
        // Cutting first and growing after makes each new entry zero. With a count of 3 and 10
        // bytes, writing switch 6 cuts to 3 and then grows to 6, so switches 4 and 5 are off
        // whatever the old bytes held.
        FSwitches.resize(static_cast<size_t>(n), 0);
        FSwitchCount = n;
    }
    FSwitches[static_cast<size_t>(n - 1)] = on ? 1 : 0;
}

int32_t TLcfgSystem::ReadVariable(int32_t n) const {
    if (n < 1 || n > VariableCount()) return 0;
    int32_t value;
    // The values lie in a byte array, so they are copied out rather than read through an int32_t
    // pointer, which the language does not allow here. Variable 3 takes bytes 8 to 11.
    std::memcpy(&value, FVariables.data() + static_cast<size_t>(n - 1) * 4, 4);
    return value;
}

// Numbers below 1 are ignored while those above MaxVariableId throw, before the array is touched.
void TLcfgSystem::WriteVariable(int32_t n, int32_t value) {
    if (n < 1) return;
    if (n > MaxVariableId) throw std::runtime_error(kMissingVariable);
    if (n > VariableCount()) {
        // Cut and regrown as in WriteSwitch, four bytes to a variable: with a count of 2, writing
        // variable 5 cuts to 8 bytes and grows to 20, leaving variables 3 and 4 at 0.
        FVariables.resize(static_cast<size_t>(VariableCount()) * 4);
        FVariables.resize(static_cast<size_t>(n) * 4, 0);
        FVariableCount = n;
    }
    std::memcpy(FVariables.data() + static_cast<size_t>(n - 1) * 4, &value, 4);
}

// ---- system musics, sounds and transitions

TLcfMusic* TLcfgSystem::MusicOverride(int32_t kind) {
    switch (kind) {
    case smBattle: return &FBattleMusic;
    case smVictory: return &FVictoryMusic;
    case smInn: return &FInnMusic;
    case smVehicle1:
    case smVehicle2:
    case smVehicle3: return &FVehicleMusic[kind - smVehicle1];
    case smGameOver: return &FGameOverMusic;
    default: return nullptr;
    }
}

TLcfSound* TLcfgSystem::SoundOverride(int32_t kind) {
    TLcfSound* sounds[systemSoundKinds] = {
        &FCursorSound,        &FDecisionSound,      &FCancelSound,     &FBuzzerSound,
        &FBattleStartSound,   &FEscapeSound,        &FMonsterActionSound, &FMonsterDamageSound,
        &FActorDamageSound,   &FEvasionSound,       &FMonsterDefeatSound, &FItemSound};
    return kind >= 0 && kind < systemSoundKinds ? sounds[kind] : nullptr;
}

// The title music has no number among the system music kinds, so it is chosen here and
// SetSystemMusic cannot reach it.
const TLcfMusic& TLcfgSystem::TitleMusic() const {
    return FTitleMusic.Name.empty() ? LcfSystem.TitleMusic : FTitleMusic;
}

const TLcfMusic& TLcfgSystem::SystemMusic(int32_t kind) const {
    const TLcfMusic* music = MusicOverride(kind);
    if (!music) return NoMusic();
    return music->Name.empty() ? DatabaseMusic(kind) : *music;
}

void TLcfgSystem::SetSystemMusic(int32_t kind, const TLcfMusic& music) {
    TLcfMusic* override = MusicOverride(kind);
    if (!override) return;
    // Clearing the name is enough: the other values of the old override stay in the record, but
    // SystemMusic passes over a record with an empty name.
    if (music == DatabaseMusic(kind))
        override->Name.clear();
    else *override = music;
}

const TLcfSound& TLcfgSystem::SystemSound(int32_t kind) const {
    const TLcfSound* sound = SoundOverride(kind);
    if (!sound) return NoSound();
    return sound->Name.empty() ? DatabaseSound(kind) : *sound;
}

void TLcfgSystem::SetSystemSound(int32_t kind, const TLcfSound& sound) {
    TLcfSound* override = SoundOverride(kind);
    if (!override) return;
    // The menu sounds stay loaded, so a change swaps the loaded file.
    const bool menuSound = kind <= ssBuzzer;
    // SystemSound still answers with the old sound here and with the new one after the override is
    // changed, so the unload must come before the change and the preload after it.
    if (menuSound) HarmonyUnloadSound(SoundPath(SystemSound(kind).Name));
    if (sound == DatabaseSound(kind))
        override->Name.clear();
    else *override = sound;
    if (menuSound) HarmonyPreloadSound(SoundPath(SystemSound(kind).Name));
}

void TLcfgSystem::PreloadMenuSounds() {
    for (int32_t kind = ssCursor; kind <= ssBuzzer; ++kind) HarmonyPreloadSound(SoundPath(SystemSound(kind).Name));
}

uint8_t TLcfgSystem::Transition(int32_t kind) const {
    if (kind < 0 || kind >= transitionKinds) return 20;  // no transition
    // With 3 in the database, a stored 255 gives 3 and a stored 7 gives 7.
    return FTransitions[kind] == DatabaseTransition ? LcfSystem.Transition[kind] : FTransitions[kind];
}

void TLcfgSystem::SetTransition(int32_t kind, uint8_t value) {
    if (kind < 0 || kind >= transitionKinds) return;
    // A value of 255 also ends up as the database's transition, since that number marks the
    // missing override.
    FTransitions[kind] = value == LcfSystem.Transition[kind] ? DatabaseTransition : value;
}

// ---- playback

std::string TLcfgSystem::MusicPath(const std::string& name) {
    return LocateResource(name, "Music", MusicExtensions);
}

std::string TLcfgSystem::SoundPath(const std::string& name) {
    return LocateResource(name, "Sound", SoundExtensions);
}

// The music already playing under the same name is not restarted: only its
// volume, tempo and balance follow the new record. Callers that must restart
// it pass force, or fade it out first; callers that play a remembered record
// again zero its fade-in first.
void TLcfgSystem::ChangeMusic(const TLcfMusic& music, bool force) {
    const TLcfMusic next = music;  // the record may be one of ours
    // A fade or stop leaves FCurrentMusic as it was, so the name alone would suggest that the
    // music still plays; FMusicFaded makes the same name start again.
    if (force || FMusicFaded || FCurrentMusic.Name != next.Name) {
        if (next.Name == NoAudioName) {
            HarmonyStopMusic();
        } else {
            HarmonyPlayMusic(MusicPath(next.Name));
            HarmonyFadeInMusic(next.FadeIn);
        }
    }
    // Applied on each call, restarted or not, so a record with the same name but volume 50 instead
    // of 100 changes the music that is playing.
    HarmonySetMusicVolume(next.Volume);
    HarmonySetMusicTempo(next.Tempo);
    HarmonySetMusicBalance(next.Balance);
    // Remembered even when the name is NoAudioName, so asking for silence again does not repeat
    // the stop.
    FCurrentMusic = next;
    FMusicFaded = 0;
    // Loading the file must not count as lag.
    if (MainDraw) MainDraw->ResetTiming();
}

void TLcfgSystem::FadeOutMusic(int32_t milliseconds) {
    // A second fade is ignored until ChangeMusic clears the flag, so it cannot disturb the one
    // under way. After StopMusic there is likewise nothing to fade.
    if (FMusicFaded) return;
    HarmonyFadeOutMusic(milliseconds);
    FMusicFaded = 1;
}

void TLcfgSystem::StopMusic() {
    HarmonyStopMusic();
    FMusicFaded = 1;
}

void TLcfgSystem::PlaySoundEffect(const TLcfSound& sound) {
    if (sound.Name == NoAudioName) return;
    HarmonyPlaySound(SoundPath(sound.Name), sound.Volume, sound.Tempo, sound.Balance);
}

// ---- system graphic

std::string TLcfgSystem::SystemGraphicName() const {
    return FSystemGraphicName.empty() ? LcfSystem.SystemGraphic : FSystemGraphicName;
}

// Wallpaper mode 0 is a valid setting and cannot mark a missing override, so the graphic's name
// decides for the mode and the font as well.
int32_t TLcfgSystem::EffectiveWallpaperMode() const {
    return FSystemGraphicName.empty() ? LcfSystem.WallpaperMode : FWallpaperMode;
}

int32_t TLcfgSystem::EffectiveFontChoice() const {
    return FSystemGraphicName.empty() ? LcfSystem.FontChoice : FFontChoice;
}

TSystemGraphicChoice TLcfgSystem::SystemGraphicChoice() const {
    TSystemGraphicChoice choice;
    choice.Name = SystemGraphicName();
    choice.Name2 = LcfSystem.SystemGraphic2;
    if (LcfSystem.UseFrame) choice.Frame = LcfSystem.FrameGraphic;
    choice.Tiled = EffectiveWallpaperMode() != 0;
    choice.Font = EffectiveFontChoice();
    return choice;
}

void TLcfgSystem::SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t fontChoice) {
    // One difference is enough to store all three values. If only the wallpaper mode differs, the
    // database's own graphic name is stored too, because an empty name would make the mode be
    // ignored.
    if (name != LcfSystem.SystemGraphic || wallpaperMode != LcfSystem.WallpaperMode ||
        fontChoice != LcfSystem.FontChoice) {
        FSystemGraphicName = name;
        FWallpaperMode = wallpaperMode;
        FFontChoice = fontChoice;
    } else {
        FSystemGraphicName.clear();
        FWallpaperMode = 0;
        FFontChoice = 0;
    }
    RefreshSystemGraphic();
}

void TLcfgSystem::RefreshSystemGraphic() {
    if (SystemGraphicLoader) SystemGraphicLoader(SystemGraphicChoice());
}

// ---- face

void LoadFaceSheet(TKestinSheet& sheet, const std::string& name, int32_t index, bool flipped) {
    constexpr int32_t size = TLcfgSystem::FaceSize;
    // The size is set before the early return, so a blank face has the same dimensions as a loaded
    // one.
    sheet.SetSize(size, size);
    if (name.empty() || index < 0 || index >= TLcfgSystem::FaceCount) {
        sheet.Clear();
        return;
    }
    // The top left corner of the face in the picture: index 6 is column 2, row 1, at (96, 48), and
    // index 15 is at (144, 144).
    const platform::Point corner{(index % 4) * size, (index / 4) * size};
    sheet.LoadFromFile(LocateResource(name, "FaceSet", PictureExtensions), corner, true);
    if (flipped) sheet.FlipHorizontal();
}

void TLcfgSystem::RefreshFace() {
    LoadFaceSheet(FFaceSheet, FMessageFaceName, FMessageFaceIndex, FMessageFaceFlipped != 0);
}

// The index and the side and flip settings are kept; the empty name alone blanks the sheet and
// makes FaceVisible false.
void TLcfgSystem::ClearFace() {
    FMessageFaceName.clear();
    RefreshFace();
}

}  // namespace zolmar
