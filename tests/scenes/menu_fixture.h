#pragma once
// The menu's tests: the actors' small database with a party of two, a
// headless display and input, the test system graphic and the menu scene,
// run in process on the virtual clock.
#include <gtest/gtest.h>

#include <memory>

#include "battle/actor_fixture.h"
#include "data/LD_Battle.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "graphics/system_graphic_fixture.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "scenes/LS_Menu.h"
#include "scenes/PartyActorView.h"
#include "state/LGD_Teleport.h"

namespace zolmar::test {

// Item and skill numbers the menu's tests add after the fixture's equipment.
enum : int32_t { Potion = 10, Elixir = 11, Book = 12, Seed = 13, Lever = 14, Scroll = 15, MenuItemCount = 15 };
enum : int32_t { Heal = 1, Revive = 2, Exit = 3, Gate = 4 };

inline void SetEntry(TLcfIdTable& table, int32_t id, uint8_t value = 1) {
    if (table.Size < id) table.Resize(id);
    table.Bytes[static_cast<size_t>(id - 1)] = value;
}

class MenuTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->Initialize();
        MainDraw = draw_.get();
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();
        testing::FillSystemSheets(graphic_);
        LcfSystemGraphic = &graphic_;
        LcfBattle.WindowOption = 0;
        LcfgTeleport = &teleport_;
        LcfActorView = &view_;
        system_.SceneId = sceneMenu;

        for (int32_t id : {1, 2}) LcfPlayer.Find(id)->FaceSheetName.clear();
        LcfSystem.MenuCommandCount = 8;
        LcfSystem.MenuCommands.clear();
        for (int32_t code = 1; code <= 8; ++code) {
            LcfSystem.MenuCommands.push_back(static_cast<uint8_t>(code));
            LcfSystem.MenuCommands.push_back(0);
        }
        for (int32_t term = 0x6A; term <= 0x99; ++term) LcfVocabulary.SetTerm(term, "T" + std::to_string(term));
        MakeMenuItems();
        actors_.Reset();
        LcfgPlayer = &actors_;
        party_.AddMember(1);
        party_.AddMember(2);
    }

    void TearDown() override {
        scene_.reset();
        LcfActorView = nullptr;
        LcfgTeleport = nullptr;
        LcfgPlayer = nullptr;
        LcfSystemGraphic = nullptr;
        MultiInput = nullptr;
        MainDraw = nullptr;
        ActorTest::TearDown();
    }

    void MakeMenuItems() {
        for (int32_t id = ItemCount + 1; id <= MenuItemCount; ++id) LcfItem.GetOrCreate(id);
        TLcfItemItem& potion = MakeItem(Potion, TLcfItemItem::Medicine, 0);
        potion.RecoverHp = 30;
        TLcfItemItem& elixir = MakeItem(Elixir, TLcfItemItem::Medicine, 0);
        elixir.RecoverHpPercent = 50;
        elixir.DeadOnly = 1;
        SetEntry(elixir.ConditionEffects, 1);
        MakeItem(Book, TLcfItemItem::Book, 0).SkillID = Heal;
        TLcfItemItem& seed = MakeItem(Seed, TLcfItemItem::ParameterRaiser, 0);
        seed.ParameterGains = {10, 5, 1, 2, 3, 4};
        TLcfItemItem& lever = MakeItem(Lever, TLcfItemItem::SwitchTurner, 0);
        lever.SwitchID = 7;
        lever.UsableOnField = 1;
        MakeItem(Scroll, TLcfItemItem::SkillCaster, 0).SkillID = Exit;

        // Power alone, without the caster's share or a random part.
        for (int32_t id = 1; id <= 4; ++id) {
            TLcfSkillItem& skill = *LcfSkill.Find(id);
            skill.Variance = skill.PhysicalRate = skill.MagicalRate = 0;
        }
        TLcfSkillItem& heal = *LcfSkill.Find(Heal);
        heal.Scope = 3;
        heal.Power = 25;
        heal.AffectsHp = 1;
        heal.SpCost = 4;
        TLcfSkillItem& revive = *LcfSkill.Find(Revive);
        revive.Scope = 3;
        revive.Power = 10;
        revive.AffectsHp = 0;
        SetEntry(revive.ConditionEffects, 1);
        LcfSkill.Find(Exit)->SkillType = TLcfSkillItem::Escape;
        LcfSkill.Find(Gate)->SkillType = TLcfSkillItem::Teleport;
    }

    TLcfMenuScene& Scene() {
        if (!scene_) scene_ = std::make_unique<TLcfMenuScene>();
        return *scene_;
    }
    // One pass of the main loop for the menu.
    void Frame() {
        input_->Update();
        Scene().Update();
        if (system_.SceneId == sceneMenu) draw_->WaitFrame();
    }
    // A fresh press of the key in one pass, released before the next.
    void Press(int key) {
        platform_->input().setKey(key, true);
        Frame();
        platform_->input().setKey(key, false);
        input_->Update();  // the release, so that the next press is fresh
    }
    void Decide() { Press(platform::vk::Return); }
    void Cancel() { Press(platform::vk::Escape); }
    void Down(int n = 1) {
        for (int i = 0; i < n; ++i) Press(platform::vk::Down);
    }
    // Opens the menu and chooses the command of that row.
    void OpenCommand(int row) {
        Frame();
        Down(row);
        Decide();
    }

    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    std::unique_ptr<TMultiInput> input_;
    TLcfSystemGraphic graphic_;
    TLcfgTeleport teleport_;
    TPartyActorView view_;
    std::unique_ptr<TLcfMenuScene> scene_;
};

}  // namespace zolmar::test
