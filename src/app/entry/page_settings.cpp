/*
 * Walks a table with one row per setting, which pairs the name in the address with the environment
 * variable, the reader the window program also uses and a Spanish hint for the page. The rows run
 * in table order, and the first refusal ends the walk.
 */
#include "app/entry/page_settings.h"

namespace curvarium {

std::optional<PageRefusal> ReadPageSettings(LaunchSettings& settings) {
    struct PageSetting {
        const char* name;
        const char* variable;
        std::optional<std::string> (*read)(std::string_view, const std::string&, LaunchSettings&);
        const char* takes;  // in Spanish, for the page
    };
    static const PageSetting kPageSettings[] = {
        {"adapter", "CURVARIUM_ADAPTER", ReadAdapter, "admite VGA, EGA, CGA o NONE"},
        {"trace", "CURVARIUM_TRACE_MS", ReadTraceMs,
         "admite un número entero de milisegundos de 0 a 600000 (0: sin pausas)"},
        {"screen_copy", "CURVARIUM_SCREEN_COPY", ReadScreenCopy,
         "admite always (o nada: solo en CGA)"},
    };
    for (const PageSetting& setting : kPageSettings) {
        const std::string value = EnvironmentSetting(setting.variable);
        // Rows before a refused one have already written into settings, so after a refusal the
        // caller must not start with it.
        if (std::optional<std::string> refused = setting.read(setting.name, value, settings))
            return PageRefusal{*refused, std::string("La dirección pide ") + setting.name + "=" +
                                             value + ", que no se puede usar: " + setting.takes +
                                             "."};
    }
    return std::nullopt;
}

}  // namespace curvarium
