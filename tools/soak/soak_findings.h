#pragma once
// A broken invariant found while a session runs: thrown through the program (as the end of a run
// is) and caught by the session, which then writes the keys that led to it.

#include <exception>
#include <string>

namespace curvarium::soak {

class SoakFinding : public std::exception {
  public:
    SoakFinding(std::string kind, std::string detail)
        : kind_(std::move(kind)), detail_(std::move(detail)), what_(kind_ + ": " + detail_) {}
    const std::string& kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string kind_;
    std::string detail_;
    std::string what_;
};

}  // namespace curvarium::soak
