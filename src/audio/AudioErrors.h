#pragma once
#include <stdexcept>
#include <string>

namespace zolmar {

// Failures of the audio players. The audio service catches them all and
// reports false: audio never stops the game.
class EInvalidMidiFile : public std::runtime_error {
public:
    EInvalidMidiFile() : std::runtime_error("Arch. MIDI no válido") {}
};

class EInvalidWaveFile : public std::runtime_error {
public:
    EInvalidWaveFile() : std::runtime_error("Invalid wave file") {}
};

// The ADPCM converter could not turn the data into PCM.
class EAcmError : public std::runtime_error {
public:
    explicit EAcmError(const std::string& code) : std::runtime_error("ACM Error(" + code + ")") {}
};

}  // namespace zolmar
