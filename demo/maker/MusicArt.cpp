#include "MusicArt.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace demo {
namespace {

constexpr int Quarter = 480;  // ticks a quarter note
constexpr int Bar = 4 * Quarter;

struct Event {
    int tick;
    std::vector<uint8_t> bytes;
};

struct Track {
    std::vector<Event> events;
    void add(int tick, std::vector<uint8_t> bytes) { events.push_back({tick, std::move(bytes)}); }
};

// A note name such as "C4", "F#5" or "Bb3" as a key number (C4 = 60).
int Key(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int key = steps[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++key, ++i;
    else if (i < name.size() && name[i] == 'b') --key, ++i;
    return key + 12 * (std::stoi(name.substr(i)) + 1);
}

// Reads a line of notes written "E5/4 G5/8 r/2 D5/4." (a dot adds half the
// length) and plays them from `tick`; returns the tick after the last one.
int Melody(Track& t, int channel, int tick, const std::string& line, int velocity) {
    std::istringstream words(line);
    for (std::string w; words >> w;) {
        const size_t slash = w.find('/');
        const bool dotted = w.back() == '.';
        int length = 4 * Quarter / std::stoi(w.substr(slash + 1, w.size() - slash - 1 - (dotted ? 1 : 0)));
        if (dotted) length += length / 2;
        const std::string note = w.substr(0, slash);
        if (note != "r") {
            const auto key = static_cast<uint8_t>(Key(note));
            t.add(tick, {static_cast<uint8_t>(0x90 | channel), key, static_cast<uint8_t>(velocity)});
            t.add(tick + length - 24, {static_cast<uint8_t>(0x80 | channel), key, 0});
        }
        tick += length;
    }
    return tick;
}

void Program(Track& t, int channel, int program, int volume, int pan = 64) {
    t.add(0, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(program)});
    t.add(0, {static_cast<uint8_t>(0xB0 | channel), 7, static_cast<uint8_t>(volume)});
    t.add(0, {static_cast<uint8_t>(0xB0 | channel), 10, static_cast<uint8_t>(pan)});
}

// Chords by name ("Am", "F", "G7"...): the keys of root, third and fifth from octave 3.
std::vector<int> Chord(const std::string& name) {
    const bool minor = name.size() > 1 && name[1] == 'm';
    const int root = Key(name.substr(0, name[1] == 'b' || name[1] == '#' ? 2 : 1) + "3");
    return {root, root + (minor ? 3 : 4), root + 7};
}

// Broken chords in eighths, one chord a bar.
void Arpeggios(Track& t, int channel, int fromBar, const std::vector<std::string>& chords, int velocity) {
    static const int order[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (size_t b = 0; b < chords.size(); ++b) {
        auto keys = Chord(chords[b]);
        keys.push_back(keys[0] + 12);
        for (int e = 0; e < 8; ++e) {
            const int tick = (fromBar + static_cast<int>(b)) * Bar + e * Quarter / 2;
            const auto key = static_cast<uint8_t>(keys[static_cast<size_t>(order[e])] + 12);
            t.add(tick, {static_cast<uint8_t>(0x90 | channel), key, static_cast<uint8_t>(velocity)});
            t.add(tick + Quarter / 2 - 10, {static_cast<uint8_t>(0x80 | channel), key, 0});
        }
    }
}

// Held chords, one a bar.
void Pads(Track& t, int channel, int fromBar, const std::vector<std::string>& chords, int velocity) {
    for (size_t b = 0; b < chords.size(); ++b)
        for (int key : Chord(chords[b])) {
            const int tick = (fromBar + static_cast<int>(b)) * Bar;
            t.add(tick, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key + 12), static_cast<uint8_t>(velocity)});
            t.add(tick + Bar - 20, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key + 12), 0});
        }
}

// Roots on the first and third beats, an octave below the chords.
void Bass(Track& t, int channel, int fromBar, const std::vector<std::string>& chords, int velocity) {
    for (size_t b = 0; b < chords.size(); ++b)
        for (int beat : {0, 2}) {
            const int tick = (fromBar + static_cast<int>(b)) * Bar + beat * Quarter;
            const auto key = static_cast<uint8_t>(Chord(chords[b])[0] - 12 + (beat == 2 ? 7 : 0));
            t.add(tick, {static_cast<uint8_t>(0x90 | channel), key, static_cast<uint8_t>(velocity)});
            t.add(tick + 2 * Quarter - 30, {static_cast<uint8_t>(0x80 | channel), key, 0});
        }
}

