#pragma once
// Printer ports and the print-screen service for this machine: bytes appended to a file or
// device, kept in memory for tests, or a printer that never answers; graph screens written as
// numbered PNG files.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/new_file.h"
#include "platform/pc/peripherals.h"
#include "platform/printing/pdf_printer.h"

namespace curvarium {

// Appends to a file or device (a dot-matrix printer at /dev/usb/lp0, say). A path that cannot be
// opened or written is a printer that does not respond.
class FilePrinter : public PrinterPort {
  public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    bool Write(std::string_view bytes) override;
    bool EndJob() override;
    PrintOutcome LastOutcome() const override { return outcome_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string fault_;  // why a write of the job in progress failed; empty: none did
    bool written_ = false;
    PrintOutcome outcome_;
};

class MemoryPrinter : public PrinterPort {
  public:
    bool Write(std::string_view bytes) override {
        output.append(bytes);
        return true;
    }
    std::string output;
};

// Passes bytes on to another printer until it has taken a given number of them, then stops
// answering: the bytes before the fault still reach the paper.
class FailingPrinter : public PrinterPort {
  public:
    FailingPrinter(std::unique_ptr<PrinterPort> inner, std::uint64_t failAtByte)
        : inner_(std::move(inner)), failAtByte_(failAtByte) {}
    bool Write(std::string_view bytes) override {
        const std::uint64_t room = failAtByte_ - std::min(taken_, failAtByte_);
        const bool fits = bytes.size() <= room;
        std::string_view accepted = fits ? bytes : bytes.substr(0, static_cast<std::size_t>(room));
        taken_ += accepted.size();
        if (!accepted.empty() && !inner_->Write(accepted)) return false;
        return fits;
    }
    bool EndJob() override { return inner_->EndJob(); }
    void SetJobTitle(const std::string& utf8) override { inner_->SetJobTitle(utf8); }
    void SetJobAxes(const std::string& utf8) override { inner_->SetJobAxes(utf8); }
    PrintOutcome LastOutcome() const override { return inner_->LastOutcome(); }

  private:
    std::unique_ptr<PrinterPort> inner_;
    std::uint64_t failAtByte_;
    std::uint64_t taken_ = 0;
};

class OfflinePrinter : public PrinterPort {
  public:
    bool Write(std::string_view) override;
    PrintOutcome LastOutcome() const override { return outcome_; }

  private:
    PrintOutcome outcome_;
};

// Writes each screen copy as PREFIX-NNN.png, taking the first number not yet used.
class PngScreenPrinter : public ScreenPrintService {
  public:
    explicit PngScreenPrinter(std::string prefix, FileCalls calls = SystemFileCalls())
        : prefix_(std::move(prefix)), calls_(std::move(calls)) {}
    bool PrintScreen(const Pc& pc) override;
    const std::string& lastPath() const { return lastPath_; }

  private:
    std::string prefix_;
    FileCalls calls_;
    std::string lastPath_;
};

// The printer output path: the setting CURVARIUM_PRINTER, or curvarium-printer.txt in the
// current folder.
std::string DefaultPrinterPath();

// The target of the desktop's own printer: the print system's default destination when one is
// set, else a numbered PDF document in the current folder.
inline constexpr const char* kDesktopPrinter = "";
// The window program's printer: the setting CURVARIUM_PRINTER, or the desktop's printer.
std::string WindowPrinterTarget();

// Documents that could not go to their printer, or the desktop printer's when there is no
// print system, are kept in the current folder as curvarium-informe-NNN.pdf.
inline constexpr const char* kKeptReportPrefix = "curvarium-informe";
// Writes a document as the next free curvarium-informe-NNN.pdf in the current folder, never over
// anything: the file's full path, or the full path of the name tried and why it failed.
WrittenFile KeepReport(const std::string& pdf, const FileCalls& calls);

// Writes each document of a PDF printer to target when that name is free, else as
// NAME-002.pdf, NAME-003.pdf, ... beside it; one that cannot be written there is a printer
// failure, kept as a numbered report in the current folder.
PdfDelivery PdfFileDelivery(std::string target, FileCalls calls = SystemFileCalls());

// Tells the host how each print job ended, when it has (the window shows it in its title).
using PrinterNotice = std::function<void(const PrintOutcome&)>;

// Whether a printer target is a PDF document (it ends in .pdf, in any case).
bool IsPdfTarget(const std::string& path);

// Puts the printer for a target on the PC's port: a virtual printer that makes PDF documents
// (screen copies printed in them) for a .pdf target, the print system for "cups" and
// "cups:NAME", the desktop's printer for kDesktopPrinter, else the byte printer that appends to
// the file or device, with screen copies as curvarium-screen-NNN.png beside it. offline: a
// printer that never answers (its screen copies still go beside the target). failsAtByte: the
// printer takes that many bytes, then stops answering. notice: told how each job ended. calls:
// how the printer's files are written.
void ConnectPrinter(Pc& pc, const std::string& path, bool offline = false,
                    std::optional<std::uint64_t> failsAtByte = std::nullopt,
                    PrinterNotice notice = {}, const FileCalls& calls = SystemFileCalls());

}  // namespace curvarium
