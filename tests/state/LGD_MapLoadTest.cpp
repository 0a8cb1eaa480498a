/*
 * Exercises loading a map from real files on disk, then saving and restoring the state that
 * scripts changed on it. For each test the fixture builds a temporary game folder with BMP sheets
 * and a stored map 7, and points the global GameFolder at it. LoadMap takes the map to load from
 * the party's position, so a test that wants another map moves the party first. The expected
 * values follow from the sizes, pixel indices and positions chosen during setup.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LGD_MapFixture.h"
#include "data/DataFile.h"
#include "data/LD_Event.h"
#include "startup/Globals.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// An 8-bit bottom-up BMP of the given size, every pixel `index`.
std::vector<uint8_t> Bmp(int width, int height, uint8_t index) {
    std::vector<uint8_t> out = {'B', 'M'};
    // Appends the low `bytes` bytes of v, least significant first, as BMP headers need: put(40, 4)
    // gives 40, 0, 0, 0.
    const auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // BMP rows are padded to a multiple of 4 bytes; widths 480 and 288 already are, so they need
    // no padding.
    const int row = (width + 3) / 4 * 4;
    // Pixels start after the file header, the info header and 256 palette entries of 4 bytes, at
    // byte 1078.
    const uint32_t offset = 14 + 40 + 1024;
    put(offset + static_cast<uint32_t>(row * height), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(8, 2);
    put(0, 4);
    put(static_cast<uint32_t>(row * height), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // A grey ramp: entry i has i in its blue, green and red bytes and 0 in the fourth, so no two
    // indices share a colour.
    for (int i = 0; i < 256; ++i) put(static_cast<uint32_t>(i * 0x010101), 4);
    out.insert(out.end(), static_cast<size_t>(row * height), index);
    return out;
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class MapLoadTest : public testing::MapFixture {
protected:
    // The base setup has to run first: chipset 1 is looked up below and used without a null check,
    // so it must exist by then.
    void SetUp() override {
        MapFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("zolmar_mapload_" + std::to_string(::getpid()));
        savedFolder_ = GameFolder;
        GameFolder = root_.string() + "/";
        Write(root_ / "ChipSet" / "tiles.bmp", Bmp(480, 256, 3));
        Write(root_ / "ChipSet" / "other.bmp", Bmp(480, 256, 0));
        Write(root_ / "CharSet" / "hero.bmp", Bmp(288, 256, 5));
        LcfChipSet.Find(1)->SheetName = "tiles";
        LcfChipSet.GetOrCreate(2)->SheetName = "other";

        TLcfMap saved(7);
        saved.Width = 40;
        saved.Height = 30;
        saved.LowerLayer.SetSize(40, 30);
        saved.UpperLayer.SetSize(40, 30);
        saved.UsePanorama = 1;
        for (int id : {1, 2}) {
            TLcfEventItem& e = *saved.Events.GetOrCreate(id);
            // Puts event 1 at column 3 and event 2 at column 6.
            e.X = 3 * id;
            e.Y = 4;
            // "Hero" differs in case from the file hero.bmp, and "missing" has no file, so one
            // load covers a found sheet and an absent one.
            e.Pages.GetOrCreate(1)->CharSheetName = id == 1 ? "Hero" : "missing";
        }
        saved.SaveToFile(root_.string() + "/" + MapFileName(7));

        party_.SetPosition(7, 20, 10);
        MapLinks.Party = [this] { return &party_; };
    }
    void TearDown() override {
        // GameFolder is global and outlives the fixture, so it gets its old value back before the
        // folder it named is deleted.
        GameFolder = savedFolder_;
        fs::remove_all(root_);
        MapFixture::TearDown();
    }

    fs::path root_;
    std::string savedFolder_;
    TLcfgStillCharacter party_;
};

TEST_F(MapLoadTest, LoadingAMapLoadsItsChipsetSheetsEventsViewAndPanorama) {
    // A stale scroll value, which loading must replace with a view placed around the party.
    map_->FScrollX = 999;
    map_->LoadMap(true);
    EXPECT_EQ(LcfMap->LowerLayer.Tiles, std::vector<uint16_t>(40 * 30, 0));  // as stored: not generated
    EXPECT_EQ(LcfMap->ID, 7);
    EXPECT_EQ(map_->Width(), 40);
    EXPECT_EQ(map_->FChipSet, LcfChipSet.Find(1));
    EXPECT_EQ(map_->ChipSetGraphic().FileName(), "tiles");
    EXPECT_TRUE(map_->ChipSetGraphic().IsOpaqueTile(5000));  // every pixel is index 3
    EXPECT_EQ(map_->CharSetGraphic().IndexOfName("hero"), 0);
    EXPECT_EQ(map_->CharSetGraphic().IndexOfName("missing"), 1);  // kept empty
    EXPECT_TRUE(map_->CharSetGraphic().Transparent);
    ASSERT_EQ(map_->EventCount(), 2);
    EXPECT_EQ(map_->EventItem(1)->ID, 2);
    EXPECT_EQ(map_->EventItem(1)->FX, 6);
    // 5120 - 2304 = 2816, within the map's scroll range of 0 to 40 * 256 - 5120 = 5120, so no
    // clamping hides the result.
    EXPECT_EQ(map_->FScrollX, 20 * 256 - 2304);
    EXPECT_EQ(map_->FScrollY, 10 * 256 - 1792);
    EXPECT_TRUE(map_->Panorama().FUsed);
    EXPECT_EQ(map_->Panorama().FImageWidth, 16);  // used without a name: blank
    // Two events plus the party, which comes last at index 2.
    ASSERT_EQ(map_->CharacterCount(), 3);
    EXPECT_EQ(map_->CharacterAt(2), &party_);
}

TEST_F(MapLoadTest, AMapThatAsksForItIsGeneratedAroundTheParty) {
    TLcfMap saved(8);
    saved.Width = 20;
    saved.Height = 15;
    saved.Generate = 1;
    saved.GeneratorMode = 3;  // one open area
    // Every role first gets the solid tile; the floor role is overwritten afterwards, so swapping
    // these two steps would leave no floor.
    for (int role = 0; role < TLcfMap::GeneratorTileCount; ++role) saved.GeneratorTiles[role] = 5001;
    saved.GeneratorTiles[3] = 5000;  // floor
    saved.SaveToFile(root_.string() + "/" + MapFileName(8));
    // Without this the party would still be on map 7, and LoadMap would load that one.
    party_.SetPosition(8, 7, 9);
    map_->LoadMap(true);
    EXPECT_EQ(LcfMap->LowerLayer.GetTile(7, 9), 5000);  // the party stands on floor
    EXPECT_EQ(LcfMap->LowerLayer.GetTile(0, 0), 5001);  // the solid mass around it
}

TEST_F(MapLoadTest, APartyOnMapZeroCannotLoad) {
    party_.FMapId = 0;
    EXPECT_THROW(map_->LoadMap(true), std::runtime_error);
}

TEST_F(MapLoadTest, AChipsetChangedByAScriptComesBackWithTheSave) {
    map_->LoadMap(true);
    map_->SetChipSet(2);
    EXPECT_EQ(map_->ChipSetGraphic().FileName(), "other");
    map_->SetPanorama("sky");
    map_->SetPanoramaHScroll(true);
    map_->SetPanoramaHAuto(true);
    map_->SetPanoramaHSpeed(-2);
    TWriteStream out;
    map_->SaveToStream(out);

    // Reloading undoes the script's chipset, so "other" can only come back below through the saved
    // stream.
    map_->LoadMap(true);  // back to the map's own chipset
    EXPECT_EQ(map_->ChipSetGraphic().FileName(), "tiles");
    TReadStream in(out.Bytes());
    map_->LoadFromStream(in);
    EXPECT_EQ(map_->FChipSetId, 2);
    EXPECT_EQ(map_->FChipSet, LcfChipSet.Find(2));
    EXPECT_EQ(map_->ChipSetGraphic().FileName(), "other");
    // other.bmp is filled with index 0, while tiles.bmp holds index 3; the different answer shows
    // that the pixels were reloaded and not just the name.
    EXPECT_FALSE(map_->ChipSetGraphic().IsOpaqueTile(5000));
    const TLcfgPanorama& p = map_->Panorama();
    EXPECT_EQ(p.FName, "sky");
    EXPECT_TRUE(p.FHScroll);
    EXPECT_TRUE(p.FHAuto);
    EXPECT_EQ(p.FHSpeed, -2);
}

}  // namespace
}  // namespace zolmar
