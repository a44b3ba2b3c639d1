/*
 * Turns a job's outcome into the Spanish line shown to the user, adding to a failure only the
 * details it has.
 */
#include "platform/printing/print_notice.h"

namespace curvarium {

std::string PrintNotice(const PrintOutcome& outcome) {
    switch (outcome.kind) {
        case PrintOutcome::Kind::kNone:
            return "";
        case PrintOutcome::Kind::kSent:
            return "Informe enviado a " + outcome.destination;
        case PrintOutcome::Kind::kSaved:
            return "Informe guardado en " + outcome.destination;
        case PrintOutcome::Kind::kFailed:
            break;
    }
    // Reason and kept path are independent: with neither, the bare sentence stands alone.
    std::string text = "No se pudo imprimir";
    if (!outcome.reason.empty()) text += ": " + outcome.reason;
    if (!outcome.keptAt.empty()) text += " (guardado en " + outcome.keptAt + ")";
    return text;
}

}  // namespace curvarium
