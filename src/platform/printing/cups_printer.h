#pragma once
// Printing through the system's print service (CUPS): each report is one job carrying its PDF
// document, sent to the default destination or to a named queue. Every step waits for the
// server at most a moment, so a missing or silent server is a printer that does not respond
// rather than a program that hangs.

#include <string>
#include <string_view>

namespace curvarium {

// "cups" (the default destination) or "cups:NAME" (a queue).
bool IsCupsTarget(std::string_view target);

// Sends a PDF document as one job, with the queue's own default options. Empty on success,
// else why the job did not get through.
std::string SubmitToCups(std::string_view target, const std::string& title, const std::string& pdf);

// Whether the print service has a default destination; false too when there is no server.
bool CupsHasDefaultDestination();

}  // namespace curvarium
