#pragma once
// The buttons of the media player bar, in the bar's order, and sets of them as the settings
// VisibleButtons, EnabledButtons and ColoredButtons hold them.

#include <cstdint>
#include <initializer_list>

enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };

inline constexpr int kButtonCount = btEject + 1;

class TButtonSet {
public:
    constexpr TButtonSet() = default;
    constexpr TButtonSet(std::initializer_list<TMPBtnType> buttons) {
        for (TMPBtnType b : buttons) bits_ |= Bit(b);
    }
    static constexpr TButtonSet All() { return FromBits((1u << kButtonCount) - 1); }

    constexpr bool Contains(TMPBtnType b) const { return (bits_ & Bit(b)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TButtonSet With(TButtonSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr TButtonSet Without(TButtonSet other) const { return FromBits(bits_ & ~other.bits_); }
    constexpr TButtonSet Intersect(TButtonSet other) const { return FromBits(bits_ & other.bits_); }
    constexpr bool operator==(const TButtonSet&) const = default;

private:
    static constexpr std::uint16_t Bit(TMPBtnType b) { return std::uint16_t(1u << b); }
    static constexpr TButtonSet FromBits(unsigned bits) {
        TButtonSet s;
        s.bits_ = std::uint16_t(bits);
        return s;
    }
    std::uint16_t bits_ = 0;
};

// The seven buttons both programs show.
inline constexpr TButtonSet kTransportButtons{btPlay, btPause, btStop, btNext,
                                              btPrev, btStep,  btBack};
