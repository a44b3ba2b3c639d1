#pragma once
// The PC's printer port, print-screen service and command interpreter, as small interfaces that a
// backend or a test fills in.

#include <string>
#include <string_view>

#include "platform/pc/print_outcome.h"

namespace curvarium {

class Pc;

class PrinterPort {
  public:
    virtual ~PrinterPort() = default;
    // Sends bytes; false when the printer does not respond.
    virtual bool Write(std::string_view bytes) = 0;
    // The job is over (the report has been sent): a printer that makes documents finishes the
    // one in progress and hands it on. A plain byte printer has nothing to do. False when the
    // finished job did not reach its printer.
    virtual bool EndJob() { return true; }
    // What the job in progress is, for a print system's queue ("CURVARIUM — X^2-2").
    virtual void SetJobTitle(const std::string& /*utf8*/) {}
    // The axes of the graph the job reports on ("X de -5 a 5, unidad .6667; Y de ..."), for a
    // printer that heads its sheets with them.
    virtual void SetJobAxes(const std::string& /*utf8*/) {}
    // How the last job that ended went; kNone before the first.
    virtual PrintOutcome LastOutcome() const { return {}; }
};

class ScreenPrintService {
  public:
    virtual ~ScreenPrintService() = default;
    // Copies the graph screen on the printer; false when that is not possible.
    virtual bool PrintScreen(const Pc& pc) = 0;
};

class CommandInterpreter {
  public:
    virtual ~CommandInterpreter() = default;
    // Runs the interpreter interactively on the PC's text screen until the user leaves it. False
    // when it cannot be started.
    virtual bool Run(Pc& pc) = 0;
};

}  // namespace curvarium
