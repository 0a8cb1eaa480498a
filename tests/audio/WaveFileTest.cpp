/*
 * Builds wave files in memory and checks the 16-bit samples and the format that ReadWaveFile makes
 * of them. The ADPCM tests assemble a block, wrap it in a layout with a matching coefficient table
 * and pass the finished file to the reader. Malformed files must raise EInvalidWaveFile, while a
 * well-formed file whose block names an unknown predictor raises EAcmError from the decoding.
 */
#include "audio/WaveFile.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "audio/AudioErrors.h"
#include "audio/MsAdpcm.h"

namespace zolmar {
namespace {

using test::Bytes;
using test::WaveLayout;

TWaveData read(const Bytes& bytes) { return ReadWaveFile(bytes.data(), bytes.size()); }

// The standard seven predictors of Microsoft ADPCM.
Bytes adpcmExtra(uint16_t samplesPerBlock, uint16_t count = 7) {
    Bytes extra;
    // The leading size counts what follows it: two 16-bit fields and four bytes a pair, so 32 for
    // seven pairs.
    test::putLittle(extra, 4 + 4 * count, 2);
    test::putLittle(extra, samplesPerBlock, 2);
    test::putLittle(extra, count, 2);
    const int16_t pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (int i = 0; i < count; ++i) {
        // The cast keeps the two's complement bits, so -256 is written as 0xFF00.
        test::putLittle(extra, static_cast<uint16_t>(pairs[i % 7][0]), 2);
        test::putLittle(extra, static_cast<uint16_t>(pairs[i % 7][1]), 2);
    }
    return extra;
}

// One mono block: predictor, delta, sample 1, sample 2, then nibbles.
Bytes adpcmBlock(uint8_t predictor, int16_t delta, int16_t sample1, int16_t sample2, const Bytes& nibbles) {
    // Braces make a block of one byte holding the predictor; parentheses would make that many zero
    // bytes.
    Bytes block{predictor};
    test::putLittle(block, static_cast<uint16_t>(delta), 2);
    test::putLittle(block, static_cast<uint16_t>(sample1), 2);
    test::putLittle(block, static_cast<uint16_t>(sample2), 2);
    block.insert(block.end(), nibbles.begin(), nibbles.end());
    return block;
}

WaveLayout adpcmSpec(const Bytes& data, uint16_t blockAlign = 9) {
    WaveLayout layout;
    layout.tag = 2;
    layout.bits = 4;
    layout.blockAlign = blockAlign;
    layout.avgBytes = 11100;
    // A mono block has a 7-byte header that already holds two samples, and each further byte holds
    // two more. 9 bytes give 2 + 2 x 2 = 6 samples, and 27 give 42.
    layout.formatExtra = adpcmExtra(static_cast<uint16_t>(2 + (blockAlign - 7) * 2));
    layout.data = data;
    return layout;
}

TEST(WaveFile, ReadsSixteenBitPcm) {
    WaveLayout layout;
    layout.data = {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80};
    const TWaveData wave = read(test::waveFile(layout));
    EXPECT_EQ(wave.Format.SamplesPerSec, 22050u);
    EXPECT_EQ(wave.Format.AvgBytesPerSec, 44100u);
    EXPECT_EQ(wave.Pcm->samples, (std::vector<int16_t>{1, 32767, -32768}));
}

TEST(WaveFile, WidensEightBitStereo) {
    WaveLayout layout;
    layout.channels = 2;
    layout.bits = 8;
    layout.blockAlign = 2;
    layout.data = {0x80, 0xFF, 0x00, 0x81, 0x7F};  // the odd last byte is half a frame
    const TWaveData wave = read(test::waveFile(layout));
    EXPECT_EQ(wave.Pcm->channels, 2);
    // Eight-bit samples are unsigned around 0x80, so each becomes (byte - 128) x 256. The
    // incomplete last frame is dropped.
    EXPECT_EQ(wave.Pcm->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 256}));
}

TEST(WaveFile, ReadsLongFormatChunksWholeAndSkipsOtherChunks) {
    // The format chunk grows from 16 bytes to 18 or 50. A reader that took 16 for granted would
    // look for the next chunk inside the extra bytes.
    for (size_t extra : {2u, 34u}) {
        WaveLayout layout;
        layout.formatExtra.assign(extra, 0);
        layout.data = {0x10, 0x00};
        Bytes list;
        test::putTag(list, "LIST");
        // The length says 3 although 4 bytes follow, since padding is not counted. The reader must
        // step over the pad byte to find the next chunk.
        test::putLittle(list, 3, 4);
        list.insert(list.end(), {'a', 'b', 'c', 0});  // padded to an even length
        EXPECT_EQ(read(test::waveFile(layout, list)).Pcm->samples, (std::vector<int16_t>{16})) << extra;
    }
}

