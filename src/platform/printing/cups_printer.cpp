#include "platform/printing/cups_printer.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

#include "platform/printing/cups_deadline.h"
#include "platform/printing/cups_reasons.h"
#include "platform/printing/cups_target.h"

// libcups's catalogue of its own messages in the user's language (exported by libcups2, its
// header is not installed for use outside the library).
extern "C" const char* _cupsLangString(cups_lang_t* lang, const char* message);

namespace curvarium {
namespace {

using Clock = CupsDeadline::Clock;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

// Waiting past the time given gives up instead of waiting again; the connection is then marked
// as one that went silent, not to be used again.
int GiveUp(http_t*, void* silent) {
    *static_cast<bool*>(silent) = true;
    return 0;
}

// A connection to the server as the settings name it now (CUPS_SERVER, client.conf), made within
// ms. Its waits are bounded before each request (Bounded).
Connection Connect(int ms) {
    cupsSetServer(nullptr);
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   ms, nullptr));
}

// Gives each step only what is left of the deadline (the library may wait twice the time set
// before it asks whether to go on).
void Bound(http_t* http, int ms, bool& silent) {
    httpSetTimeout(http, ms / 2000.0, GiveUp, &silent);
}

// Takes one step of the print, bounded to ms first: no step can be taken without its bound, and
// none then waits on a silent server past the print's time.
template <typename Step>
auto Bounded(http_t* http, int ms, bool& silent, Step step) {
    Bound(http, ms, silent);
    return step();
}

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

// What the connection and the server left behind after the last request.
CupsReport ReportOf(http_t* http, bool silent) {
    return {silent, httpError(http), cupsLastErrorString()};
}

// Whether the server answers a request at all. libcups's lookup of a destination waits on a
// silent server past any time limit set on the connection, so it is asked only once the server
// has shown that it answers.
bool Answers(http_t* http, bool& silent) {
    Ipp response(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return Answered(ReportOf(http, silent));
}

std::string NotReached() {
    return std::string("cannot reach the print server ") + cupsServer();
}

// libcups's own words, in the user's language, for "nothing names a default destination".
bool NoDefaultIsSet() {
    const char* said = cupsLastErrorString();
    return said &&
           std::strcmp(said, _cupsLangString(cupsLangDefault(), "No default destination.")) == 0;
}

std::string Option(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

}  // namespace

CupsJob SubmitToCups(std::string_view target, const std::string& title, const std::string& pdf) {
    const CupsDeadline deadline(Clock::now());
    const CupsDestinationName wanted = CupsDestinationOf(target);
    const char* name = wanted.name.empty() ? nullptr : wanted.name.c_str();
    const char* instance = wanted.instance.empty() ? nullptr : wanted.instance.c_str();
    CupsJob job;
    bool silent = false;
    Connection http = Connect(deadline.StepMs(Clock::now()));
    if (!http) {
        // No server to ask: a default the user set (LPDEST, PRINTER, lpoptions) cannot be
        // reached, which is a failure; with none set there is no print system here. libcups's
        // lookup without a server answers at once.
        if (!name) {
            Dest none(cupsGetNamedDest(nullptr, nullptr, nullptr));
            if (!none && NoDefaultIsSet()) {
                job.result = CupsJob::Result::kNoDefault;
                job.reason = NotReached();
                return job;
            }
            if (!none) {
                job.reason =
                    "the default destination that is set cannot be reached: " + NotReached();
                return job;
            }
        }
        job.reason = NotReached();
        return job;
    }

    // A step of the print within what is left of the deadline.
    const auto step = [&](auto take) {
        return Bounded(http.get(), deadline.StepMs(Clock::now()), silent, take);
    };

    // The destination as lp finds it: the user's default or the named queue, with the options
    // the user and the machine chose for it (lpoptions, an instance's own included).
    if (!step([&] { return Answers(http.get(), silent); })) {
        job.reason = ServerReason(ReportOf(http.get(), silent));
        return job;
    }
    Dest dest(step([&] { return cupsGetNamedDest(http.get(), name, instance); }));
    if (!dest) {
        return MissingDestination(ReportOf(http.get(), silent), wanted.asked, NoDefaultIsSet());
    }
    job.queue = dest->instance ? std::string(dest->name) + "/" + dest->instance : dest->name;
    // A stopped queue would hold the job without printing it; one that refuses jobs would not
    // take it: both are a printer that does not respond, said before anything is sent.
    if (Option(*dest, "printer-state") == "5") {
        job.reason = "the queue " + job.queue + " is stopped";
        return job;
    }
    if (Option(*dest, "printer-is-accepting-jobs") == "false") {
        job.reason = "the queue " + job.queue + " is not accepting jobs";
        return job;
    }

    const int id = step([&] {
        return cupsCreateJob(http.get(), dest->name, title.c_str(), dest->num_options,
                             dest->options);
    });
    if (id == 0) {
        job.reason = ServerReason(ReportOf(http.get(), silent));
        return job;
    }
    // Each step is taken only when the one before it went through, so the document counts as
    // sent only when all three did.
    bool sent = step([&] {
        return cupsStartDocument(http.get(), dest->name, id, title.c_str(), CUPS_FORMAT_PDF, 1) ==
               HTTP_STATUS_CONTINUE;
    });
    if (sent) {
        sent = step([&] {
            return cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
        });
    }
    if (sent) {
        // A response that never came can leave the status of the last one that did.
        const bool finished =
            step([&] { return cupsFinishDocument(http.get(), dest->name) == IPP_STATUS_OK; });
        sent = DocumentTaken(finished, ReportOf(http.get(), silent));
    }
    if (sent) {
        job.result = CupsJob::Result::kSent;
        return job;
    }
    job.reason = ServerReason(ReportOf(http.get(), silent));
    // The job is cancelled so that it does not wait in the queue for a document, within what is
    // left of the deadline. libcups makes a fresh connection for it when this one broke or went
    // silent.
    Bounded(http.get(), deadline.CancelMs(Clock::now()), silent,
            [&] { return cupsCancelJob2(http.get(), dest->name, id, 0); });
    return job;
}

}  // namespace curvarium
