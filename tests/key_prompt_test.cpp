// The program's description of each key wait: the keys the screen acts on, named as the screen
// names them, its fields, its box or question and its result, as a host reads them (and as
// JSON for the page).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/headless/script.h"
#include "platform/pc/key_prompt.h"
#include "platform/pc/pc.h"
#include "study_run.h"

namespace curvarium {
namespace {

using testing::StudyRun;

// The keys as "CAP label" words, in order.
std::vector<std::string> KeyWords(const KeyPrompt& prompt) {
    std::vector<std::string> words;
    for (const PromptKey& key : prompt.keys)
        words.push_back(key.label.empty() ? key.cap : key.cap + " " + key.label);
    return words;
}

struct PromptCase {
    const char* name;
    const char* keys;  // after the titles
    const char* screen;
    std::vector<std::string> keyWords;
    const char* question;
    bool typing;
    const testing::Mode* mode = &testing::kVga;
};

const std::vector<std::string> kMenuKeys = {
    "ESC Continuar", "F1 Ayuda", "F4 Inicializar", "F5 caLculadora", "F9 Salir", "←", "↑", "↓", "→",
    "RETURN Dibujar"};
const std::vector<std::string> kEditorKeys = {"RETURN Confirma", "ESC Abandona", "←", "→",
                                              "F1 Ayuda"};

class EachScreen : public ::testing::TestWithParam<PromptCase> {};

TEST_P(EachScreen, NamesItsKeysAndQuestion) {
    const PromptCase& c = GetParam();
    StudyRun r(c.keys, *c.mode);
    const KeyPrompt& prompt = r.pc().keyPrompt();
    EXPECT_TRUE(r.pc().keyPromptFresh()) << "the wait the script ends in was described";
    EXPECT_EQ(prompt.screen, c.screen);
    EXPECT_EQ(KeyWords(prompt), c.keyWords);
    EXPECT_EQ(prompt.question, c.question);
    EXPECT_EQ(prompt.typing, c.typing);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, EachScreen,
    ::testing::Values(
        PromptCase{"Menu", "", "PANTALLA MENU", kMenuKeys, "", true},
        PromptCase{"StudyLine",
                   "X^2{ENTER}",
                   "Gráfica",
                   {"M Menú anterior", "I Imprimir", "O otras Opciones", "F1 Ayuda"},
                   "",
                   false},
        PromptCase{"StudyLineOfTwo",
                   "X{DOWN}X^2{ENTER}",
                   "Gráfica",
                   {"M Menú anterior", "I Imprimir", "C Cortes", "R áRea", "F1 Ayuda"},
                   "",
                   false},
        PromptCase{"Help",
                   "{F1}P",
                   "AYUDA, página 2",
                   {"S Salir de la ayuda", "P Página siguiente", "A Anterior página"},
                   "",
                   false},
        PromptCase{"Leave",
                   "{F9}",
                   "PANTALLA MENU",
                   {"S Sí", "N No"},
                   "¿Está seguro de querer dejar el programa?",
                   false},
        PromptCase{"Initialise",
                   "{F4}",
                   "PANTALLA MENU",
                   {"S Sí", "N No"},
                   "¿Está seguro de querer volver a inicializar el programa?",
                   false},
        PromptCase{"SyntaxError",
                   "X^2+{ENTER}",
                   "PANTALLA MENU",
                   {"RETURN Continuar"},
                   "STOP !!! HAY UN ERROR DE SINTAXIS",
                   false},
        PromptCase{"Calculator", "{F5}2+3", "CALCULADORA", kEditorKeys, "", true},
        PromptCase{"NotDefined",
                   "{F5}1/0{ENTER}",
                   "CALCULADORA",
                   {"RETURN Continuar"},
                   "STOP !!! ESTE CALCULO NO ESTA DEFINIDO",
                   false},
        PromptCase{"StudyNumber", "X^2{ENTER}O1", "imagen", kEditorKeys,
                   "Introducir el valor de la x:", true},
        PromptCase{"Walk", "X^2{ENTER}O11{ENTER}", "imagen", {"←", "→", "C Continuar"}, "", false},
        PromptCase{
            "Pause", "X^2-2{ENTER}O21{ENTER}", "antiimagen", {"C Continúa", "M Menú"}, "", false},
        PromptCase{"Finished", "X^2-2{ENTER}O3CC", "raíces", {"M Menú", "I Imprimir"}, "", false},
        PromptCase{
            "MessageToRead", "X^2{ENTER}O1A{ENTER}", "imagen", {"RETURN Continuar"}, "", false},
        // The studies of two functions by their names.
        PromptCase{
            "Intersections", "X{DOWN}X^2-2{ENTER}C", "Cortes", {"C Continúa", "M Menú"}, "", false},
        PromptCase{"Area", "X{DOWN}X^2{ENTER}R", "Área", kEditorKeys,
                   "Límite inferior de la x:", true},
        // The screen copy's question, asked in the modes of fewer colours, a screen of its own.
        PromptCase{"ScreenCopy",
                   "X^2{ENTER}I",
                   "IMPRESION DE LA GRAFICA !!!",
                   {"S Sí", "N No"},
                   "Copia de Pantalla en papel. Dicho proceso NO puede interrumpirse. Si desea "
                   "continuar, asegúrese de que está instalado GRAPHICS.",
                   false,
                   &testing::kCga640}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a graphics adapter the box over the menu says why and that RETURN ends the program.
TEST(NoAdapter, TheBoxNamesItsKey) {
    StudyRun r("", testing::Mode{"None", Adapter::None, "", 25, 67, 0});
    const KeyPrompt& prompt = r.pc().keyPrompt();
    EXPECT_EQ(prompt.question,
              "STOP !!! ORDENADOR SIN PLACA GRAFICA. Este programa necesita una tarjeta: VGA, EGA, "
              "CGA.");
    EXPECT_EQ(KeyWords(prompt), std::vector<std::string>{"RETURN Salir"});
}

// The option box offers "back" and every study of the catalogue, each by its line in the box.
TEST(OptionBox, OffersEveryStudyByItsLine) {
    StudyRun r("X^2{ENTER}O");
    const KeyPrompt& prompt = r.pc().keyPrompt();
    EXPECT_EQ(prompt.question, "Pulsar el número de la opción escogida");
    const auto& studies = r.program().studies.oneFunction;
    ASSERT_EQ(prompt.keys.size(), studies.size() + 1);
    EXPECT_EQ(prompt.keys[0].cap + " " + prompt.keys[0].label, "0 menú anterior");
    for (std::size_t i = 0; i < studies.size(); ++i) {
        EXPECT_EQ(prompt.keys[i + 1].key, Key::Char(static_cast<std::uint8_t>(studies[i].key)));
        EXPECT_EQ(prompt.keys[i + 1].label, studies[i].label);
    }
    EXPECT_EQ(studies.size(), 17u);
}

// The menu's fields come from the program's texts, the cursor's field marked; a box over the
// menu keeps them (the screen's cells show the box there).
TEST(MenuFields, TheCursorsFieldAndTheTypedTextEvenUnderABox) {
    StudyRun down("X^2{DOWN}SEN(X");
    const KeyPrompt& prompt = down.pc().keyPrompt();
    ASSERT_EQ(prompt.fields.size(), 11u);
    EXPECT_EQ(prompt.fields[0].label, "Eje X izquierda ≤ 0");
    EXPECT_EQ(prompt.fields[0].value, "-7.5");
    EXPECT_EQ(prompt.fields[6].value, "X^2");
    EXPECT_EQ(prompt.currentField, 7);
    EXPECT_EQ(prompt.fields[7].label, "G(x)");
    EXPECT_EQ(prompt.fields[7].value, "SEN(X");

    StudyRun boxed("X^2+{ENTER}");
    const KeyPrompt& box = boxed.pc().keyPrompt();
    ASSERT_EQ(box.fields.size(), 11u);
    EXPECT_EQ(box.fields[6].value, "X^2+");
    EXPECT_EQ(box.currentField, 6);
}

TEST(Results, TheCalculatorsResultOnceItIsShown) {
    StudyRun typing("{F5}2+3*X");
    EXPECT_EQ(typing.pc().keyPrompt().result, "");
    ASSERT_EQ(typing.pc().keyPrompt().fields.size(), 1u);
    EXPECT_EQ(typing.pc().keyPrompt().fields[0].value, "2+3*X");
    // The line is the one field, with the cursor, named by the question or else the screen.
    EXPECT_EQ(typing.pc().keyPrompt().fields[0].label, "CALCULADORA");
    EXPECT_EQ(typing.pc().keyPrompt().currentField, 0);
    StudyRun asked("X^2{ENTER}O1");
    ASSERT_EQ(asked.pc().keyPrompt().fields.size(), 1u);
    EXPECT_EQ(asked.pc().keyPrompt().fields[0].label, "Introducir el valor de la x:");
    StudyRun shown("{F5}2+3*X{ENTER}");
    EXPECT_EQ(shown.pc().keyPrompt().result, "EL RESULTADO ES: 5");
    EXPECT_EQ(shown.pc().keyPrompt().keys.size(), 1u);
    // The line typed is no longer a field: the wait is for RETURN alone.
    EXPECT_TRUE(shown.pc().keyPrompt().fields.empty());
    EXPECT_FALSE(shown.pc().keyPrompt().typing);
}

// A prompt describes one wait: the key read, it is stale until the program describes the next.
TEST(Freshness, AReadKeyLeavesThePromptStale) {
    HeadlessHost host(ParseScript("K").items);
    Pc pc;
    pc.AttachHost(&host);
    KeyPrompt prompt;
    prompt.screen = "S";
    pc.SetKeyPrompt(prompt);
    EXPECT_TRUE(pc.keyPromptFresh());
    EXPECT_EQ(pc.ReadKey(), Key::Char('K'));
    EXPECT_FALSE(pc.keyPromptFresh());
    EXPECT_EQ(pc.keyPrompt().screen, "S");
}

// The script driver's shots carry the prompt of their wait.
TEST(Shots, WriteThePromptBesideTheText) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("curvarium-prompt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    HeadlessHost host(ParseScript("{SHOT a}K").items, dir.string());
    Pc pc;
    pc.AttachHost(&host);
    KeyPrompt prompt;
    prompt.screen = "S";
    prompt.keys = {{Key::Char('K'), "K", "Ka"}};
    pc.SetKeyPrompt(prompt);
    pc.ReadKey();
    std::ifstream file(dir / "a.keys.json");
    std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(json, KeyPromptJson(prompt, true) + "\n");
    std::filesystem::remove_all(dir);
}

TEST(Json, EscapesTextAndWritesEveryMember) {
    KeyPrompt prompt;
    prompt.screen = "a \"b\" \\ \x01";
    prompt.keys = {{Key::Scan(scan::kF1), "F1", "Ayuda"}, {Key::Char('m'), "M", "Menú"}};
    prompt.fields = {{"F(x)", "X^2"}};
    prompt.currentField = 0;
    prompt.result = "5";
    EXPECT_EQ(KeyPromptJson(prompt, false),
              "{\"screen\":\"a \\\"b\\\" \\\\ \\u0001\",\"keys\":["
              "{\"extended\":true,\"code\":59,\"cap\":\"F1\",\"label\":\"Ayuda\"},"
              "{\"extended\":false,\"code\":109,\"cap\":\"M\",\"label\":\"Menú\"}],"
              "\"typing\":false,\"fields\":[{\"label\":\"F(x)\",\"value\":\"X^2\"}],"
              "\"currentField\":0,\"question\":\"\",\"result\":\"5\",\"fresh\":false}");
}

}  // namespace
}  // namespace curvarium
