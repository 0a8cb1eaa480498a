#pragma once
// A few words for writing event scripts readably: each call appends one
// command at the current indentation, and blocks indent what they hold.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "data/LD_EventScript.h"

namespace demo {

class Script {
public:
    // A page starts with its default end line; the script replaces it.
    explicit Script(zolmar::TLcfEventScriptList& lines) : lines_(lines) { lines_.Clear(); }

    // A message of up to four lines; the first starts the message.
    Script& Message(std::initializer_list<const char*> text);
    Script& Face(const std::string& sheet, int index, bool right = false);
    Script& NoFace() { return Face("", 0); }
    // Choices with their branches: each label is followed by what that case does.
    Script& Choices(std::initializer_list<const char*> labels, int cancelCase);
    Script& Case(int number, const char* label);
    Script& EndChoices();
    Script& Switch(int id, bool on);
    Script& AddGold(int amount);
    Script& PlaySound(const std::string& name, int volume = 100);
    Script& Teleport(int map, int x, int y, int direction);  // direction 0 keep, 1 up, 2 right, 3 down, 4 left
    Script& Wait(int tenths);
    Script& IfSwitch(int id, bool on);
    Script& Else();
    Script& EndIf();
    Script& End();  // the closing line every script has
    // The name input scene for an actor, on the letters page, starting from
    // the actor's name, which the player may keep or change.
    Script& NameInput(int actor);
    // A shop of `kind` (0 buy and sell, 1 buy only, 2 sell only) with the
    // vocabulary's message set and the items on sale.
    Script& Shop(int kind, int messageSet, std::initializer_list<int32_t> items);
    Script& AddMember(int actor);
    Script& AddItem(int item, int count);
    Script& RemoveItem(int item, int count);
    Script& PlayMusic(const std::string& name, int volume = 100);
    // Raises (or, for a negative amount, lowers without killing) an actor's HP.
    Script& ChangeHp(int actor, int amount);
    // An inn's offer with the vocabulary's inn message set; a yes pays and
    // rests. The answer branches: what follows Stayed runs after the night,
    // what follows NotStayed after a no, up to EndInn.
    Script& Inn(int messageSet, int price);
    Script& Stayed();
    Script& NotStayed();
    Script& EndInn();
    // A battle before a named backdrop; without escape or defeat allowed the
    // script simply goes on after a victory (and a defeat ends the game).
    Script& Battle(int troop, const std::string& backdrop, bool canEscape, bool canLose);
    Script& SystemMusic(int kind, const std::string& name);  // kind 0 battle, 1 victory
    Script& FlashScreen(int red, int green, int blue, int level, int tenths, bool wait);
    Script& ShakeScreen(int power, int speed, int tenths, bool wait);

    // Pictures (numbers 1..50, drawn above the map; a higher number above a
    // lower one), centred on screen pixel (x, y); index 0 of the image is clear.
    // Effect 1 turns the picture by `power` each frame, 2 waves it.
    Script& ShowPicture(int number, const std::string& name, int x, int y, int zoom = 100, int transparency = 0,
                        int effect = 0, int power = 0);
    Script& MovePicture(int number, int x, int y, int zoom, int transparency, int tenths, bool wait, int effect = 0,
                        int power = 0);
    Script& ErasePicture(int number);
    // Screen effects: tone in percent (100 is as drawn), flash colour 0..31.
    Script& Tone(int red, int green, int blue, int saturation, int tenths, bool wait);
    Script& Weather(int kind, int strength);  // kind 0 none, 1 rain, 2 snow, 3 fog, 4 sandstorm
    Script& FadeInMusic(const std::string& name, int fadeInMs);
    Script& FadeOutMusic(int ms);
    Script& Movie(const std::string& name, int x, int y, int width, int height);
    Script& SaveScene();
    Script& ReturnToTitle();

private:
    Script& Line(int32_t code, const std::string& text, std::initializer_list<int32_t> params);

    zolmar::TLcfEventScriptList& lines_;
    int indent_ = 0;
};

}  // namespace demo
