/*
 * Chooses the next keys of a random session from what the waiting program shows. NextKeys finds
 * out which screen is up and passes the choice to the menu mix, the graph mix or one of its own
 * short lists, which append script items through Press, Type and EscDuringWork. Nothing is run
 * here: the program is only read, so a batch is planned from the state at this wait, and its later
 * keys are sent without seeing what the earlier ones did. Every choice comes from the one
 * SoakRandom, so adding, dropping or reordering a draw changes the choices after it.
 */
#include "soak/key_mix.h"

#include <string>

#include "platform/pc/cp437.h"
#include "soak/screen_context.h"

namespace curvarium::soak {
namespace {

// The first group parses but includes awkward points: 1/X has no value at 0, 0/0 has none
// anywhere, and EXP(X^2) at X = 10 is about 2.7E43, more than a float holds.
const std::vector<std::string> kFunctionTexts = {
    "x^2-2", "SEN(X)/X", "1/X", "SQR(X)", "LN(X)", "X^3-3*X^2+2*X-1/(X+0.5)", "TAN(X)", "ABS(X)-1",
    "EXP(-X)/P", "5*(X-2*SEN(X))", "X^X", "COS(X)", "-X^2+2*SEG(30)", "X/(X-1)", "LOG(X)", "ATN(X)",
    "(X+1)*(X-1)/((X+2)*(X-2))", "SQR(4-X^2)", "1/(X^2-1)", "X", "2", "0/0", "EXP(X^2)", "1E30*X",
    "X^-1", "(-8)^(1/3)", "SEN(1/X)", "ASN(X)",
    // with errors
    "(X", "X)", "X**2", "SEN X", "FOO(X)", "X+", "2..5", "#", "X^^2", "((((((((X))))))))", "X+Y",
    "SEN()", "1E99", ")(", "-", "X--2"};
// The values sit on and around the limits that the soak checks for the axes: -30000, 0 and 30000
// are the ends of the ranges, 99999 and 1E5 lie outside them, and 1E-40 is smaller than the
// smallest normal float.
const std::vector<std::string> kAxisTexts = {
    "-10",  "10", "0",       "-0",    ".5",     "1E5",  "-30000", "29999",   "12345",       "0.001",
    "1E-5", "-",  "..",      "5-",    "2",      "-1",   "100",    "3.14159", "-.000012345", "99999",
    "1",    "-2", ".000001", "1E-40", ".00001", "2000", "-1E-40", "30000",   "-30000"};
// The empty text stands for a bare RETURN at the prompt, since the caller adds that key after the
// text. 1E38 still fits a float, but ten times as much does not.
const std::vector<std::string> kStudyNumbers = {"0",      "1",   "-2.5", "3",       "100", "1E30",
                                                "-1E-30", ".",   "-",    "",        "2",   "-1",
                                                "0.5",    "7.5", "-7.5", "1234567", "1E38"};
const std::vector<std::string> kCalculatorLines = {
    "2+3", "SEN(30)", "1/0", "SQR(-1)", "2^0.5", "(1", "LN(0)", "1E38*10", "X", "P", ""};

// A press needs only its kind and key; the other fields of the item stay zero or empty.
void Press(std::vector<ScriptItem>& items, Key key) {
    items.push_back({ScriptItem::Kind::Press, key, 0, {}, 0, 0});
}
void Type(std::vector<ScriptItem>& items, const std::string& text, SoakRandom& random) {
    for (char c : text) {
        // Students type in either case; the program takes letters in upper case.
        const bool lower = c >= 'A' && c <= 'Z' && random.Percent(30);
        // In ASCII a small letter lies 32 above its capital, so 'S' (83) becomes 's' (115).
        Press(items, Key::Char(static_cast<std::uint8_t>(lower ? c + 32 : c)));
    }
}
// An ESC that arrives while the program works, after n of its keyboard polls.
void EscDuringWork(std::vector<ScriptItem>& items, SoakRandom& random) {
    // The spread added to the picked number varies the moment of the stop: a pick of 40 gives 40
    // to 90 polls. The small picks stop work that has barely begun, the large ones work that is
    // well under way.
    items.push_back(
        {ScriptItem::Kind::Polls,
         Key::Char(ch::kEsc),
         random.Pick(std::vector<int>{1, 2, 5, 40, 300, 600, 1200, 2500}) + random.Between(0, 50),
         {},
         0,
         0});
}

// The stray key of every screen. The four weights add up to 100, so they read as percentages.
// Codes 33 to 126 are the printable ASCII characters without the space, which is in the list of
// named keys instead.
Key AnyKey(SoakRandom& random) {
    static const std::vector<Key> keys = {
        Key::Scan(scan::kUp),    Key::Scan(scan::kDown), Key::Scan(scan::kLeft),
        Key::Scan(scan::kRight), Key::Scan(scan::kHome), Key::Scan(scan::kEnd),
        Key::Scan(scan::kPgUp),  Key::Scan(scan::kPgDn), Key::Scan(scan::kDelete),
        Key::Char(ch::kReturn),  Key::Char(ch::kEsc),    Key::Char(ch::kBackspace),
        Key::Char(ch::kTab),     Key::Char(' '),         Key::Char(ch::kCtrlC)};
    switch (random.Weighted({50, 30, 10, 10})) {
        case 0:
            return Key::Char(static_cast<std::uint8_t>(random.Between(33, 126)));
        case 1:
            return random.Pick(keys);
        case 2:
            // The scan codes of F1 to F10 follow one another, so an offset of 0 to 9 reaches all
            // ten.
            return Key::Scan(static_cast<std::uint8_t>(scan::kF1 + random.Between(0, 9)));
        default:
            // Accented letters and the other code page 437 characters a keyboard can give.
            return Key::Char(static_cast<std::uint8_t>(random.Between(128, 254)));
    }
}

// Empties the field under the cursor: back to its first character, then Delete as often as it
// has characters.
void ClearField(const Program& program, std::vector<ScriptItem>& items) {
    // The position counts from 1: at position 4 three Lefts reach the first character. A text of
    // five characters then takes five Deletes, and an empty one none. Both counts come from the
    // state at the wait, so these keys must come before any others in the batch.
    for (int i = 1; i < program.cursor.pos; ++i) Press(items, Key::Scan(scan::kLeft));
    const std::size_t length =
        program.params.fieldText[static_cast<std::size_t>(program.cursor.field)].size();
    for (std::size_t i = 0; i < length; ++i) Press(items, Key::Scan(scan::kDelete));
}

void MenuKeys(const Program& program, std::vector<ScriptItem>& items, SoakRandom& random) {
    const bool parameterField = program.cursor.field < kFirstFunctionField;
    // Each weight belongs to the case with its index, and the last one to the default. The first
    // two change with the kind of field but add up to 26 either way, so the total stays 89 and the
    // other cases keep their odds. A function text is still typed into an axis field in about 9 of
    // 100 turns, and an axis value into a function field in about 4.
    switch (random.Weighted(
        {parameterField ? 8 : 22, parameterField ? 18 : 4, 16, 6, 7, 16, 3, 3, 2, 3, 1, 1, 5})) {
        case 0:  // a function text, often into an emptied field
            // Without the clearing, the text goes in at the cursor among what the field already
            // holds, which makes mixed texts that are in neither list.
            if (random.Percent(70)) ClearField(program, items);
            Type(items, random.Pick(kFunctionTexts), random);
            break;
        case 1:  // an axis value
            if (random.Percent(70)) ClearField(program, items);
            Type(items, random.Pick(kAxisTexts), random);
            break;
        case 2:
            Press(items, Key::Scan(random.Percent(50) ? scan::kDown : scan::kUp));
            break;
        case 3:
            Press(items, Key::Scan(random.Pick(std::vector<std::uint8_t>{
                             scan::kLeft, scan::kRight, scan::kHome, scan::kEnd})));
            break;
        case 4:
            Press(items, random.Percent(50) ? Key::Scan(scan::kDelete) : Key::Char(ch::kBackspace));
            break;
        case 5:  // draw, and now and then stop the trace
            Press(items, random.Percent(85) ? Key::Char(ch::kReturn) : Key::Char(ch::kCtrlD));
            if (random.Percent(25)) EscDuringWork(items, random);
            break;
        case 6:
            Press(items, random.Percent(80) ? Key::Char(ch::kEsc) : Key::Char(ch::kCtrlC));
            break;
        case 7:
            Press(items, random.Percent(70) ? Key::Scan(scan::kF1) : Key::Char(ch::kCtrlA));
            break;
        case 8:
            Press(items, random.Percent(70) ? Key::Scan(scan::kF4) : Key::Char(ch::kTab));
            break;
        case 9:  // the calculator with a line
            Press(items, random.Percent(70) ? Key::Scan(scan::kF5) : Key::Char(ch::kCtrlL));
            // The line is queued right behind the key that opens the calculator. An empty line
            // leaves just the RETURN.
            Type(items, random.Pick(kCalculatorLines), random);
            Press(items, Key::Char(ch::kReturn));
            break;
        case 10:  // leaving ends the session, so it is asked for seldom
            // With a weight of 1 in 89 and then 20 in 100, this case asks to leave about once in
            // 445 turns. The other times it adds nothing, so NextKeys can return an empty list,
            // which its caller has to accept.
            if (random.Percent(20))
                Press(items, random.Percent(70) ? Key::Scan(scan::kF9) : Key::Char(ch::kCtrlS));
            break;
        case 11:
            Press(items, Key::Scan(scan::kF10));
            break;
        default:
            Press(items, AnyKey(random));
            break;
    }
}

void GraphKeys(const Program& program, std::vector<ScriptItem>& items, SoakRandom& random) {
    static const std::string kOptions = "123456789ABCDEFGH";
    // On the line of two functions their two studies are what a student came for.
    const int statusRow = program.pc.text().rows();
    // Cp437 turns the text into one byte for each cell, so the 38 cells read match its 38
    // characters; a changed wording needs a new width. When the 40 in 100 draw fails, the general
    // mix below still applies and can press C or R as well.
    if (CellsAt(program.pc, statusRow, 1, 38) == Cp437("Menú anterior, Imprimir , Cortes, áRea") &&
        random.Percent(40)) {
        Press(items, Key::Char(random.Percent(50) ? 'C' : 'R'));
        if (random.Percent(20)) EscDuringWork(items, random);
        return;
    }
    switch (random.Weighted({8, 4, 12, 3, 4, 2, 14, 10, 8, 5, 8, 4, 8})) {
        case 0:
            Press(items, Key::Char(random.Percent(70) ? 'M' : 'm'));
            break;
        case 1:
            Press(items, Key::Char('I'));
            break;
        case 2:  // the option box and a study, sometimes stopped while it works
            Press(items, Key::Char('O'));
            // The indices 0 to 16 cover the 17 characters of kOptions. The upper bound is written
            // out here and in the case that presses an option alone, so both must follow a change
            // of the string.
            Press(items, Key::Char(static_cast<std::uint8_t>(
                             kOptions[static_cast<std::size_t>(random.Between(0, 16))])));
            if (random.Percent(20)) EscDuringWork(items, random);
            break;
        case 3:
            Press(items, Key::Char('C'));
            if (random.Percent(20)) EscDuringWork(items, random);
            break;
        case 4:
            Press(items, Key::Char('R'));
            break;
        case 5:
            Press(items, Key::Scan(scan::kF1));
            break;
        case 6:  // a number at a study prompt
            Type(items, random.Pick(kStudyNumbers), random);
            Press(items, Key::Char(ch::kReturn));
            break;
        case 7:
            // An option character without the O before it, so it also arrives where no option box
            // has been opened.
            Press(items, Key::Char(static_cast<std::uint8_t>(
                             kOptions[static_cast<std::size_t>(random.Between(0, 16))])));
            break;
        case 8:
            Press(items, Key::Char(ch::kReturn));
            break;
        case 9:
            Press(items, Key::Char(ch::kEsc));
            break;
        case 10:  // the arrows that move a point
            // The number of steps is drawn once, at the start, but the direction is drawn anew for
            // each step, so the point can wander and turn back.
            for (int i = random.Between(1, 12); i > 0; --i)
                Press(items, Key::Scan(random.Pick(std::vector<std::uint8_t>{
                                 scan::kLeft, scan::kRight, scan::kUp, scan::kDown})));
            break;
        case 11:
            Press(items, Key::Char(random.Percent(50) ? 'S' : 'N'));
            break;
        default:
            Press(items, AnyKey(random));
            break;
    }
}

}  // namespace

std::vector<ScriptItem> NextKeys(const Program& program, bool timed, SoakRandom& random) {
    std::vector<ScriptItem> items;
    // The wait is returned alone, so the next keys are chosen from the screen found after it.
    // Without a deadline no draw is made.
    if (timed && random.Percent(30)) {
        items.push_back({ScriptItem::Kind::Wait, {}, 0, {}, 0, 0});
        return items;
    }
    switch (ContextOf(program.pc)) {
        case ScreenContext::Menu:
            MenuKeys(program, items, random);
            break;
        case ScreenContext::Initialise:
        case ScreenContext::MenuBox:
            // The question about leaving is recognised by its 28 cells on row 11 from column 27. N
            // is the answer in 80 of 100 cases, which keeps most sessions going. The rest use the
            // mix below, where S or N comes up 30 times in 100, half of them S: about 3 in 100
            // overall.
            if (CellsAt(program.pc, 11, 27, 28) == Cp437("¿Está seguro de querer dejar") &&
                random.Percent(80)) {
                Press(items, Key::Char('N'));
                break;
            }
            switch (random.Weighted({30, 25, 15, 15, 15})) {
                case 0:
                    Press(items, Key::Char(random.Percent(50) ? 'S' : 'N'));
                    break;
                case 1:
                    Press(items, Key::Char(ch::kReturn));
                    break;
                case 2:
                    Press(items, Key::Char(ch::kEsc));
                    break;
                case 3:
                    // The calculator's lines are typed in any box, because the context does not
                    // tell a calculator from a question; there they act as stray keys.
                    Type(items, random.Pick(kCalculatorLines), random);
                    Press(items, Key::Char(ch::kReturn));
                    break;
                default:
                    Press(items, AnyKey(random));
                    break;
            }
            break;
        case ScreenContext::Graph:
            GraphKeys(program, items, random);
            break;
        case ScreenContext::OtherText:
            // The weights add up to 100. RETURN leads, and the page keys come up in 20 of 100
            // turns, so texts of several pages are turned both ways.
            switch (random.Weighted({40, 15, 20, 10, 15})) {
                case 0:
                    Press(items, Key::Char(ch::kReturn));
                    break;
                case 1:
                    Press(items, Key::Char(ch::kEsc));
                    break;
                case 2:
                    Press(items, Key::Scan(random.Percent(50) ? scan::kPgDn : scan::kPgUp));
                    break;
                case 3:
                    Press(items, Key::Char('S'));
                    break;
                default:
                    Press(items, AnyKey(random));
                    break;
            }
            break;
    }
    return items;
}

}  // namespace curvarium::soak
