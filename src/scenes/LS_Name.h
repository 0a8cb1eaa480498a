#pragma once
#include <cstdint>

#include "graphics/KestinSheet.h"
#include "startup/Scene.h"
#include "windows/GameWindows.h"
#include "windows/NameWindows.h"

namespace zolmar {

// What the name command hands the name scene: the actor whose name is asked,
// the glyph page to start on (0 letters, 1 signs; others read as 0) and
// whether to start from the actor's current name. The outcome is the name
// written into the actor's state.
struct TNameOrder {
    int32_t ActorId = 0;
    int32_t Page = 0;
    bool ShowName = false;
};

// Scene 4: the actor's face, the name being composed and the glyph grid; OK
// with a name stores it in the actor and goes back to the field.
class TLcfNameScene final : public TLcfScene {
public:
    TLcfNameScene();

    // The command's one way in; the caller then switches to scene 4
    // (OpenNameInput below does both).
    void Prepare(const TNameOrder& order);

    uint8_t FStarted = 0;
    TLcfWindow FFaceWindow;
    TLcfNameViewWindow FViewWindow;
    TLcfNameInputWindow FInputWindow;
    TKestinSheet FFace;
    int32_t FActorId = 0;
    int32_t FPage = 0;
    int32_t FShowName = 0;

    void Reset() override;
    void Update() override;
    void Draw() override;

    // Glyphs are added while the name is at most this long.
    static constexpr size_t AddLimit = 10;
    static constexpr size_t FullName = 12;

private:
    void Start();
    void Leave();
    void Confirm();
    void AddGlyph(std::string_view glyph);
};

// Hands the order to the name scene and switches to it.
void OpenNameInput(const TNameOrder& order);

}  // namespace zolmar
