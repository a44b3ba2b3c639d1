/*
 * Turns a report into a verdict and a message, weighing the state of the connection before
 * anything the server said, since a status or message can be left over from an earlier request.
 */
#include "platform/printing/cups_reasons.h"

#include <cstring>

namespace curvarium {

bool Answered(const CupsReport& report) {
    return !report.silent && report.connectionFault == 0;
}

std::string ServerReason(const CupsReport& report) {
    if (report.silent) return "the print server did not answer";
    if (report.connectionFault != 0)
        return std::string("the print server did not answer: ") +
               std::strerror(report.connectionFault);
    if (report.lastError && *report.lastError) return report.lastError;
    return "the print server refused the job";
}

bool DocumentTaken(bool finishedOk, const CupsReport& report) {
    return finishedOk && Answered(report);
}

CupsJob MissingDestination(const CupsReport& report, std::string_view queue, bool noDefaultSet) {
    CupsJob job;
    // A lookup without an answer proves nothing about the destination, so this comes first and the
    // result stays kFailed even when noDefaultSet is true.
    if (!Answered(report)) {
        job.reason = ServerReason(report);
    } else if (queue.empty() && noDefaultSet) {
        job.result = CupsJob::Result::kNoDefault;
        job.reason = "no default destination is set";
    } else if (!queue.empty()) {
        // For a named queue noDefaultSet plays no part, and the name is repeated as asked,
        // instance included.
        job.reason = "no queue named " + std::string(queue);
    } else if (report.lastError && *report.lastError) {
        job.reason = "the default destination cannot be found: " + std::string(report.lastError);
    } else {
        job.reason = "the default destination cannot be found";
    }
    return job;
}

}  // namespace curvarium
