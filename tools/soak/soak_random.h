#pragma once
// The soak's one source of chance: a seeded generator with the few draws the key mix needs, so
// that a seed makes the same session on every run.

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace curvarium::soak {

class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : engine_(seed) {}

    // A whole number from low to high, both included.
    int Between(int low, int high) {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(engine_() % span);
    }
    // True with the given chance in percent.
    bool Percent(int chance) { return Between(1, 100) <= chance; }
    template <typename T>
    const T& Pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }
    // An index into weights, drawn in proportion to them.
    std::size_t Weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) total += w;
        int draw = Between(1, total);
        std::size_t index = 0;
        for (int w : weights) {
            if (draw <= w) return index;
            draw -= w;
            ++index;
        }
        return weights.size() - 1;
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace curvarium::soak
