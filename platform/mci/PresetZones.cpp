#include "PresetZones.h"

#include "core/ChunkReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace mci {

namespace {

// Record sizes of the chunks read, as the format fixes them.
constexpr std::size_t kHeaderSize = 38;      // phdr: name, preset, bank, first bag, 3 x 32 bits
constexpr std::size_t kInstrumentSize = 22;  // inst: name, first bag
constexpr std::size_t kBagSize = 4;          // pbag, ibag: first generator, first modulator
constexpr std::size_t kGenSize = 4;          // pgen, igen: operator, amount

// Generator operators.
constexpr std::uint16_t kInstrument = 41;
constexpr std::uint16_t kKeyRange = 43;
constexpr std::uint16_t kVelRange = 44;
constexpr std::uint16_t kSampleId = 53;

// Work bounds against a font built to be slow: the zone pairs of all presets, and the cells
// of the grids they are counted on. The largest General MIDI fonts need well under a
// hundredth of either.
constexpr std::size_t kMostPairs = std::size_t(1) << 20;
constexpr std::size_t kMostCells = std::size_t(1) << 25;

// Keys and velocities as half-open ranges over 0..128. A note-on of velocity 0 is a note-off.
struct Area {
    int keyLo = 0, keyEnd = 128, velLo = 1, velEnd = 128;
    bool Empty() const { return keyLo >= keyEnd || velLo >= velEnd; }
    Area Within(const Area& other) const {
        return {std::max(keyLo, other.keyLo), std::min(keyEnd, other.keyEnd),
                std::max(velLo, other.velLo), std::min(velEnd, other.velEnd)};
    }
};

// One level of the hierarchy: its headers (phdr or inst), bags and generators, each a whole
// number of records.
struct Level {
    ByteReader headers, bags, gens;
    std::size_t headerSize = 0;
    std::size_t bagAt = 0;       // where in a header its first bag's index lies
    std::uint16_t terminal = 0;  // the generator that ends a zone: instrument or sample

    std::size_t Headers() const { return headers.Size() / headerSize; }
    std::size_t Bags() const { return bags.Size() / kBagSize; }
    std::size_t Gens() const { return gens.Size() / kGenSize; }
    std::size_t FirstBag(std::size_t header) { return headers.Le16(header * headerSize + bagAt); }
    std::size_t FirstGen(std::size_t bag) { return bags.Le16(bag * kBagSize); }
};

struct Zone {
    Area area;
    std::size_t target = 0;  // the instrument or sample it names
};

// The zones of `header` that name a target, or a fault. A first zone naming none is the
// global one: its ranges are not applied, since counting more voices than play is the safe
// side; a later one is ignored, as the format says.
const char* ZonesOf(Level& level, std::size_t header, std::vector<Zone>& zones) {
    zones.clear();
    const std::size_t first = level.FirstBag(header), end = level.FirstBag(header + 1);
    if (end < first) return "zone lists out of order";
    if (end >= level.Bags()) return "a zone list past the zones";
    for (std::size_t bag = first; bag < end; ++bag) {
        const std::size_t gen = level.FirstGen(bag), genEnd = level.FirstGen(bag + 1);
        if (genEnd < gen) return "generator lists out of order";
        if (genEnd > level.Gens()) return "a generator list past the generators";
        Zone zone;
        bool named = false;
        for (std::size_t g = gen; g < genEnd && !named; ++g) {
            const std::uint16_t op = level.gens.Le16(g * kGenSize);
            const std::uint8_t lo = level.gens.U8(g * kGenSize + 2);
            const std::uint8_t hi = level.gens.U8(g * kGenSize + 3);
            const std::uint16_t amount = level.gens.Le16(g * kGenSize + 2);
            // A range past 127 holds no note; one whose low end passes its high holds none.
            if (op == kKeyRange) {
                zone.area.keyLo = std::min(int(lo), 128);
                zone.area.keyEnd = std::min(int(hi), 127) + 1;
            } else if (op == kVelRange) {
                zone.area.velLo = std::clamp(int(lo), 1, 128);
                zone.area.velEnd = std::min(int(hi), 127) + 1;
            } else if (op == level.terminal) {
                zone.target = amount;
                named = true;
            }
        }
        if (named && !zone.area.Empty()) zones.push_back(zone);
    }
    return level.headers.Failed() || level.bags.Failed() || level.gens.Failed()
               ? "a record cut short"
               : nullptr;
}

// The most areas over any one point: a difference grid over the areas' own edges, so that a
// preset of a few zones costs a few cells.
class Overlap {
public:
    explicit Overlap(std::size_t& cellsLeft) : cellsLeft_(cellsLeft) {}

