#pragma once
// Printing through the system's print service (CUPS): each report is one job carrying its PDF
// document, sent to the user's default destination (as libcups finds it: LPDEST, PRINTER, the
// lpoptions default, instances and their options included, else the server's default) or to a
// named queue. The whole print — connection, lookup, job, document, cancel — is bounded by one
// deadline, so a missing or silent server is a printer that does not respond within a moment
// rather than a program that hangs.

#include <string>
#include <string_view>

namespace curvarium {

// "cups" (the default destination) or "cups:NAME" / "cups:NAME/INSTANCE".
bool IsCupsTarget(std::string_view target);

struct CupsJob {
    enum class Result {
        kSent,       // queue took the job
        kNoDefault,  // "cups" and no default destination is set anywhere, nor a server to ask
        kFailed,     // reason says why the job did not get through
    };
    Result result = Result::kFailed;
    std::string queue;   // the destination used, NAME or NAME/INSTANCE
    std::string reason;  // why not, for kNoDefault and kFailed
};

// Sends a PDF document as one job with the destination's options.
CupsJob SubmitToCups(std::string_view target, const std::string& title, const std::string& pdf);

// How long a print may take from the report's end, whatever the server does.
inline constexpr int kCupsDeadlineMs = 2000;

}  // namespace curvarium
