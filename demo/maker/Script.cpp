/*
 * Turns chained calls into a flat list of numbered event commands. The calls go through Line,
 * which stamps the current depth on a new entry and appends it to the list given to the
 * constructor, so that list must outlive the Script. Blocks exist only through indent_: an opening
 * call writes its marker and goes one deeper, while a dividing or closing call writes BodyEnd at
 * the inner depth, steps back and writes the next marker. Pairing is left to the caller, so each
 * block has to be opened, divided and closed in order.
 */
#include "Script.h"

namespace demo {

// Command codes of the event scripts. A block's body closes with a line that
// does nothing (BodyEnd); code 0 would end the whole script.
enum : int32_t {
    // Codes that continue a command start at its own code plus 10000: 10140 shows choices, 20140
    // begins a case and 20141 ends them all.
    BodyEnd = 10,
    ShowMessage = 10110, MessageLine = 20110, FaceGraphic = 10130, ShowChoices = 10140, ChoiceCase = 20140,
    ChoicesEnd = 20141, Switches = 10210, Gold = 10310, Teleports = 10810, Waits = 11410, Sound = 11550,
    Branch = 12010, BranchElse = 22010, BranchEnd = 22011,
    NameInputs = 10740, Shops = 10720, Inns = 10730, PartyMembers = 10330, Items = 10320, Music = 11510, Hp = 10460,
    InnStayed = 20730, InnNotStayed = 20731, InnEnd = 20732,
};

Script& Script::Line(int32_t code, const std::string& text, std::initializer_list<int32_t> params) {
    zolmar::TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = indent_;
    line.Text = text;
    // Copies the values, since the array behind an initializer_list lives only as long as the
    // calling expression.
    line.Params = params;
    lines_.Add(std::move(line));
    return *this;
}

Script& Script::Message(std::initializer_list<const char*> text) {
    bool first = true;
    for (const char* t : text) {
        // Only the first string opens a message, the rest continue it. An empty list appends
        // nothing, and keeping to four lines is up to the caller.
        Line(first ? ShowMessage : MessageLine, t, {});
        first = false;
    }
    return *this;
}

Script& Script::Face(const std::string& sheet, int index, bool right) { return Line(FaceGraphic, sheet, {index, right ? 1 : 0, 0}); }

Script& Script::Choices(std::initializer_list<const char*> labels, int cancelCase) {
    std::string joined;
    for (const char* l : labels) {
        // All labels travel in one string, Yes and No as "Yes/No", so a slash inside a label would
        // look like a division.
        if (!joined.empty()) joined += '/';
        joined += l;
    }
    return Line(ShowChoices, joined, {cancelCase});
}

Script& Script::Case(int number, const char* label) {
    // Case 0 has no earlier body to close, so the cases start there. Two cases and EndChoices give
    // 20140, 20140 and 20141 at the outer depth, with a 10 closing each body one deeper.
    if (number > 0) {
        Line(BodyEnd, "", {});  // the previous case's body ends
        --indent_;
    }
    Line(ChoiceCase, label, {number});
    ++indent_;
    return *this;
}

Script& Script::EndChoices() {
    Line(BodyEnd, "", {});
    --indent_;
    return Line(ChoicesEnd, "", {});
}

// On is stored as 0 and off as 1, the reverse of the bool. IfSwitch codes its test the same way.
Script& Script::Switch(int id, bool on) { return Line(Switches, "", {0, id, id, on ? 0 : 1}); }
Script& Script::AddGold(int amount) { return Line(Gold, "", {0, 0, amount}); }
Script& Script::PlaySound(const std::string& name, int volume) { return Line(Sound, name, {volume, 100, 50}); }
Script& Script::Teleport(int map, int x, int y, int direction) { return Line(Teleports, "", {map, x, y, direction}); }
Script& Script::Wait(int tenths) { return Line(Waits, "", {tenths, 0}); }

Script& Script::IfSwitch(int id, bool on) {
    Line(Branch, "", {0, id, on ? 0 : 1, 0, 0, 1});
    ++indent_;
    return *this;
}

Script& Script::Else() {
    // The first body closes at its own depth before the step back, and the else body then sits at
    // that same depth.
    Line(BodyEnd, "", {});
    --indent_;
    Line(BranchElse, "", {});
    ++indent_;
    return *this;
}

Script& Script::EndIf() {
    Line(BodyEnd, "", {});
    --indent_;
    return Line(BranchEnd, "", {});
}

// Takes the current depth like any other line, so it belongs after the last block is closed.
Script& Script::End() { return Line(0, "", {}); }

// The codes of the screen, picture, music, movie and scene commands.
enum : int32_t {
    ToneCode = 11030, WeatherCode = 11070, ShowPictureCode = 11110,
    MovePictureCode = 11120, ErasePictureCode = 11130, FadeMusicCode = 11520, MovieCode = 11560,
    SaveSceneCode = 11910, TitleCode = 12510,
};

Script& Script::ShowPicture(int number, const std::string& name, int x, int y, int zoom, int transparency, int effect, int power) {
    // Fixed position, not following the map, index 0 clear, tone as drawn.
    return Line(ShowPictureCode, name, {number, 0, x, y, 0, zoom, transparency, 1, 100, 100, 100, 100, effect, power});
}

Script& Script::MovePicture(int number, int x, int y, int zoom, int transparency, int tenths, bool wait, int effect, int power) {
    // The first fourteen settings keep ShowPicture's order, then come the time and the wait flag.
    // Effect and power are written as 0 unless passed again, whatever ShowPicture was given.
    return Line(MovePictureCode, "",
                {number, 0, x, y, 0, zoom, transparency, 0, 100, 100, 100, 100, effect, power, tenths, wait ? 1 : 0});
}

Script& Script::ErasePicture(int number) { return Line(ErasePictureCode, "", {number}); }

Script& Script::Tone(int red, int green, int blue, int saturation, int tenths, bool wait) {
    return Line(ToneCode, "", {red, green, blue, saturation, tenths, wait ? 1 : 0});
}


Script& Script::Weather(int kind, int strength) { return Line(WeatherCode, "", {kind, strength}); }
// The same command as PlayMusic, which writes 0 as the fade-in time and takes the volume that is
// fixed at 100 here.
Script& Script::FadeInMusic(const std::string& name, int fadeInMs) { return Line(Music, name, {fadeInMs, 100, 100, 50}); }
Script& Script::FadeOutMusic(int ms) { return Line(FadeMusicCode, "", {ms}); }
Script& Script::Movie(const std::string& name, int x, int y, int width, int height) {
    return Line(MovieCode, name, {0, x, y, width, height});
}
Script& Script::SaveScene() { return Line(SaveSceneCode, "", {}); }
Script& Script::ReturnToTitle() { return Line(TitleCode, "", {}); }


Script& Script::NameInput(int actor) { return Line(NameInputs, "", {actor, 0, 1}); }

Script& Script::Shop(int kind, int messageSet, std::initializer_list<int32_t> items) {
    Line(Shops, "", {kind, messageSet, 0, 0});
    // Line accepts only a fixed list, so the items are added to the entry it has just appended:
    // Shop(0, 1, {3, 5}) ends with 0, 1, 0, 0, 3, 5.
    auto& params = lines_.Lines(lines_.Count() - 1)->Params;  // the items follow the four settings
    params.insert(params.end(), items.begin(), items.end());
    return *this;
}

Script& Script::AddMember(int actor) { return Line(PartyMembers, "", {0, 0, actor}); }
// Adding and removing differ only in the first setting, 0 or 1, so both take the count as a
// positive number.
Script& Script::AddItem(int item, int count) { return Line(Items, "", {0, 0, item, 0, count}); }
Script& Script::RemoveItem(int item, int count) { return Line(Items, "", {1, 0, item, 0, count}); }
Script& Script::PlayMusic(const std::string& name, int volume) { return Line(Music, name, {0, volume, 100, 50}); }
Script& Script::ChangeHp(int actor, int amount) {
    // The sign gets a setting of its own and the amount is stored positive: -15 becomes 1 and 15,
    // while 20 becomes 0 and 20.
    return Line(Hp, "", {1, actor, amount < 0 ? 1 : 0, 0, amount < 0 ? -amount : amount, 0});
}

Script& Script::Inn(int messageSet, int price) { return Line(Inns, "", {messageSet, price, 1}); }

Script& Script::Stayed() {
    // No BodyEnd here, unlike in NotStayed, because Inn leaves the depth unchanged and no body is
    // open yet.
    Line(InnStayed, "", {});
    ++indent_;
    return *this;
}

Script& Script::NotStayed() {
    Line(BodyEnd, "", {});
    --indent_;
    Line(InnNotStayed, "", {});
    ++indent_;
    return *this;
}

Script& Script::EndInn() {
    Line(BodyEnd, "", {});
    --indent_;
    return Line(InnEnd, "", {});
}

// Codes of the battle and screen commands.
enum : int32_t { Battles = 10710, SystemMusics = 10660, Flashes = 11040, Shakes = 11050 };

Script& Script::Battle(int troop, const std::string& backdrop, bool canEscape, bool canLose) {
    // Opens no branch, whatever canEscape and canLose say, so the next call follows at the same
    // depth.
    return Line(Battles, backdrop, {0, troop, 1, canEscape ? 1 : 0, canLose ? 1 : 0, 0, 0, 0, 0});
}
Script& Script::SystemMusic(int kind, const std::string& name) { return Line(SystemMusics, name, {kind, 0, 100, 100, 50}); }
Script& Script::FlashScreen(int red, int green, int blue, int level, int tenths, bool wait) {
    return Line(Flashes, "", {red, green, blue, level, tenths, wait ? 1 : 0});
}
Script& Script::ShakeScreen(int power, int speed, int tenths, bool wait) { return Line(Shakes, "", {power, speed, tenths, wait ? 1 : 0}); }

}  // namespace demo
