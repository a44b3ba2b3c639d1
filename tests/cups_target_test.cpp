// Which printer targets name a CUPS destination, and the queue and instance they name.

#include <gtest/gtest.h>

#include "platform/printing/cups_printer.h"
#include "platform/printing/cups_target.h"

namespace curvarium {
namespace {

struct TargetCase {
    const char* target;
    bool cups;
    const char *name, *instance, *asked;
};

TEST(CupsTarget, NamesTheDefaultOrAQueueWithItsInstance) {
    const TargetCase cases[] = {
        {"cups", true, "", "", ""},
        {"cups:lab", true, "lab", "", "lab"},
        {"cups:lab/duplex", true, "lab", "duplex", "lab/duplex"},
        {"cups:", false, "", "", ""},
        {"cupsx", false, "", "", ""},
        {"file.pdf", false, "", "", ""},
    };
    for (const TargetCase& c : cases) {
        EXPECT_EQ(IsCupsTarget(c.target), c.cups) << c.target;
        if (!c.cups) continue;
        const CupsDestinationName named = CupsDestinationOf(c.target);
        EXPECT_EQ(named.name, c.name) << c.target;
        EXPECT_EQ(named.instance, c.instance) << c.target;
        // A queue that is missing is said as the target wrote it.
        EXPECT_EQ(named.asked, c.asked) << c.target;
    }
}

}  // namespace
}  // namespace curvarium