void Drums(Track& t, int fromBar, int bars) {
    for (int b = fromBar; b < fromBar + bars; ++b)
        for (int e = 0; e < 8; ++e) {
            const int tick = b * Bar + e * Quarter / 2;
            const uint8_t key = e % 4 == 0 ? 36 : 42;  // kick on the strong beats, hats between
            t.add(tick, {0x99, key, static_cast<uint8_t>(e % 4 == 0 ? 70 : 36)});
            t.add(tick + 60, {0x89, key, 0});
        }
}

void PutBe(std::string& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 255));
}

void PutVarLen(std::string& out, uint32_t value) {
    char bytes[5];
    int n = 0;
    do bytes[n++] = static_cast<char>(value & 127), value >>= 7;
    while (value != 0);
    while (n-- > 0) out.push_back(static_cast<char>(bytes[n] | (n ? 128 : 0)));
}

// A format 1 file `bars` bars long, every track ending on the last bar line so
// that the song loops in time; `loopTick` is where it goes back to, marked by
// controller 111 in the first track.
void WriteSong(const std::string& path, int bpm, int bars, int loopTick, std::vector<Track> tracks) {
    const uint32_t tempo = 60000000u / static_cast<uint32_t>(bpm);
    tracks.front().add(0, {0xFF, 0x51, 3, static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8), static_cast<uint8_t>(tempo)});
    tracks.front().add(loopTick, {0xB0, 111, 0});
    std::string file = "MThd";
    PutBe(file, 6, 4);
    PutBe(file, 1, 2);
    PutBe(file, static_cast<uint32_t>(tracks.size()), 2);
    PutBe(file, Quarter, 2);
    for (Track& t : tracks) {
        std::stable_sort(t.events.begin(), t.events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
        std::string body;
        int last = 0;
        for (const Event& e : t.events) {
            PutVarLen(body, static_cast<uint32_t>(e.tick - last));
            body.append(e.bytes.begin(), e.bytes.end());
            last = e.tick;
        }
        PutVarLen(body, static_cast<uint32_t>(std::max(0, bars * Bar - last)));
        body += std::string("\xFF\x2F\x00", 3);
        file += "MTrk";
        PutBe(file, static_cast<uint32_t>(body.size()), 4);
        file += body;
    }
    std::ofstream out(path, std::ios::binary);
    out << file;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The title: a slow air over a harp, after one bar of harp alone.
void Lighthouse(const std::string& path) {
    const std::vector<std::string> chords = {"Am", "Am", "F", "C", "G", "Am", "F", "G", "E"};
    std::vector<Track> t(4);
    Program(t[0], 0, 73, 100);       // flute
    Program(t[1], 1, 46, 90, 48);    // harp
    Program(t[2], 2, 49, 60, 80);    // strings
    Program(t[3], 3, 32, 90);        // bass
    Melody(t[0], 0, Bar, "C5/4 E5/4 A5/2 A5/2. G5/8 F5/8 E5/2 G5/2 D5/2. B4/4 "
                         "E5/4 A5/4 C6/2 A5/4. G5/8 F5/4 E5/4 D5/2 G5/2 E5/1", 92);
    Arpeggios(t[1], 1, 0, chords, 64);
    Pads(t[2], 2, 1, {chords.begin() + 1, chords.end()}, 48);
    Bass(t[3], 3, 1, {chords.begin() + 1, chords.end()}, 80);
    WriteSong(path, 84, 9, Bar, std::move(t));
}

// The village by day: a light tune with guitar, bass and a soft beat.
void HarbourTown(const std::string& path) {
    const std::vector<std::string> chords = {"C", "Am", "F", "G", "C", "Am", "F", "C"};
    std::vector<Track> t(4);
    Program(t[0], 0, 79, 100);       // ocarina
    Program(t[1], 1, 24, 80, 40);    // nylon guitar
    Program(t[2], 2, 33, 90);        // bass
    Melody(t[0], 0, 0, "E5/4 G5/8 E5/8 D5/4 C5/4 A4/4 C5/8 E5/8 A5/2 F5/4 A5/8 F5/8 E5/4 D5/4 G5/4. F5/8 E5/4 D5/4 "
                       "E5/4 G5/8 C6/8 B5/4 G5/4 A5/4 G5/8 E5/8 C5/2 F5/4 A5/4 G5/4 B4/4 C5/2. r/4", 96);
    Arpeggios(t[1], 1, 0, chords, 60);
    Bass(t[2], 2, 0, chords, 84);
    Drums(t[3], 0, 8);
    WriteSong(path, 112, 8, 0, std::move(t));
}

// Indoors: a music box by the fire.
void Hearth(const std::string& path) {
    const std::vector<std::string> chords = {"F", "Dm", "Bb", "C"};
    std::vector<Track> t(2);
    Program(t[0], 0, 10, 96);
    Program(t[1], 1, 10, 70);
    Melody(t[0], 0, 0, "A5/4 C6/4 A5/4 F5/4 D5/4 F5/4 A5/2 Bb5/4 A5/4 G5/4 F5/4 G5/2. r/4", 80);
    Arpeggios(t[1], 1, 0, chords, 50);
    WriteSong(path, 76, 4, 0, std::move(t));
}

// The inn's lullaby: four bars of music box, played once while the party
// sleeps, brisk enough that the night passes in six seconds.
void Rest(const std::string& path) {
    const std::vector<std::string> chords = {"C", "Am", "F", "C"};
    std::vector<Track> t(2);
    Program(t[0], 0, 10, 96);
    Program(t[1], 1, 10, 64);
    Melody(t[0], 0, 0, "G5/4 E5/4 C5/2 A5/4 E5/4 C5/2 F5/4 A5/4 G5/4 F5/4 E5/2. r/4", 78);
    Pads(t[1], 1, 0, chords, 44);
    WriteSong(path, 150, 4, 0, std::move(t));
}

// ---- the cave and its battles

// Driving roots in eighths, an octave jump on the last of each four.
void Drive(Track& t, int channel, int fromBar, const std::vector<std::string>& chords, int velocity) {
    for (size_t b = 0; b < chords.size(); ++b)
        for (int e = 0; e < 8; ++e) {
            const int tick = (fromBar + static_cast<int>(b)) * Bar + e * Quarter / 2;
            const auto key = static_cast<uint8_t>(Chord(chords[b])[0] - 12 + (e % 4 == 3 ? 12 : 0));
            t.add(tick, {static_cast<uint8_t>(0x90 | channel), key, static_cast<uint8_t>(velocity - (e % 2) * 16)});
            t.add(tick + Quarter / 2 - 20, {static_cast<uint8_t>(0x80 | channel), key, 0});
        }
}

// A fighting beat: kick, snare on two and four, hats in eighths, a crash to open.
void BattleDrums(Track& t, int fromBar, int bars) {
    auto hit = [&](int tick, uint8_t key, uint8_t velocity) {
        t.add(tick, {0x99, key, velocity});
        t.add(tick + 60, {0x89, key, 0});
    };
    for (int b = fromBar; b < fromBar + bars; ++b) {
        if (b == fromBar) hit(b * Bar, 49, 90);
        for (int e = 0; e < 8; ++e) {
            const int tick = b * Bar + e * Quarter / 2;
            hit(tick, 42, static_cast<uint8_t>(e % 2 ? 40 : 56));
            if (e == 0 || e == 4 || e == 5) hit(tick, 36, 92);
            if (e == 2 || e == 6) hit(tick, 38, 84);
        }
    }
}

// Random encounters: a quick minor tune over driving bass.
void Battle(const std::string& path) {
    const std::vector<std::string> chords = {"Am", "Am", "F", "G", "Am", "Am", "F", "E"};
    std::vector<Track> t(5);
    Program(t[0], 0, 56, 96);      // trumpet
    Program(t[1], 1, 48, 72, 44);  // strings
    Program(t[2], 2, 33, 100);     // bass
    Program(t[3], 3, 30, 50, 84);  // guitar, in the back
    Melody(t[0], 0, 0, "A4/8 C5/8 E5/8 A5/8 G5/8 E5/8 C5/8 E5/8 A5/4. G5/8 E5/4 C5/4 "
                       "F5/8 A5/8 C6/8 A5/8 G5/8 F5/8 E5/8 F5/8 G5/4. F5/8 D5/2 "
                       "E5/8 A5/8 B5/8 C6/8 B5/8 A5/8 G5/8 A5/8 E5/4 A5/4 C6/4 E6/4 "
                       "D6/8 C6/8 A5/8 F5/8 C6/8 A5/8 F5/8 C5/8 B4/4 E5/4 G#5/4 B5/4", 100);
    Pads(t[1], 1, 0, chords, 58);
    Drive(t[2], 2, 0, chords, 96);
    Arpeggios(t[3], 3, 0, chords, 44);
    BattleDrums(t[4], 0, 8);
    WriteSong(path, 152, 8, 0, std::move(t));
}

// The Tide Wyrm: heavy brass in D minor, timpani on every bar.
void Wyrm(const std::string& path) {
    const std::vector<std::string> chords = {"Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A"};
    std::vector<Track> t(6);
    Program(t[0], 0, 61, 100);     // brass
    Program(t[1], 1, 19, 64, 40);  // church organ
    Program(t[2], 2, 33, 104);     // bass
    Program(t[3], 3, 47, 96);      // timpani
    Program(t[4], 4, 48, 70, 88);  // strings
    Melody(t[0], 0, 0, "D5/4. A4/8 D5/4 F5/4 E5/4. D5/8 C#5/2 D5/4 F5/4 Bb5/4. A5/8 A5/1 "
                       "D6/4. C6/8 A5/4 F5/4 G5/4. F5/8 E5/4 D5/4 Bb5/4 A5/4 G5/4 F5/4 E5/2 C#5/2", 104);
    Pads(t[1], 1, 0, chords, 54);
    Drive(t[2], 2, 0, chords, 104);
    Melody(t[3], 3, 0, "D3/4 D3/8 D3/8 A2/2 D3/4 D3/8 D3/8 A2/2 Bb2/4 Bb2/8 Bb2/8 F2/2 A2/4 A2/8 A2/8 E2/2 "
                       "D3/4 D3/8 D3/8 A2/2 D3/4 D3/8 D3/8 A2/2 G2/4 G2/8 G2/8 D3/2 A2/4 A2/8 A2/8 A2/4 A2/4", 96);
    Arpeggios(t[4], 4, 0, chords, 50);
    BattleDrums(t[5], 0, 8);
    WriteSong(path, 128, 8, 0, std::move(t));
}

// After a won battle: a bright fanfare that comes round again while the
// spoils are counted.
void Victory(const std::string& path) {
    const std::vector<std::string> chords = {"C", "C", "F", "G"};
    std::vector<Track> t(4);
    Program(t[0], 0, 56, 104);     // trumpet
    Program(t[1], 1, 61, 70, 44);  // brass
    Program(t[2], 2, 33, 96);      // bass
    Melody(t[0], 0, 0, "G4/8 G4/8 G4/8 C5/8 r/8 E5/8 G5/4 E5/8 G5/8 C6/2 r/4 A5/4 F5/8 A5/8 C6/4 A5/4 G5/4 B4/8 D5/8 C5/2", 104);
    Pads(t[1], 1, 0, chords, 60);
    Bass(t[2], 2, 0, chords, 92);
    Drums(t[3], 0, 4);
    WriteSong(path, 126, 4, 0, std::move(t));
}

// The cave: drops of a celesta over a cold pad.
void Drips(const std::string& path) {
    const std::vector<std::string> chords = {"Em", "C", "Am", "B", "Em", "C", "D", "B"};
    std::vector<Track> t(3);
    Program(t[0], 0, 8, 92);       // celesta
    Program(t[1], 1, 89, 64, 50);  // warm pad
    Program(t[2], 2, 32, 80);      // bass
    Melody(t[0], 0, 0, "r/4 B5/4 G5/4 E5/4 r/2 E5/4 G5/4 A5/2. C6/4 B5/1 "
                       "r/4 E6/4 D6/4 B5/4 G5/2 E5/4 G5/4 F#5/2. A5/4 B5/1", 76);
    Pads(t[1], 1, 0, chords, 46);
    Bass(t[2], 2, 0, chords, 64);
    WriteSong(path, 66, 8, 0, std::move(t));
}

// The party has fallen: a slow lament.
void Fallen(const std::string& path) {
    const std::vector<std::string> chords = {"Am", "F", "Dm", "E"};
    std::vector<Track> t(2);
    Program(t[0], 0, 68, 92);  // oboe
    Program(t[1], 1, 48, 60);  // strings
    Melody(t[0], 0, 0, "E5/2 C5/4 A4/4 F5/2. E5/4 D5/4 F5/4 A5/4 G5/4 E5/1", 84);
    Pads(t[1], 1, 0, chords, 50);
    WriteSong(path, 60, 4, 0, std::move(t));
}

}  // namespace

void MakeMusic(const std::string& folder) {
    Lighthouse(folder + "/Lighthouse.mid");
    HarbourTown(folder + "/HarbourTown.mid");
    Hearth(folder + "/Hearth.mid");
    Rest(folder + "/Rest.mid");
    Battle(folder + "/Battle.mid");
    Wyrm(folder + "/Wyrm.mid");
    Victory(folder + "/Victory.mid");
    Drips(folder + "/Drips.mid");
    Fallen(folder + "/Fallen.mid");
}

}  // namespace demo
