#pragma once
// What a host tells the user, in passing, when a print job has ended.

#include <string>

#include "platform/pc/print_outcome.h"

namespace curvarium {

// "Informe enviado a aula", "Informe guardado en /home/ana/curvarium-informe-003.pdf",
// "No se pudo imprimir: ... (guardado en ...)"; empty when no job has ended.
std::string PrintNotice(const PrintOutcome& outcome);

}  // namespace curvarium
