#pragma once
// What the CUPS printer makes of what libcups reported after a step of a print: whether the
// document got through, and the words for why not. Kept apart from the calls into libcups so
// that each reading of a report can be checked without a print server that misbehaves just so.

#include <string>
#include <string_view>

#include "platform/printing/cups_printer.h"

namespace curvarium {

// What libcups left behind after a request: whether the connection went silent (the deadline
// passed), the connection's own error (errno, 0 for none) and the server's last message (null or
// empty when it gave none).
struct CupsReport {
    bool silent = false;
    int connectionFault = 0;
    const char* lastError = nullptr;
};

// Whether the last request was truly answered: the connection neither went silent nor failed.
bool Answered(const CupsReport& report);

// Why the last request failed: the connection's silence or fault when there was one, else the
// server's answer, else that it refused.
std::string ServerReason(const CupsReport& report);

// Whether the document was taken: the finishing request said so, and it was truly answered (a
// request that never got its answer can leave the status of the last one that did).
bool DocumentTaken(bool finishedOk, const CupsReport& report);

// The job's end when no destination was found: `queue` is the name asked for (empty for the
// default), `noDefaultSet` whether libcups said that nothing names a default.
CupsJob MissingDestination(const CupsReport& report, std::string_view queue, bool noDefaultSet);

}  // namespace curvarium
