#pragma once
// The PC the program believes it runs on: display adapter (text screen, graphics modes, two text
// screen copies), keyboard queue, clock, beeper, memory for image buffers, printer port,
// print-screen service and command interpreter. All of it is plain memory that tests can read;
// a Host (window or headless) shows it and feeds it.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/pc/frame_buffer.h"
#include "platform/pc/host.h"
#include "platform/pc/image_buffer.h"
#include "platform/pc/key.h"
#include "platform/pc/key_prompt.h"
#include "platform/pc/peripherals.h"
#include "platform/pc/text_screen.h"

namespace curvarium {

// The best display adapter fitted: each one also offers the modes of the weaker ones.
enum class Adapter { None, Cga, Ega, Vga };

// The adapter of a name as settings and options spell it: "VGA", "EGA", "CGA" or "NONE".
std::optional<Adapter> AdapterNamed(std::string_view name);

// Graphics mode identifiers; kTextMode is the 80x25 text screen.
namespace mode {
inline constexpr int kTextMode = 0;
inline constexpr int kCga320 = 1;  // 320x200, 4 colours, 40 text columns, 8x8 cells
inline constexpr int kCga640 = 2;  // 640x200, 2 colours, 8x8 cells
inline constexpr int kEga = 9;     // 640x350, 16 colours, 8x14 cells
inline constexpr int kVga = 12;    // 640x480, 16 colours, 30 text rows, 8x16 cells
}  // namespace mode

// What an image buffer is for, so that a PC short of memory can refuse the big graph strips.
enum class MemoryUse { GraphStrip, StudyStrip, Other };

struct PcSettings {
    Adapter adapter = Adapter::Vga;
    bool lowMemory = false;  // the graph strips cannot be allocated
    // For tests of the fall-backs: bit n-1 set makes the n-th image-buffer allocation fail.
    std::uint64_t failingAllocations = 0;
};

class Pc {
  public:
    explicit Pc(PcSettings settings = {});

    // A new host has promised nothing yet: every poll reaches it.
    void AttachHost(Host* host) {
        host_ = host;
        quietUntilPoll_ = polls_;
    }
    const PcSettings& settings() const { return settings_; }

    // ---- display modes
    void SetTextMode();
    // Sets and clears a graphics mode; false when the adapter cannot show it.
    bool SetGraphicsMode(int modeId);
    int modeId() const { return mode_; }
    bool inTextMode() const { return mode_ == mode::kTextMode; }
    int cellWidth() const { return 8; }
    int cellHeight() const;
    // In the 320x200 mode: the background colour (index 0) and palette 0 (green, red, brown) or
    // 1 (cyan, magenta, white).
    void SetCgaBackgroundAndPalette(int background, int palette);
    int cgaBackground() const { return cgaBackground_; }
    int cgaPalette() const { return cgaPalette_; }

    // ---- text
    // A foreground of 16 or more is the same colour blinking.
    void SetColour(int foreground, int background);
    void SetForeground(int foreground);
    void SetBackground(int background);
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    void Locate(int row, int column);
    int cursorRow() const { return row_; }
    int cursorColumn() const;
    // Writes code page 437 text at the cursor in the current colours. Without a new line nothing
    // ever scrolls, even on the last row.
    void Print(std::string_view cp437, bool newLine = false);
    std::uint8_t ReadCell(int row, int column) const { return text_.Cell(row, column).ch; }
    const TextScreen& text() const { return text_; }
    // How many times a new line on the last row has scrolled the screen.
    std::uint64_t scrollCount() const { return scrolls_; }
    // Rewrites a cell with the given character and colours (used for shadows and cursors).
    void WriteCell(int row, int column, std::uint8_t ch, int foreground, int background);
    void ClearScreen();
    void SaveTextScreen(int copy);
    void RestoreTextScreen(int copy);