TEST(WaveFile, RefusesCraftedFiles) {
    // Starts from a valid file of two samples and applies one change, so that each case fails for
    // its own reason alone.
    auto with = [](auto change) {
        WaveLayout layout;
        layout.data = {1, 0, 2, 0};
        change(layout);
        return test::waveFile(layout);
    };
    Bytes shortFormat = with([](WaveLayout&) {});
    shortFormat[16] = 14;  // the format chunk's length
    Bytes truncated = with([](WaveLayout&) {});
    // The data chunk now promises one byte more than the file holds.
    truncated.pop_back();
    Bytes notWave = with([](WaveLayout&) {});
    // Offset 8 is the form type after the RIFF tag and length, so the file no longer says WAVE.
    notWave[8] = 'X';
    WaveLayout tooManyCoefficients = adpcmSpec(adpcmBlock(0, 16, 0, 0, {0, 0}));
    tooManyCoefficients.formatExtra[4] = 8;  // eight pairs named, seven there
    WaveLayout noCoefficients = adpcmSpec(adpcmBlock(0, 16, 0, 0, {0, 0}));
    // Keeps only the size and samples-per-block fields, cutting off the count and every pair.
    noCoefficients.formatExtra.resize(4);
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not a wave", notWave},
        {"format chunk of 14 bytes", shortFormat},
        {"format tag 3", with([](WaveLayout& s) { s.tag = 3; })},
        {"three channels", with([](WaveLayout& s) { s.channels = 3; })},
        {"no channels", with([](WaveLayout& s) { s.channels = 0; })},
        {"24 bits", with([](WaveLayout& s) { s.bits = 24; })},
        {"rate 0", with([](WaveLayout& s) { s.rate = 0; })},
        {"rate overflowing with the tempo", with([](WaveLayout& s) { s.rate = MaxWaveSampleRate + 1; })},
        {"0 average bytes a second", with([](WaveLayout& s) { s.avgBytes = 0; })},
        {"0-byte data", with([](WaveLayout& s) { s.data.clear(); })},
        {"less than a frame of data", with([](WaveLayout& s) { s.data = {1}; })},
        {"no data chunk", with([](WaveLayout& s) { s.withData = false; })},
        {"truncated data", truncated},
        {"ADPCM coefficients beyond the chunk", test::waveFile(tooManyCoefficients)},
        {"ADPCM without coefficients", test::waveFile(noCoefficients)},
        {"ADPCM of 8 bits", [] {
             WaveLayout s = adpcmSpec(adpcmBlock(0, 16, 0, 0, {0, 0}));
             s.bits = 8;
             return test::waveFile(s);
         }()},
        {"ADPCM blocks shorter than their header", test::waveFile(adpcmSpec(adpcmBlock(0, 16, 0, 0, {}), 6))},
    };
    for (const auto& c : cases) EXPECT_THROW(read(c.file), EInvalidWaveFile) << c.name;
}

TEST(WaveFile, DecodesMicrosoftAdpcm) {
    // Predictor 0 (256, 0) repeats the last sample; nibble 1 adds the delta,
    // and the delta adapts by 230/256 but never below 16.
    const Bytes block = adpcmBlock(0, 20, 1000, 500, {0x10, 0xF0});
    // The older sample comes out first: 500, then 1000. In each byte the high nibble is decoded
    // before the low one, giving 1, 0, -1, 0.
    const TWaveData wave = read(test::waveFile(adpcmSpec(block)));
    EXPECT_EQ(wave.Format.Tag, 1);
    EXPECT_EQ(wave.Format.BitsPerSample, 16);
    // Recomputed for the decoded sound as 22050 x 2, not taken from the 11100 in the file.
    EXPECT_EQ(wave.Format.AvgBytesPerSec, 44100u);
    // 500, 1000, then +1 × 20, +0 × 17, -1 × 16, +0 × 16.
    EXPECT_EQ(wave.Pcm->samples, (std::vector<int16_t>{500, 1000, 1020, 1020, 1004, 1004}));
}

TEST(WaveFile, AdpcmStopsAtTheFactFramesAndKeepsPartialBlocks) {
    const Bytes blocks = [] {
        Bytes b = adpcmBlock(0, 16, 7, 7, {0, 0});
        const Bytes partial = adpcmBlock(0, 16, 9, 9, {0});
        b.insert(b.end(), partial.begin(), partial.end());
        return b;
    }();
    // The first block is complete with 6 frames; the second is one byte short and still yields its
    // 2 header samples and 2 nibbles.
    EXPECT_EQ(read(test::waveFile(adpcmSpec(blocks))).Pcm->frames(), 6 + 4);
    Bytes fact;
    test::putTag(fact, "fact");
    test::putLittle(fact, 4, 4);
    test::putLittle(fact, 8, 4);
    // The fact chunk names 8 frames, so only 2 of the second block's 4 are kept.
    EXPECT_EQ(read(test::waveFile(adpcmSpec(blocks), fact)).Pcm->frames(), 8);
}

TEST(WaveFile, AdpcmWithAnUnknownPredictorIsAConverterError) {
    // The table holds predictors 0 to 6, so 7 is the first index outside it.
    EXPECT_THROW(read(test::waveFile(adpcmSpec(adpcmBlock(7, 16, 0, 0, {0, 0})))), EAcmError);
}

TEST(WaveFile, AdpcmExtremesSaturateInsteadOfOverflowing) {
    // Nibble 8 (-8) triples the delta each sample, far past any 32-bit product.
    const Bytes growing = adpcmBlock(0, 32767, 0, 0, Bytes(20, 0x88));
    // 20 bytes of nibbles after the 7-byte header make a block of 27 bytes and 2 + 40 = 42 frames.
    // The first step of -8 x 32767 already hits the lower limit.
    const TWaveData grown = read(test::waveFile(adpcmSpec(growing, 27)));
    ASSERT_EQ(grown.Pcm->frames(), 42);
    for (int i = 2; i < 42; ++i) EXPECT_EQ(grown.Pcm->samples[i], -32768) << i;

    // The most negative coefficients on the most negative samples predict 2^23.
    WaveLayout layout = adpcmSpec(adpcmBlock(0, 16, -32768, -32768, {0x00, 0x00}));
    // Written by hand: size 8, 6 samples a block, one pair of -32768 and -32768. The two products
    // add up to 2^31, one more than a signed 32-bit integer can hold; divided by 256 that is 2^23,
    // which must clamp to 32767.
    layout.formatExtra = {8, 0, 6, 0, 1, 0, 0x00, 0x80, 0x00, 0x80};
    EXPECT_EQ(read(test::waveFile(layout)).Pcm->samples[2], 32767);
}

}  // namespace
}  // namespace zolmar
