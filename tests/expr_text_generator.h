/*
 * Builds random texts by recursive descent: Expression joins Terms, Term joins Factors, and Factor
 * may put an Expression, with an optional sign, in parentheses at a depth lowered by one. At depth
 * 0 Factor picks only among X, numbers and constants, which ends the recursion. The draws share
 * one engine, so an added or removed Pick changes the texts that follow for the same seed.
 */
#pragma once
// Random texts of the expression language for the tests that compare evaluation paths.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace curvarium::testing_support {

// Random texts of the expression language, valid by construction (signs only after "(").
class TextGenerator {
  public:
    explicit TextGenerator(std::uint32_t seed) : rng_(seed) {}

    std::string Expression(int depth) {
        std::string out = Term(depth);
        // Pick(3) is drawn once, when the loop starts, so zero to two further terms are added.
        for (int n = Pick(3); n > 0; --n) out += Pick("+-") + Term(depth);
        return out;
    }

  private:
    // Gives 0 to n - 1; n must be positive, because 0 would divide by zero.
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::string Pick(std::string_view chars) {
        return std::string(1,
                           chars[static_cast<std::size_t>(Pick(static_cast<int>(chars.size())))]);
    }

    std::string Term(int depth) {
        std::string out = Factor(depth);
        for (int n = Pick(3); n > 0; --n) out += Pick("*/^") + Factor(depth);
        return out;
    }

    std::string Factor(int depth) {
        static constexpr std::string_view kFunctions[] = {"SEN", "SEG", "ASE", "ASG", "COS", "COG",
                                                          "ACO", "ACG", "TAN", "TAG", "ATA", "ATG",
                                                          "ABS", "LOG", "ALO", "ALN", "LN",  "EXP"};
        // Choices 0 to 4 are leaves. With depth left, 5 and 6 give a group and 7 to 9 a function
        // call, so about half the factors nest.
        const int choice = depth > 0 ? Pick(10) : Pick(5);
        switch (choice) {
            case 0:
            case 1:
                return "X";
            case 2:
                return Number();
            case 3:
                return Pick(3) == 0 ? "PI" : (Pick(2) == 0 ? "P" : "NE");
            case 4:
                return Number();
            case 5:
            case 6:
                return "(" + Sign() + Expression(depth - 1) + ")";
            default:
                // 18 is the length of kFunctions, as 13 in Number is that of kNumbers; each has to
                // change along with its table.
                return std::string(kFunctions[Pick(18)]) + "(" + Sign() + Expression(depth - 1) +
                       ")";
        }
    }

    std::string Sign() {
        const int s = Pick(6);
        return s == 0 ? "-" : s == 1 ? "+" : "";
    }

    std::string Number() {
        static constexpr std::string_view kNumbers[] = {
            "0", "1", "2", "3", "0.5", ".25", "10", "1.5", "100", "7.", "0.001", "45", "90"};
        return std::string(kNumbers[Pick(13)]);
    }

    std::mt19937 rng_;
};

}  // namespace curvarium::testing_support