    // ---- graphics (pixel coordinates; everything is clipped to the screen)
    const FrameBuffer& frame() const { return frame_; }
    void SetPixel(double x, double y, int colour);
    void DrawLine(double x1, double y1, double x2, double y2, int colour);
    // A line taken apart: the pixels DrawLine would set, as screen indices with their present
    // values (see FrameBuffer::LinePixels). SetPixels then draws them (the same pixels as
    // DrawLine) and RestorePixels puts the values back, so a line can be taken back off the
    // screen.
    std::size_t LinePixels(double x1, double y1, double x2, double y2,
                           std::span<std::uint32_t> indices, std::span<std::uint8_t> values) const {
        return frame_.LinePixels(x1, y1, x2, y2, indices, values);
    }
    void SetPixels(std::span<const std::uint32_t> indices, int colour);
    // DrawLine keeping the indices and former values of the line's pixels, in one walk
    // (FrameBuffer::DrawLineKeeping); only the text cells the line crosses are spoilt.
    // walked, when given, receives the line's ends as walked, for RestoreLinePixels.
    std::size_t DrawLineKeeping(double x1, double y1, double x2, double y2, int colour,
                                std::span<std::uint32_t> indices, std::span<std::uint8_t> values,
                                std::optional<PixelLineEnds>* walked = nullptr);
    // Puts back the pixels kept while drawing these lines, spoiling only the cells they cross.
    struct Line {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
    };
    void RestoreLinePixels(std::span<const std::uint32_t> indices,
                           std::span<const std::uint8_t> values, std::span<const Line> lines);
    // The same for lines drawn by DrawLineKeeping, from the ends it walked.
    void RestoreLinePixels(std::span<const std::uint32_t> indices,
                           std::span<const std::uint8_t> values,
                           std::span<const std::optional<PixelLineEnds>> walked);
    void RestorePixels(std::span<const std::uint32_t> indices,
                       std::span<const std::uint8_t> values);
    // The text cells wholly inside the rectangle travel with its pixels, so that the text layer
    // keeps matching the picture after a put in replace mode at a cell-aligned place.
    bool SaveRect(double x1, double y1, double x2, double y2, ImageBuffer& buffer) const;
    bool PutRect(double x, double y, const ImageBuffer& buffer, PutMode mode);

    // ---- memory
    // An image buffer of the given capacity, or nothing when the memory is not there.
    std::optional<ImageBuffer> AllocateImageBuffer(int words, MemoryUse use);

    // ---- keyboard
    // A waiting key, without waiting.
    std::optional<Key> PollKey();
    bool KeyWaiting();
    void DiscardKeys() { keys_.clear(); }
    // Waits until a key is pressed after this call began, or the time runs out; the key stays
    // waiting. True when a key was pressed.
    bool WaitKeyPress(std::optional<double> seconds = std::nullopt);
    // The next key, waiting for one when none is waiting.
    Key ReadKey();
    // Used by hosts: a key press arrives.
    void PushKey(Key key);
    std::uint64_t keyPresses() const { return keyPresses_; }

    // ---- the host's turns
    // Keyboard polls (PollKey, KeyWaiting) so far.
    std::uint64_t pollCount() const { return polls_; }
    // Called by a host at its turn: the polls up to that number need no call to it (no key can
    // arrive and no frame is due before then, as far as it can tell without a clock).
    void SetQuietUntilPoll(std::uint64_t pollNumber) { quietUntilPoll_ = pollNumber; }
    // A poll the host said it needs no call for, with no key waiting: counted, and true. False
    // when the poll must be made with PollKey. Never calls the host, so that a busy loop can run
    // up to the host's next turn without it.
    bool PollQuietly() {
        if (!keys_.empty() || polls_ >= quietUntilPoll_) return false;
        ++polls_;
        return true;
    }
    std::size_t pendingKeys() const { return keys_.size(); }
    // What the next key wait asks for (see key_prompt.h). A prompt describes one wait: once a
    // key has been read or a wait is over it is no longer fresh, and a wait the program did not
    // describe shows the last prompt as stale (a box takes it as the base of its own).
    void SetKeyPrompt(KeyPrompt prompt) {
        prompt_ = std::move(prompt);
        promptFresh_ = true;
    }
    const KeyPrompt& keyPrompt() const { return prompt_; }
    bool keyPromptFresh() const { return promptFresh_; }

