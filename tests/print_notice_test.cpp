// What the host says when a print job has ended.

#include <gtest/gtest.h>

#include "platform/printing/print_notice.h"

namespace curvarium {
namespace {

TEST(PrintNotice, SaysWhereTheReportWentOrWhyNot) {
    using Kind = PrintOutcome::Kind;
    struct Case {
        PrintOutcome outcome;
        const char* notice;
    };
    // The second text is the printer's name, or the path for a saved report. A failed job gives
    // its reason in the fourth text, and the third, when not empty, adds the kept copy in
    // brackets: the two kFailed rows differ in this. A job that printed nothing gives an empty
    // notice.
    const Case cases[] = {
        {{Kind::kNone, "", "", ""}, ""},
        {{Kind::kSent, "aula", "", ""}, "Informe enviado a aula"},
        {{Kind::kSaved, "/home/ana/curvarium-informe-003.pdf", "", ""},
         "Informe guardado en /home/ana/curvarium-informe-003.pdf"},
        {{Kind::kFailed, "aula", "/home/ana/curvarium-informe-004.pdf", "the queue is stopped"},
         "No se pudo imprimir: the queue is stopped (guardado en "
         "/home/ana/curvarium-informe-004.pdf)"},
        {{Kind::kFailed, "/dev/usb/lp0", "", "Permission denied"},
         "No se pudo imprimir: Permission denied"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintNotice(c.outcome), c.notice);
}

}  // namespace
}  // namespace curvarium
