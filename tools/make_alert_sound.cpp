// Writes the agenda's alert as a WAV file: a short, soft three-note chime rising in a major chord,
// each note a bell-like tone with a few harmonics and a quick fade. The build encodes it to MP3.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr double Seconds = 1.6;
constexpr double Pi = 3.14159265358979323846;

void put16(std::FILE *f, std::uint16_t v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void put32(std::FILE *f, std::uint32_t v)
{
    put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.wav\n", argv[0]);
        return 2;
    }
    const int total = static_cast<int>(Rate * Seconds);
    std::vector<double> mix(static_cast<std::size_t>(total), 0.0);

    // C6, E6, G6, then C7 held: a friendly "ding-ding-ding" rather than an alarm.
    struct Note {
        double start, frequency, length, level;
    };
    const Note notes[] = {{0.00, 1046.50, 0.70, 0.55},
                          {0.16, 1318.51, 0.70, 0.50},
                          {0.32, 1567.98, 0.75, 0.50},
                          {0.50, 2093.00, 1.05, 0.40}};
    for (const Note &n : notes) {
        const int first = static_cast<int>(n.start * Rate);
        const int count = static_cast<int>(n.length * Rate);
        for (int i = 0; i < count && first + i < total; ++i) {
            const double t = double(i) / Rate;
            const double attack = std::min(1.0, t / 0.004);
            const double decay = std::exp(-t * 4.5);
            const double tail = std::min(1.0, (n.length - t) / 0.05); // no click at the end
            const double tone = std::sin(2 * Pi * n.frequency * t) +
                                0.35 * std::sin(2 * Pi * 2 * n.frequency * t) * std::exp(-t * 6) +
                                0.12 * std::sin(2 * Pi * 3.01 * n.frequency * t) * std::exp(-t * 9);
            mix[static_cast<std::size_t>(first + i)] += n.level * attack * decay * tail * tone;
        }
    }
    double peak = 0;
    for (double s : mix)
        peak = std::max(peak, std::fabs(s));
    const double gain = peak > 0 ? 0.7 / peak : 0;

    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(total) * 2;
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, Rate);
    put32(f, Rate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double s : mix)
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * gain * 32767))));
    const bool ok = std::fclose(f) == 0;
    return ok ? 0 : 1;
}
