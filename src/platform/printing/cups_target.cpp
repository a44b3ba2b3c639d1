/*
 * Recognises printer targets by their prefix and splits them into queue and instance.
 */
#include "platform/printing/cups_target.h"

#include "platform/printing/cups_printer.h"

namespace curvarium {
namespace {

constexpr std::string_view kPrefix = "cups:";

}  // namespace

bool IsCupsTarget(std::string_view target) {
    // A bare "cups:" is refused, as a name must follow the colon.
    return target == "cups" || (target.starts_with(kPrefix) && target.size() > kPrefix.size());
}

CupsDestinationName CupsDestinationOf(std::string_view target) {
    if (!target.starts_with(kPrefix)) return {};
    std::string text(target.substr(kPrefix.size()));
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return {text, {}, text};
    // Only the first slash splits: "cups:lab/a/b" gives name "lab" and instance "a/b".
    return {text.substr(0, slash), text.substr(slash + 1), text};
}

}  // namespace curvarium
