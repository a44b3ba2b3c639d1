/*
 * Keeps a text layer and a pixel frame of one screen in step, and passes keyboard, clock, sound
 * and print calls on to the host or device attached. Each text row has a generation, and each cell
 * remembers the row generation it was last drawn in: while the two agree, the cell's pixels are
 * intact and writing the same cell again can be skipped. Drawing over the pixels must therefore
 * mark the covered cells stale, by raising the row's generation or setting the cell's one behind
 * it. Keys enter the queue through PushKey and leave it through PollKey.
 */
#include "platform/pc/pc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/pc/font/font.h"

namespace curvarium {

// The match is exact, capitals included: "vga" gives nothing, which differs from "NONE", a valid
// choice of no adapter.
std::optional<Adapter> AdapterNamed(std::string_view name) {
    if (name == "VGA") return Adapter::Vga;
    if (name == "EGA") return Adapter::Ega;
    if (name == "CGA") return Adapter::Cga;
    if (name == "NONE") return Adapter::None;
    return std::nullopt;
}
namespace {

constexpr std::size_t kKeyBufferSize = 64;

// A more capable adapter also shows the modes of the lesser ones: VGA takes all four graphics
// modes, EGA all but kVga, CGA its own two. An unknown mode id is refused here, which lets
// SetGraphicsMode treat its default case as kCga640.
bool AdapterShows(Adapter adapter, int modeId) {
    switch (modeId) {
        case mode::kVga:
            return adapter == Adapter::Vga;
        case mode::kEga:
            return adapter == Adapter::Vga || adapter == Adapter::Ega;
        case mode::kCga320:
        case mode::kCga640:
            return adapter != Adapter::None;
        default:
            return false;
    }
}

}  // namespace

Pc::Pc(PcSettings settings) : settings_(settings) {
    SetTextMode();
}

// The frame shrinks to no pixels at all, so the operations that draw or mark cells test
// inTextMode() first. The cursor goes back to row 1, column 1, and the colours to 7 on 0.
void Pc::SetTextMode() {
    mode_ = mode::kTextMode;
    frame_.Reset(0, 0, 16);
    fg_ = 7;
    bg_ = 0;
    text_.Reset(25, 80, 0);
    row_ = column_ = 1;
}

// A mode the adapter cannot show returns false before anything has changed, so the present screen
// stays usable. Otherwise the text grid is chosen to fill the frame: 480 / 30 gives cells 16
// pixels high, 350 / 25 gives 14 and 200 / 25 gives 8, the heights cellHeight() must return.
bool Pc::SetGraphicsMode(int modeId) {
    if (!AdapterShows(settings_.adapter, modeId)) return false;
    mode_ = modeId;
    switch (modeId) {
        case mode::kVga:
            frame_.Reset(640, 480, 16);
            text_.Reset(30, 80, 0);
            fg_ = 15;
            break;
        case mode::kEga:
            frame_.Reset(640, 350, 16);
            text_.Reset(25, 80, 0);
            fg_ = 15;
            break;
        case mode::kCga320:
            frame_.Reset(320, 200, 4);
            text_.Reset(25, 40, 0);
            fg_ = 3;
            cgaBackground_ = 0;
            cgaPalette_ = 1;
            break;
        default:
            frame_.Reset(640, 200, 2);
            text_.Reset(25, 80, 0);
            fg_ = 1;
            break;
    }
    bg_ = 0;
    row_ = column_ = 1;
    // Cell stamps survive a change of mode; without this, a cell drawn in the old mode could pass
    // for one already drawn in the new frame.
    TouchAllRows();
    return true;
}

int Pc::cellHeight() const {
    switch (mode_) {
        case mode::kEga:
            return 14;
        case mode::kCga320:
        case mode::kCga640:
            return 8;
        default:
            return 16;
    }
}

void Pc::SetCgaBackgroundAndPalette(int background, int palette) {
    cgaBackground_ = background & 15;
    cgaPalette_ = palette & 1;
}

void Pc::SetColour(int foreground, int background) {
    SetForeground(foreground);
    SetBackground(background);
}

// Five bits are kept: the low four are the colour and bit 16 becomes a separate flag of the cell
// in WriteCell and Print. The background has the four colour bits alone.
void Pc::SetForeground(int foreground) {
    fg_ = foreground & 31;
}
void Pc::SetBackground(int background) {
    bg_ = background & 15;
}

void Pc::Locate(int row, int column) {
    row_ = row < 1 ? 1 : row > text_.rows() ? text_.rows() : row;
    column_ = column < 1 ? 1 : column > text_.columns() ? text_.columns() : column;
}

// After a character in the last column, column_ stands one past the end until the next character
// or new line moves it on. Callers are given the last column instead.
int Pc::cursorColumn() const {
    return column_ > text_.columns() ? text_.columns() : column_;
}

void Pc::DrawCell(int row, int column) {
    if (inTextMode()) return;
    TextCell cell = text_.Cell(row, column);
    // Stamping the cell with its row's generation declares its pixels up to date, so this must go
    // together with the DrawGlyph below. Rows and columns count from 1, the generation arrays from
    // 0.
    cellGeneration_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
        rowGeneration_[static_cast<std::size_t>(row - 1)];
    frame_.DrawGlyph((column - 1) * cellWidth(), (row - 1) * cellHeight(),
                     GlyphRows(cellHeight(), cell.ch), cellWidth(), cell.fg, cell.bg);
}

// A position outside the text grid is ignored. On a graphics screen an equal cell is skipped only
// if its stamp is current too: after a line has been drawn through a letter, printing the same
// letter must paint it again.
void Pc::WriteCell(int row, int column, std::uint8_t ch, int foreground, int background) {
    if (!text_.Contains(row, column)) return;
    TextCell cell{ch, static_cast<std::uint8_t>(foreground & 15),
                  static_cast<std::uint8_t>(background & 15), (foreground & 16) != 0};
    auto r = static_cast<std::size_t>(row - 1), c = static_cast<std::size_t>(column - 1);
    if (!inTextMode() && text_.Cell(row, column) == cell &&
        cellGeneration_[r][c] == rowGeneration_[r])
        return;
    text_.SetCell(row, column, cell);
    DrawCell(row, column);
}

namespace {

// floor(v) as an integer, v first brought within [low, high] so that a coordinate far off the
// screen (or infinite) cannot overflow it.
long long FloorWithin(double v, long long low, long long high) {
    // A NaN would pass through clamp and have no valid integer value, so callers turn NaN away
    // first.
    return static_cast<long long>(
        std::floor(std::clamp(v, static_cast<double>(low), static_cast<double>(high))));
}

// The cells from the one of pixel p - 1 to the one of pixel q + 1 (p <= q, whole pixels), one
// more on each side for a drawing's rounding, within 0..last: floor((p - 1) / size) to
// floor((q + 1) / size), which is what they are for a real coordinate too.
std::pair<long long, long long> CellSpan(long long p, long long q, long long size, long long last) {
    // Plain division rounds towards zero and would put pixel -1 in cell 0; this gives -1. With
    // size 16, p = q = 16 gives cells 0 to 1, since pixel 15 belongs to the cell before. The
    // clamps reach one past either end so that a span wholly off the screen comes out empty, with
    // first above last.
    auto floorDiv = [size](long long v) { return v >= 0 ? v / size : -((-v + size - 1) / size); };
    return {std::clamp(floorDiv(p - 1), 0LL, last + 1), std::clamp(floorDiv(q + 1), -1LL, last)};
}

}  // namespace

void Pc::TouchPixelRows(double y0, double y1) {
    if (inTextMode()) return;
    // A NaN differs from itself, so these tests drop it.
    if (!(y0 == y0) || !(y1 == y1)) return;
    if (y0 > y1) std::swap(y0, y1);
    const long long h = cellHeight();
    const long long lastRow = TextScreen::kMaxRows - 1;
    // Far enough out that a coordinate cut to the limit still falls beyond the last row: (lastRow
    // + 2) * h - 1 lies in row lastRow + 1, which gives an empty span.
    const long long limit = (lastRow + 2) * h;
    const auto [first, last] =
        CellSpan(FloorWithin(y0, -limit, limit), FloorWithin(y1, -limit, limit), h, lastRow);
    for (long long r = first; r <= last; ++r) ++rowGeneration_[static_cast<std::size_t>(r)];
}

// Marks the cells under a rectangle stale, whichever corners are given. With cells 8 wide, a
// vertical line at x = 20 covers one column, and one at x = 16 covers two because of the margin of
// a pixel. From three columns up, whole rows are marked instead.
void Pc::TouchPixelRect(double x0, double y0, double x1, double y1) {
    if (inTextMode()) return;
    if (!(x0 == x0) || !(x1 == x1) || !(y0 == y0) || !(y1 == y1)) return;
    if (x0 > x1) std::swap(x0, x1);
    const long long w = cellWidth();
    const long long lastColumn = TextScreen::kMaxColumns - 1;
    const long long xLimit = (lastColumn + 2) * w;
    const auto [first, last] =
        CellSpan(FloorWithin(x0, -xLimit, xLimit), FloorWithin(x1, -xLimit, xLimit), w, lastColumn);
    if (last - first > 1) {
        TouchPixelRows(y0, y1);
        return;
    }
    // A narrow rectangle (the pixel column under a study's cursor) covers one or two cells of
    // each row: only those must be drawn again, not the rest of the row.
    if (y0 > y1) std::swap(y0, y1);
    const long long h = cellHeight();
    const long long lastRow = TextScreen::kMaxRows - 1;
    const long long yLimit = (lastRow + 2) * h;
    const auto [top, bottom] =
        CellSpan(FloorWithin(y0, -yLimit, yLimit), FloorWithin(y1, -yLimit, yLimit), h, lastRow);
    for (long long r = top; r <= bottom; ++r) {
        const auto row = static_cast<std::size_t>(r);
        // One behind the row's generation makes just this cell stale; raising the row's generation
        // would spoil its neighbours as well.
        for (long long c = first; c <= last; ++c)
            cellGeneration_[row][static_cast<std::size_t>(c)] = rowGeneration_[row] - 1;
    }
}

void Pc::TouchAllRows() {
    for (auto& g : rowGeneration_) ++g;
}

void Pc::SetPixel(double x, double y, int colour) {
    frame_.SetPixel(x, y, colour);
    TouchPixelRows(y, y);
}

void Pc::DrawLine(double x1, double y1, double x2, double y2, int colour) {
    frame_.DrawLine(x1, y1, x2, y2, colour);
    // A vertical line (a study's cursor or shading) spoils only the cells of its own column;
    // the segments of a traced curve keep touching whole rows, which costs less per segment.
    if (x1 == x2) {
        TouchPixelRect(x1, y1, x2, y2);
    } else {
        TouchPixelRows(y1, y2);
    }
}

// The step to the next row is put off until a character needs it, so filling the last column does
// not move the screen by itself. On the last row the characters that do not fit are dropped.
void Pc::PutChar(std::uint8_t ch) {
    if (column_ > text_.columns()) {
        // Text runs on to the next row, but past the end of the last row it is cut: only a new
        // line scrolls the screen.
        if (row_ >= text_.rows()) return;
        NewLine();
    }
    WriteCell(row_, column_, ch, fg_, bg_);
    ++column_;
}

void Pc::NewLine() {
    column_ = 1;
    if (row_ < text_.rows()) {
        ++row_;
        return;
    }
    // On the last row the screen scrolls and the cursor row stays. Text and pixels must move by
    // the same one cell row; the stamps do not move with them, so all rows are marked stale
    // afterwards.
    ++scrolls_;
    text_.ScrollUp(static_cast<std::uint8_t>(bg_));
    if (!inTextMode()) frame_.ScrollUp(cellHeight(), bg_);
    TouchAllRows();
}

void Pc::Print(std::string_view cp437, bool newLine) {
    std::size_t done = 0;
    if (!inTextMode() && column_ <= text_.columns()) {
        // The part that stays on the cursor's row, cell by cell as PutChar writes it: a walk
        // rewrites its status row at every column, and most of those cells are unchanged.
        const auto room = static_cast<std::size_t>(text_.columns() - column_ + 1);
        // From column 78 of 80 there is room for 3 characters, and the rest go through PutChar
        // below. Nothing in the loop marks a row stale, so one reading of the row's generation
        // serves for all of it.
        done = std::min(room, cp437.size());
        TextCell cell{' ', static_cast<std::uint8_t>(fg_ & 15), static_cast<std::uint8_t>(bg_ & 15),
                      (fg_ & 16) != 0};
        const auto r = static_cast<std::size_t>(row_ - 1);
        const std::uint32_t current = rowGeneration_[r];
        for (std::size_t i = 0; i < done; ++i) {
            cell.ch = static_cast<std::uint8_t>(cp437[i]);
            const int column = column_ + static_cast<int>(i);
            if (cellGeneration_[r][static_cast<std::size_t>(column - 1)] == current &&
                text_.Cell(row_, column) == cell)
                continue;
            text_.SetCell(row_, column, cell);
            DrawCell(row_, column);
        }
        column_ += static_cast<int>(done);
    }
    for (std::size_t i = done; i < cp437.size(); ++i) PutChar(static_cast<std::uint8_t>(cp437[i]));
    // A text that ends exactly in the last column leaves the cursor one past it, so this new line
    // moves down one row and leaves no blank row between.
    if (newLine) NewLine();
}

void Pc::ClearScreen() {
    text_.Clear(static_cast<std::uint8_t>(bg_));
    if (!inTextMode()) frame_.Clear(0);
    // The frame is cleared to 0 while the cells take bg_, so no cell may count as drawn: a space
    // printed in bg_ now has to be painted, even if the text layer already holds it.
    TouchAllRows();
    row_ = column_ = 1;
}

// There are two slots: 2 names the second and any other number the first.
void Pc::SaveTextScreen(int copy) {
    copies_[copy == 2 ? 1 : 0] = text_;
}

// A copy from a grid of another size is ignored. Otherwise each cell is drawn whatever its stamp
// says, so glyphs replace any graphics that lay over the text area.
void Pc::RestoreTextScreen(int copy) {
    const TextScreen& saved = copies_[copy == 2 ? 1 : 0];
    if (saved.rows() != text_.rows() || saved.columns() != text_.columns()) return;
    text_ = saved;
    if (!inTextMode())
        for (int r = 1; r <= text_.rows(); ++r)
            for (int c = 1; c <= text_.columns(); ++c) DrawCell(r, c);
}

// Turns a range of screen indices into pixel rows: in a frame 640 wide, index 6420 is in row 10.
// All text rows between the lowest and highest are marked, even if the pixels lie in a few
// columns.
void Pc::TouchPixelIndices(std::pair<std::uint32_t, std::uint32_t> lowHigh) {
    if (lowHigh.first > lowHigh.second) return;  // no pixel was set
    const auto width = static_cast<std::uint32_t>(std::max(frame_.width(), 1));
    TouchPixelRows(lowHigh.first / width, lowHigh.second / width);
}

void Pc::SetPixels(std::span<const std::uint32_t> indices, int colour) {
    if (inTextMode()) return;
    TouchPixelIndices(frame_.SetPixels(indices, colour));
}

void Pc::RestorePixels(std::span<const std::uint32_t> indices,
                       std::span<const std::uint8_t> values) {
    if (inTextMode()) return;
    TouchPixelIndices(frame_.RestorePixels(indices, values));
}

// Clips the ends once and uses them both for drawing and for marking cells. The caller may keep
// them in walked for RestoreLinePixels; a line with no pixel on the screen stores an empty value
// and returns 0. In text mode walked is left as it was.
std::size_t Pc::DrawLineKeeping(double x1, double y1, double x2, double y2, int colour,
                                std::span<std::uint32_t> indices, std::span<std::uint8_t> values,
                                std::optional<PixelLineEnds>* walked) {
    if (inTextMode()) return 0;
    const std::optional<PixelLineEnds> ends = frame_.LineEnds(x1, y1, x2, y2);
    if (walked) *walked = ends;
    if (!ends) return 0;
    const std::size_t count = frame_.DrawLineKeeping(*ends, colour, indices, values);
    TouchLineCells(*ends);
    return count;
}

// The pixels of several lines may be put back in one call. Their cells are marked stale again,
// since text may have been printed there since the lines were drawn; empty ends are passed over.
void Pc::RestoreLinePixels(std::span<const std::uint32_t> indices,
                           std::span<const std::uint8_t> values,
                           std::span<const std::optional<PixelLineEnds>> walked) {
    if (inTextMode()) return;
    frame_.RestorePixels(indices, values);
    for (const std::optional<PixelLineEnds>& ends : walked)
        if (ends) TouchLineCells(*ends);
}

void Pc::RestoreLinePixels(std::span<const std::uint32_t> indices,
                           std::span<const std::uint8_t> values, std::span<const Line> lines) {
    if (inTextMode()) return;
    frame_.RestorePixels(indices, values);
    // Here the ends are clipped anew, so the lines must have the coordinates they were drawn with,
    // or the wrong cells are marked.
    for (const Line& l : lines) TouchLineCells(l.x1, l.y1, l.x2, l.y2);
}

void Pc::TouchLineCells(double x1, double y1, double x2, double y2) {
    if (const std::optional<PixelLineEnds> ends = frame_.LineEnds(x1, y1, x2, y2))
        TouchLineCells(*ends);
}

// Marks only the cells near the line, going through the text rows (bands) it crosses. For (0, 0)
// to (100, 50) with cells 8 by 16, band 1 takes y from 15 to 32, where x runs from 30 to 64; with
// the margins that is columns 3 to 8, not the 0 to 12 of the whole line.
void Pc::TouchLineCells(const PixelLineEnds& ends) {
    const long long h = cellHeight(), w = cellWidth();
    const long long top = std::min(ends.y1, ends.y2), bottom = std::max(ends.y1, ends.y2);
    const long long left = std::min(ends.x1, ends.x2), right = std::max(ends.x1, ends.x2);
    const long long lastRow = std::min<long long>(text_.rows(), TextScreen::kMaxRows) - 1;
    const long long lastColumn = std::min<long long>(text_.columns(), TextScreen::kMaxColumns) - 1;
    auto touch = [&](long long band, long long lowX, long long highX) {
        const long long first = std::max(0LL, (std::max(lowX, left) - 1) / w);
        const long long last = std::min(lastColumn, (std::min(highX, right) + 1) / w);
        const auto row = static_cast<std::size_t>(band);
        for (long long c = first; c <= last; ++c)
            cellGeneration_[row][static_cast<std::size_t>(c)] = rowGeneration_[row] - 1;
    };
    const long long firstBand = std::max(0LL, (top - 1) / h);
    const long long lastBand = std::min(lastRow, (bottom + 1) / h);
    // Upright and level lines need no slope, and a level one would divide by zero below.
    if (left == right || top == bottom) {
        for (long long band = firstBand; band <= lastBand; ++band) touch(band, left, right);
        return;
    }
    // The pixels drawn stay within half a pixel of the straight line between the ends: in each
    // band, between its x one row above the band and one row below, a pixel more each side.
    const double slope =
        static_cast<double>(ends.x2 - ends.x1) / static_cast<double>(ends.y2 - ends.y1);
    for (long long band = firstBand; band <= lastBand; ++band) {
        const long long from = std::max(top, band * h - 1), to = std::min(bottom, band * h + h);
        if (from > to) continue;
        const double xa =
            static_cast<double>(ends.x1) + static_cast<double>(from - ends.y1) * slope;
        const double xb = static_cast<double>(ends.x1) + static_cast<double>(to - ends.y1) * slope;
        touch(band, static_cast<long long>(std::floor(std::min(xa, xb))) - 1,
              static_cast<long long>(std::ceil(std::max(xa, xb))) + 1);
    }
}

// The frame is saved first because its result sets left, top, width and height, from which the
// whole cells are worked out. The first cell rounds up and the end rounds down: left 5 and width
// 20 with cells 8 wide give columns 1 and 2 counted from 0, and cellLeft 3. A rectangle too narrow
// for a whole cell keeps none.
bool Pc::SaveRect(double x1, double y1, double x2, double y2, ImageBuffer& buffer) const {
    if (inTextMode() || !frame_.SaveRect(x1, y1, x2, y2, buffer)) return false;
    const int cw = cellWidth(), chh = cellHeight();
    const int c0 = (buffer.left + cw - 1) / cw, c1 = (buffer.left + buffer.width) / cw;
    const int r0 = (buffer.top + chh - 1) / chh, r1 = (buffer.top + buffer.height) / chh;
    buffer.cellWidth = cw;
    buffer.cellHeight = chh;
    buffer.cellLeft = c0 * cw - buffer.left;
    buffer.cellTop = r0 * chh - buffer.top;
    buffer.cellColumns = std::max(0, std::min(c1, text_.columns()) - c0);
    buffer.cellRows = std::max(0, std::min(r1, text_.rows()) - r0);
    buffer.cells.clear();
    for (int r = 0; r < buffer.cellRows; ++r)
        for (int c = 0; c < buffer.cellColumns; ++c)
            buffer.cells.push_back(text_.Cell(r0 + r + 1, c0 + c + 1));
    return true;
}

bool Pc::PutRect(double x, double y, const ImageBuffer& buffer, PutMode mode) {
    if (inTextMode() || !frame_.PutRect(x, y, buffer, mode)) return false;
    // Marked stale even where the text layer is put back below, because the restored pixels may
    // hold graphics over the glyphs.
    TouchPixelRect(x + buffer.offsetX, y + buffer.offsetY, x + buffer.offsetX + buffer.width,
                   y + buffer.offsetY + buffer.height);
    const int cw = cellWidth(), chh = cellHeight();
    if (mode != PutMode::Replace || buffer.cellWidth != cw || buffer.cellHeight != chh) return true;
    if (buffer.cellRows < 0 || buffer.cellColumns < 0 ||
        buffer.cells.size() < static_cast<std::size_t>(buffer.cellRows) *
                                  static_cast<std::size_t>(buffer.cellColumns))
        return true;
    const long long left =
        static_cast<long long>(std::nearbyint(x)) + buffer.offsetX + buffer.cellLeft;
    const long long top =
        static_cast<long long>(std::nearbyint(y)) + buffer.offsetY + buffer.cellTop;
    // The text goes back only if its cells land on the grid. Saved with cellLeft 3 and offsetX 0,
    // a rectangle put at x = 5 starts at pixel 8, column 2; at x = 6 it starts at 9 and the text
    // layer stays as it is. The result is still true, since the pixels were put.
    if (left % cw != 0 || top % chh != 0) return true;
    const long long firstColumn = left / cw + 1, firstRow = top / chh + 1;
    for (int r = 0; r < buffer.cellRows; ++r)
        for (int c = 0; c < buffer.cellColumns; ++c) {
            const long long row = firstRow + r, column = firstColumn + c;
            if (row < 1 || column < 1 || row > text_.rows() || column > text_.columns()) continue;
            // Set in the text layer without DrawCell, which would paint plain glyphs over the
            // pixels just restored.
            text_.SetCell(static_cast<int>(row), static_cast<int>(column),
                          buffer.cells[static_cast<std::size_t>(r * buffer.cellColumns + c)]);
        }
    return true;
}

// Makes a buffer with a capacity but no pixels yet, or nothing when the request is to fail.
// Requests are numbered from 1, and bit n - 1 of failingAllocations refuses request n: the value 5
// refuses the first and third. A negative size is turned away before it is counted.
std::optional<ImageBuffer> Pc::AllocateImageBuffer(int words, MemoryUse use) {
    if (words < 0) return std::nullopt;
    const std::uint64_t number = ++allocations_;
    // The limit of 64 keeps the shift below 64 bits.
    if (number <= 64 && (settings_.failingAllocations >> (number - 1)) & 1) return std::nullopt;
    if (settings_.lowMemory && use == MemoryUse::GraphStrip) return std::nullopt;
    ImageBuffer buffer;
    buffer.capacityWords = words;
    return buffer;
}

// The host is polled before the queue is looked at, so a key it pushes during the poll is returned
// by this same call.
std::optional<Key> Pc::PollKey() {
    ++polls_;
    if (host_) host_->Poll(*this);
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

bool Pc::KeyWaiting() {
    ++polls_;
    if (host_) host_->Poll(*this);
    return !keys_.empty();
}

// Waits for a new press, told by the count and not by the queue: keys already queued do not end
// the wait, while a press dropped by a full buffer does. The key is left in the queue for PollKey.
// Without seconds there is no deadline.
bool Pc::WaitKeyPress(std::optional<double> seconds) {
    std::uint64_t since = keyPresses_;
    std::optional<std::uint64_t> deadline;
    if (seconds) {
        // No time (or nonsense) is no wait at all; a day is as long as any wait needs to be.
        const double ms = std::clamp(*seconds * 1000.0, 0.0, 86400000.0);
        // Clamp lets a NaN through, and the comparison turns it into 0. The deadline is then
        // already reached, so the loop ends without calling the host.
        deadline = NowMs() + static_cast<std::uint64_t>(ms == ms ? ms : 0.0);
    }
    for (;;) {
        if (keyPresses_ != since) break;
        if (deadline && NowMs() >= *deadline) break;
        // Without a host NowMs stays 0 and no key can arrive from one, so the loop would never
        // end.
        if (!host_) throw std::logic_error("the PC waits for a key but has no keyboard");
        host_->Wait(*this, deadline);
    }
    // A prompt describes one wait; the next has to be described again to count as fresh.
    promptFresh_ = false;
    return keyPresses_ != since;
}

Key Pc::ReadKey() {
    for (;;) {
        if (auto key = PollKey()) {
            promptFresh_ = false;
            return *key;
        }
        WaitKeyPress();
    }
}

void Pc::PushKey(Key key) {
    // Counted even if the key is dropped below, so that WaitKeyPress still sees the press.
    ++keyPresses_;
    // A full keyboard buffer drops the key, as the PC's does (the host may beep). An ESC is the
    // one key that must get through: the long operations look for it to stop, and a buffer
    // filled while they work would otherwise swallow it. It takes the place of the newest key.
    if (keys_.size() < kKeyBufferSize) {
        keys_.push_back(key);
    } else if (key.IsChar(ch::kEsc) && !keys_.back().IsChar(ch::kEsc)) {
        keys_.back() = key;
    }
}

std::uint64_t Pc::NowMs() {
    return host_ ? host_->NowMs() : 0;
}

void Pc::Delay(double ms) {
    // Pacing never needs more than a minute at a time; an infinite or NaN delay is none.
    if (host_ && ms > 0 && std::isfinite(ms)) host_->Delay(*this, std::min(ms, 60000.0));
}

void Pc::Beep() {
    ++beeps_;
    if (host_) host_->Beep(*this);
}

bool Pc::PrinterWrite(std::string_view bytes) {
    return printer_ && printer_->Write(bytes);
}

// With no printer there is no job to end, which counts as success, whereas PrinterWrite reports
// failure because its bytes went nowhere.
bool Pc::EndPrintJob() {
    return !printer_ || printer_->EndJob();
}

PrintOutcome Pc::LastPrintOutcome() const {
    return printer_ ? printer_->LastOutcome() : PrintOutcome{};
}

void Pc::SetPrintJobTitle(const std::string& utf8) {
    if (printer_) printer_->SetJobTitle(utf8);
}

void Pc::SetPrintJobAxes(const std::string& utf8) {
    if (printer_) printer_->SetJobAxes(utf8);
}

bool Pc::PrintScreen() {
    return screenPrint_ && screenPrint_->PrintScreen(*this);
}

bool Pc::RunCommandInterpreter() {
    return shell_ && shell_->Run(*this);
}

}  // namespace curvarium
