// The page's address settings as the page hands them over: each read as the window reads it, and
// the first one that cannot be used said for the console and, in Spanish, for the page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/entry/page_settings.h"

namespace curvarium {
namespace {

struct PageCase {
    const char* name;
    const char* adapter;  // the address's values, nothing where not given
    const char* trace;
    const char* screenCopy;
    std::string page;  // the page's refusal; empty: all taken
    std::string line;  // the console's
};

class PageSettings : public ::testing::TestWithParam<PageCase> {
  protected:
    void TearDown() override {
        for (const char* name : kVariables) unsetenv(name);
    }
    static constexpr const char* kVariables[] = {"CURVARIUM_ADAPTER", "CURVARIUM_TRACE_MS",
                                                 "CURVARIUM_SCREEN_COPY"};
};

TEST_P(PageSettings, AreReadAsTheWindowsAndTheFirstUnusableOneIsSaidInSpanish) {
    const PageCase& c = GetParam();
    const char* values[] = {c.adapter, c.trace, c.screenCopy};
    for (int i = 0; i < 3; ++i) {
        if (values[i])
            setenv(kVariables[i], values[i], 1);
        else
            unsetenv(kVariables[i]);
    }
    LaunchSettings settings;
    const std::optional<PageRefusal> refused = ReadPageSettings(settings);
    EXPECT_EQ(refused ? refused->page : "", c.page);
    EXPECT_EQ(refused ? refused->line : "", c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Address, PageSettings,
    ::testing::Values(
        PageCase{"none", nullptr, nullptr, nullptr, "", ""},
        PageCase{"all_taken", "ega", "0", "always", "", ""},
        PageCase{
            "adapter", "XGA", nullptr, nullptr,
            "La dirección pide adapter=XGA, que no se puede usar: admite VGA, EGA, CGA o NONE.",
            "adapter is \"XGA\": it takes VGA, EGA, CGA or NONE"},
        PageCase{"trace", nullptr, "-5", nullptr,
                 "La dirección pide trace=-5, que no se puede usar: admite un número entero de "
                 "milisegundos de 0 a 600000 (0: sin pausas).",
                 "trace is \"-5\": it takes a whole number of milliseconds from 0 to 600000 (0 = "
                 "no pacing)"},
        PageCase{"screen_copy", nullptr, nullptr, "sometimes",
                 "La dirección pide screen_copy=sometimes, que no se puede usar: admite always (o "
                 "nada: solo en CGA).",
                 "screen_copy is \"sometimes\": it takes always (or empty: in CGA only)"},
        PageCase{"first_refused", "EGA", "fast", "sometimes",
                 "La dirección pide trace=fast, que no se puede usar: admite un número entero de "
                 "milisegundos de 0 a 600000 (0: sin pausas).",
                 "trace is \"fast\": it takes a whole number of milliseconds from 0 to 600000 (0 = "
                 "no pacing)"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// What the settings taken set: the adapter, the pacing (its default when none is given) and the
// screen copy in every mode.
TEST(PageSettingsTaken, SetTheRunsSettings) {
    setenv("CURVARIUM_ADAPTER", "cga", 1);
    setenv("CURVARIUM_TRACE_MS", "120", 1);
    setenv("CURVARIUM_SCREEN_COPY", "ALWAYS", 1);
    LaunchSettings settings;
    EXPECT_FALSE(ReadPageSettings(settings));
    EXPECT_EQ(settings.pc.adapter, Adapter::Cga);
    EXPECT_EQ(settings.traceMs, 120);
    EXPECT_TRUE(settings.screenCopyInEveryMode);
    for (const char* name : {"CURVARIUM_ADAPTER", "CURVARIUM_TRACE_MS", "CURVARIUM_SCREEN_COPY"})
        unsetenv(name);
    LaunchSettings defaults;
    EXPECT_FALSE(ReadPageSettings(defaults));
    EXPECT_EQ(defaults.pc.adapter, Adapter::Vga);
    EXPECT_EQ(defaults.traceMs, kDefaultTraceMs);
    EXPECT_FALSE(defaults.screenCopyInEveryMode);
}

}  // namespace
}  // namespace curvarium
