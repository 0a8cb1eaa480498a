/*
 * Builds, on top of the map fixture, the field state a test needs: terrain records, display,
 * input, map tree, party, vehicles and scene. SetUp creates the objects, points the program's
 * globals at them and then connects them; TearDown clears those pointers before the members are
 * destroyed. A test places characters and paints tiles, drives time with Frame, Frames and Press,
 * and calls WriteOpenMaps when maps have to be loaded from files.
 */
#pragma once
// The party, the vehicles and the field scene on an in-memory map of open
// floor, with water (terrain 2) where a test paints it, a headless display
// and scripted keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "LGD_MapFixture.h"
#include "data/LD_MapTree.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "startup/Globals.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"
#include "state/LS_Field.h"

namespace zolmar::testing {

inline constexpr uint16_t Water = 5003;  // lower: no side on foot, terrain 2

class FieldFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The links are global hooks. They are saved and emptied here, so a test starts without
        // hooks left by another and sets just those it needs; TearDown puts the saved ones back.
        savedPartyLinks_ = PartyLinks;
        savedFieldLinks_ = FieldLinks;
        PartyLinks = {};
        FieldLinks = {};
        LcfGround.SetCount(2);
        LcfGround.Find(2)->Vehicle1Passable = 1;
        LcfGround.Find(2)->Vehicle2Passable = 1;
        TLcfChipSetItem& chipSet = *LcfChipSet.Find(1);
        chipSet.LowerFlags[TLcfChipSetItem::IndexOfTile(Water)] = 0;
        // All tiles get terrain 1 first and the water its 2 afterwards; the other way round the
        // loop would overwrite the water.
        for (auto& terrain : chipSet.Terrain) terrain = 1;
        chipSet.Terrain[TLcfChipSetItem::IndexOfTile(Water)] = 2;
        LcfPlayer.SetCount(2);

        platform::PlatformOptions options;
        options.headless = true;
        platform_ = std::make_unique<platform::Platform>(options);
        draw_ = std::make_unique<TKestinDraw>(*platform_);
        draw_->SetFrameRate(60);
        draw_->SetMaxLag(20);
        draw_->Initialize();
        MainDraw = draw_.get();
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();

        tree_.GetOrCreate(0);
        tree_.GetOrCreate(1)->ParentID = 0;
        LcfMapTree = &tree_;
        LcfgSystem = &system_;
        LcfgPartyInfo = &partyInfo_;
        LcfgTeleport = &teleport_;
        partyInfo_.AddMember(1);
        party_ = std::make_unique<TLcfgParty>();
        LcfgParty = party_.get();
        // The kinds count from 1 and the array from 0, so the boat, kind 1, lies at index 0.
        for (int32_t kind = vkBoat; kind <= vkAirship; ++kind) vehicles_[kind - 1] = std::make_unique<TLcfgShip>(kind);
        LcfgBoat = vehicles_[0].get();
        LcfgShip = vehicles_[1].get();
        LcfgAirship = vehicles_[2].get();
        LcfFieldScene = &field_;
        // Called when the globals above already point at their objects.
        ConnectFieldState();
        party_->FMapId = 1;
        Place(*party_, 5, 5);
        // Map 0 keeps the vehicles off map 1, where the party stands, until a test places them.
        for (auto& vehicle : vehicles_) vehicle->SetPosition(0, 0, 0);
    }
    void TearDown() override {
        LcfFieldScene = nullptr;
        LcfgBoat = LcfgShip = LcfgAirship = nullptr;
        LcfgParty = nullptr;
        LcfgTeleport = nullptr;
        LcfgPartyInfo = nullptr;
        LcfgSystem = nullptr;
        LcfMapTree = nullptr;
        MultiInput = nullptr;
        MainDraw = nullptr;
        PartyLinks = savedPartyLinks_;
        FieldLinks = savedFieldLinks_;
        GameFolder = savedFolder_;
        // The path is empty unless Folder() ran, so a test that wrote no files deletes nothing.
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        LcfDataBase.ResetToDefaults();
        MapFixture::TearDown();
    }

    void Place(TLcfgCharacter& c, int32_t x, int32_t y) { c.SetPosition(1, x, y); }
    void Paint(int32_t x, int32_t y, uint16_t lower) { unit_->LowerLayer.SetTile(x, y, lower); }

    // Holds the keys for the next frame: the input is sampled, then every
    // character of the map is updated as the field does.
    void Frame(std::initializer_list<int> keys = {}) {
        // Releasing everything first makes the keys down at the sample exactly those passed;
        // Frame() without arguments is a frame with no key held.
        platform_->input().releaseAll();
        for (int key : keys) platform_->input().setKey(key, true);
        input_->Update();
        map_->BeginFrame();
        for (TLcfgCharacter* c : map_->Characters()) c->Update();
    }
    void Frames(int n, std::initializer_list<int> keys = {}) {
        for (int i = 0; i < n; ++i) Frame(keys);
    }
    // Presses a key for one frame, then lets it go for one.
    void Press(int key) {
        Frame({key});
        Frame();
    }

    // A game folder in which map units can be written.
    // Maps 1 and 2 of open floor written as files in the test's folder, both
    // at the top of the map tree.
    void WriteOpenMaps(int32_t width, int32_t height) {
        // Called for its side effect: it points GameFolder at the test's own folder, which the
        // file names below are built on.
        Folder();
        tree_.GetOrCreate(2)->ParentID = 0;
        for (int32_t id : {1, 2}) {
            TLcfMap unit(id);
            unit.Width = width;
            unit.Height = height;
            unit.LowerLayer.SetSize(width, height);
            unit.UpperLayer.SetSize(width, height);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    unit.LowerLayer.SetTile(x, y, OpenFloor);
                    unit.UpperLayer.SetTile(x, y, NoUpper);
                }
            unit.SaveToFile(GameFolder + MapFileName(id));
        }
    }

    // Makes the folder on the first call and returns the same path, with its closing slash, on
    // later ones. The process id and the test's name keep parallel runs apart. The old GameFolder
    // is saved in that first call alone, since a second save would store the test's own folder.
    std::string Folder() {
        if (folder_.empty()) {
            folder_ = std::filesystem::temp_directory_path() /
                      ("zolmar-field-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(folder_);
            savedFolder_ = GameFolder;
            GameFolder = folder_.string() + "/";
        }
        return folder_.string() + "/";
    }

    // Members are destroyed from the last to the first, so the input and the drawing object go
    // before the platform they were built on. Keep the platform declared ahead of them.
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<TKestinDraw> draw_;
    std::unique_ptr<TMultiInput> input_;
    TLcfMapTree tree_;
    TLcfgSystem system_;
    TLcfgPartyInfo partyInfo_;
    TLcfgTeleport teleport_;
    std::unique_ptr<TLcfgParty> party_;
    std::unique_ptr<TLcfgShip> vehicles_[3];
    TLcfFieldScene field_;

private:
    TLcfgPartyLinks savedPartyLinks_;
    TLcfFieldLinks savedFieldLinks_;
    std::filesystem::path folder_;
    std::string savedFolder_;
};

}  // namespace zolmar::testing
