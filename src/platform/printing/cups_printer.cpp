#include "platform/printing/cups_printer.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/printing/lp_options.h"

namespace curvarium {
namespace {

// How long connecting and each answer may take before the server counts as not answering (the
// library waits twice that long for an answer before it gives up: two seconds in all).
constexpr int kConnectMs = 1000;
constexpr double kAnswerSeconds = 1.0;

constexpr std::string_view kPrefix = "cups:";

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// Waiting past the timeout gives up instead of waiting again.
int GiveUp(http_t*, void*) {
    return 0;
}

Connection Connect() {
    // The server as the settings name it now (CUPS_SERVER, client.conf), not as first read.
    cupsSetServer(nullptr);
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kConnectMs, nullptr);
    if (http) httpSetTimeout(http, kAnswerSeconds, GiveUp, nullptr);
    return Connection(http);
}

// Why the last request on the connection failed: the connection's own fault (a timeout, say)
// when it had one, else the server's answer.
std::string ServerReason(http_t* http) {
    if (const int fault = httpError(http); fault != 0)
        return std::string("the print server did not answer: ") + std::strerror(fault);
    const char* message = cupsLastErrorString();
    return message && *message ? message : "the print server refused the job";
}

std::string NotReached() {
    return std::string("cannot reach the print server ") + cupsServer();
}

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

struct Queue {
    std::string name;
    bool stopped = false;
    bool accepting = true;
    std::string problem;  // why there is no such queue; empty when there is
};

// Asks the server about a queue, or about its default destination when name is empty, over the
// connection given (the library's own lookups open connections of their own, which wait for a
// silent server far longer).
Queue FindQueue(http_t* http, const std::string& name) {
    Queue queue;
    ipp_t* request =
        ippNewRequest(name.empty() ? IPP_OP_CUPS_GET_DEFAULT : IPP_OP_GET_PRINTER_ATTRIBUTES);
    if (!name.empty()) {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                         "/printers/%s", name.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    static const char* const kWanted[] = {"printer-name", "printer-state",
                                          "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  kWanted);
    Ipp response(cupsDoRequest(http, request, "/"));
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        queue.problem = name.empty() ? "no default destination is set" : "no queue named " + name;
        return queue;
    }
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        queue.problem = ServerReason(http);
        return queue;
    }
    ipp_attribute_t* found = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
    queue.name = found ? ippGetString(found, 0, nullptr) : name;
    found = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    queue.stopped = found && ippGetInteger(found, 0) == IPP_PSTATE_STOPPED;
    found = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    queue.accepting = !found || ippGetBoolean(found, 0);
    if (queue.name.empty()) queue.problem = "no default destination is set";
    return queue;
}

std::string SettingOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : std::move(fallback);
}

// The machine's lpoptions file, then the user's: the user's choices win.
std::vector<std::string> LpOptionsFiles() {
    std::vector<std::string> texts;
    for (const std::string& file : {SettingOr("CUPS_SERVERROOT", "/etc/cups") + "/lpoptions",
                                    SettingOr("HOME", "") + "/.cups/lpoptions"}) {
        std::ifstream in(file);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

// The default destination as the user chose it (LPDEST, PRINTER, lpoptions -d), as lp finds it;
// empty: the server's default.
std::string UsersDefaultQueue(const std::vector<std::string>& lpOptions) {
    std::string queue = SettingOr("LPDEST", SettingOr("PRINTER", ""));
    if (queue == "lp") queue.clear();  // a value some systems set for every user
    if (queue.empty())
        for (const std::string& text : lpOptions)
            if (std::string named = LpDefaultQueue(text); !named.empty()) queue = named;
    return queue.substr(0, queue.find('/'));
}

}  // namespace

bool IsCupsTarget(std::string_view target) {
    return target == "cups" || (target.starts_with(kPrefix) && target.size() > kPrefix.size());
}

std::string SubmitToCups(std::string_view target, const std::string& title,
                         const std::string& pdf) {
    const std::vector<std::string> lpOptions = LpOptionsFiles();
    const std::string name = target.starts_with(kPrefix)
                                 ? std::string(target.substr(kPrefix.size()))
                                 : UsersDefaultQueue(lpOptions);
    Connection http = Connect();
    if (!http) return NotReached();
    Queue queue = FindQueue(http.get(), name);
    if (!queue.problem.empty()) return queue.problem;
    // A stopped queue would hold the job without printing it; one that refuses jobs would not
    // take it: both are a printer that does not respond, said before anything is sent.
    if (queue.stopped) return "the queue " + queue.name + " is stopped";
    if (!queue.accepting) return "the queue " + queue.name + " is not accepting jobs";

    // The options the user and the machine chose for the queue (lpoptions), as lp sends them;
    // the queue's own defaults decide the rest.
    cups_option_t* options = nullptr;
    int optionCount = 0;
    for (const std::string& text : lpOptions)
        optionCount =
            cupsParseOptions(LpQueueOptions(text, queue.name).c_str(), optionCount, &options);
    const int job =
        cupsCreateJob(http.get(), queue.name.c_str(), title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0) return ServerReason(http.get());
    if (cupsStartDocument(http.get(), queue.name.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(http.get(), queue.name.c_str()) != IPP_STATUS_OK) {
        std::string reason = ServerReason(http.get());
        cupsCancelJob2(http.get(), queue.name.c_str(), job, 0);
        return reason;
    }
    return {};
}

bool CupsHasDefaultDestination() {
    const std::string users = UsersDefaultQueue(LpOptionsFiles());
    Connection http = Connect();
    return http && FindQueue(http.get(), users).problem.empty();
}

}  // namespace curvarium