    // ---- clock and sound
    std::uint64_t NowMs();
    void Delay(double ms);
    void Beep();
    int beepCount() const { return beeps_; }
    // The audio graph (see Host): off without a host.
    bool AudioGraphOn() { return host_ && host_->AudioGraphOn(); }
    void PlayTones(std::span<const Tone> tones) {
        if (host_) host_->PlayTones(*this, tones);
    }
    void StopTones() {
        if (host_) host_->StopTones(*this);
    }
    void Announce(std::string_view utf8) {
        if (host_) host_->Announce(*this, utf8);
    }

    // ---- printer, print-screen, command interpreter
    void SetPrinter(std::unique_ptr<PrinterPort> printer) { printer_ = std::move(printer); }
    void SetScreenPrintService(std::unique_ptr<ScreenPrintService> s) {
        screenPrint_ = std::move(s);
    }
    void SetCommandInterpreter(std::unique_ptr<CommandInterpreter> c) { shell_ = std::move(c); }
    // False when the printer does not respond (or there is none).
    bool PrinterWrite(std::string_view bytes);
    bool PrintScreen();
    // Tells the printer that the job in progress is complete; false when the job did not
    // reach its printer.
    bool EndPrintJob();
    // How the last print job that ended went (kNone without a printer or before the first).
    PrintOutcome LastPrintOutcome() const;
    // Names the job about to begin.
    void SetPrintJobTitle(const std::string& utf8);
    void SetPrintJobAxes(const std::string& utf8);
    bool RunCommandInterpreter();

  private:
    void PutChar(std::uint8_t ch);
    void NewLine();
    void DrawCell(int row, int column);
    // Graphics drawn over pixel rows y0..y1 may have covered text cells there: they must be
    // drawn again even when rewritten with the same character and colours.
    void TouchPixelRows(double y0, double y1);
    // The same for the cells a put rectangle or a vertical line covers: a narrow one touches only
    // its own cells.
    void TouchPixelRect(double x0, double y0, double x1, double y1);
    // The rows of the pixels from screen index low to high.
    void TouchPixelIndices(std::pair<std::uint32_t, std::uint32_t> lowHigh);
    void TouchAllRows();
    // The cells the pixels of a line may cover, row band by row band.
    void TouchLineCells(double x1, double y1, double x2, double y2);
    void TouchLineCells(const PixelLineEnds& ends);

    PcSettings settings_;
    Host* host_ = nullptr;

    int mode_ = mode::kTextMode;
    int cgaBackground_ = 0;
    int cgaPalette_ = 0;
    TextScreen text_;
    FrameBuffer frame_;
    std::array<TextScreen, 2> copies_{};
    int fg_ = 7;
    int bg_ = 0;
    int row_ = 1;
    int column_ = 1;  // may be one past the last column: the next character wraps
    std::uint64_t scrolls_ = 0;
    std::uint64_t allocations_ = 0;
    // On a graph screen, a cell rewritten unchanged is not drawn again unless graphics touched
    // its row since it was drawn (the plot's readout rewrites the same row at every column).
    std::array<std::uint32_t, TextScreen::kMaxRows> rowGeneration_{};
    std::array<std::array<std::uint32_t, TextScreen::kMaxColumns>, TextScreen::kMaxRows>
        cellGeneration_{};

    std::deque<Key> keys_;
    std::uint64_t polls_ = 0;
    std::uint64_t quietUntilPoll_ = 0;
    std::uint64_t keyPresses_ = 0;
    KeyPrompt prompt_;
    bool promptFresh_ = false;
    int beeps_ = 0;

    std::unique_ptr<PrinterPort> printer_;
    std::unique_ptr<ScreenPrintService> screenPrint_;
    std::unique_ptr<CommandInterpreter> shell_;
};

}  // namespace curvarium