    // 0 when the work bound is spent.
    int Most(const std::vector<Area>& areas, bool& spent) {
        std::array<int, 129> keyAt{}, velAt{};
        const int keys = Edges(areas, &Area::keyLo, &Area::keyEnd, keyAt);
        const int vels = Edges(areas, &Area::velLo, &Area::velEnd, velAt);
        const std::size_t cells = std::size_t(keys + 1) * std::size_t(vels + 1);
        if (cells > cellsLeft_) {
            spent = true;
            return 0;
        }
        cellsLeft_ -= cells;
        grid_.assign(cells, 0);
        const auto at = [&](int k, int v) -> int& {
            return grid_[std::size_t(k) * (vels + 1) + v];
        };
        for (const Area& a : areas) {
            ++at(keyAt[a.keyLo], velAt[a.velLo]);
            --at(keyAt[a.keyEnd], velAt[a.velLo]);
            --at(keyAt[a.keyLo], velAt[a.velEnd]);
            ++at(keyAt[a.keyEnd], velAt[a.velEnd]);
        }
        int most = 0;
        for (int k = 0; k <= keys; ++k) {
            for (int v = 0; v <= vels; ++v) {
                if (k > 0) at(k, v) += at(k - 1, v);
                if (v > 0) at(k, v) += at(k, v - 1);
                if (k > 0 && v > 0) at(k, v) -= at(k - 1, v - 1);
                most = std::max(most, at(k, v));
            }
        }
        return most;
    }

private:
    // Maps every edge value to its place among the distinct edges; returns how many there are.
    static int Edges(const std::vector<Area>& areas, int Area::*lo, int Area::*end,
                     std::array<int, 129>& place) {
        std::array<bool, 129> edge{};
        for (const Area& a : areas) edge[a.*lo] = edge[a.*end] = true;
        int count = 0;
        for (std::size_t i = 0; i < edge.size(); ++i) {
            place[i] = count;
            count += edge[i];
        }
        return count;
    }

    std::size_t& cellsLeft_;
    std::vector<int> grid_;
};

}  // namespace

PresetZones::Reading PresetZones::MostVoicesPerNote(ByteReader presets) {
    ByteReader phdr, pbag, pgen, inst, ibag, igen;
    ChunkReader chunks(presets);
    while (const auto chunk = chunks.Next()) {
        ByteReader* into = chunk->id == "phdr"   ? &phdr
                           : chunk->id == "pbag" ? &pbag
                           : chunk->id == "pgen" ? &pgen
                           : chunk->id == "inst" ? &inst
                           : chunk->id == "ibag" ? &ibag
                           : chunk->id == "igen" ? &igen
                                                 : nullptr;
        if (into && into->Size() == 0) *into = chunk->body;
    }
    if (chunks.Failed()) return {0, "a chunk of the preset data runs past its end"};
    const std::pair<const ByteReader&, std::size_t> records[] = {
        {phdr, kHeaderSize},     {pbag, kBagSize}, {pgen, kGenSize},
        {inst, kInstrumentSize}, {ibag, kBagSize}, {igen, kGenSize}};
    for (const auto& [chunk, size] : records) {
        // Each list ends in a record of its own, which the last real one's range ends at.
        if (chunk.Size() < size) return {0, "a preset or instrument chunk missing or empty"};
        if (chunk.Size() % size != 0) return {0, "a chunk not a whole number of records"};
    }
    Level presetLevel{phdr, pbag, pgen, kHeaderSize, 24, kInstrument};
    Level instrumentLevel{inst, ibag, igen, kInstrumentSize, 20, kSampleId};

    // Each instrument's zones, once: presets share instruments.
    const std::size_t instruments = instrumentLevel.Headers() - 1;
    std::vector<std::size_t> firstArea(instruments + 1, 0);
    std::vector<Area> instrumentAreas;
    std::vector<Zone> zones;
    for (std::size_t i = 0; i < instruments; ++i) {
        if (const char* fault = ZonesOf(instrumentLevel, i, zones)) return {0, fault};
        if (instrumentAreas.size() + zones.size() > kMostPairs)
            return {0, "too many instrument zones to weigh"};
        for (const Zone& zone : zones) instrumentAreas.push_back(zone.area);
        firstArea[i + 1] = instrumentAreas.size();
    }

    std::size_t pairsLeft = kMostPairs, cellsLeft = kMostCells;
    Overlap overlap(cellsLeft);
    std::vector<Area> areas;
    int most = 0;
    for (std::size_t p = 0; p + 1 < presetLevel.Headers(); ++p) {
        if (const char* fault = ZonesOf(presetLevel, p, zones)) return {0, fault};
        areas.clear();
        for (const Zone& zone : zones) {
            if (zone.target >= instruments) return {0, "a preset naming no instrument"};
            const std::size_t begin = firstArea[zone.target], end = firstArea[zone.target + 1];
            if (end - begin > pairsLeft) return {0, "too many preset zones to weigh"};
            pairsLeft -= end - begin;
            for (std::size_t a = begin; a < end; ++a) {
                const Area both = zone.area.Within(instrumentAreas[a]);
                if (!both.Empty()) areas.push_back(both);
            }
        }
        bool spent = false;
        most = std::max(most, overlap.Most(areas, spent));
        if (spent) return {0, "too many zones to weigh"};
    }
    if (most == 0) return {0, "no preset sounds any note"};
    return {most, nullptr};
}

}  // namespace mci
